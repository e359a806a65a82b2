// The soldier shop: previewing a soldier, buying it and choosing the one to play.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "game/menu/StartCanvas.h"
#include "game/menu/detail/MenuCaptions.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SoliderAsset.h"

#include <algorithm>

namespace sl {
namespace {

// An exact name match in the profile's soldier list; the equipped soldier is kept apart from it,
// in m_Name_Solider.
bool ownsSolider(const GameSetting& p, const std::string& name) {
    return std::find(p.m_list_Solider.begin(), p.m_list_Solider.end(), name) != p.m_list_Solider.end();
}

// The profile's look for a soldier on the shared model; nullptr for any other soldier.
const std::shared_ptr<const Material>* lookOf(const GameSetting& p, const std::string& soldier) {
    // The result points at the map's own value. A missing entry gives nullptr, while an entry
    // holding an empty material gives a valid pointer to an empty one; previewSolider treats the
    // two differently.
    auto it = p.m_Material_Soliders.find(soldier);
    return it == p.m_Material_Soliders.end() ? nullptr : &it->second;
}

// The health of the first soldier-table entry whose key contains `name`; false when none does.
bool tableHealth(const GameSetting& p, const std::string& name, int& health) {
    // On false, `health` is left untouched, so a caller must not use it without testing the
    // result.
    const DataMng* tables = p.m_DataMng.get();
    const SoliderData* row = tables ? tables->Find_Solider(name) : nullptr;
    if (!row) return false;
    health = row->m_health;
    return true;
}

}  // namespace

// "Sol_1" has a model to itself; any other name shows "Sol_2", dressed in that soldier's material.
// Previewing changes models alone, not the chosen name, the button or the profile.
void StartCanvas::previewSolider(const std::string& name) {
    GameObject* parent = m_Solider_Parent.get();
    if (!parent) return;
    GameObject* first = childObject(*parent, "Sol_1");
    GameObject* shared = childObject(*parent, "Sol_2");
    const bool own = name == "Sol_1";
    if (first) first->setActive(own);
    if (shared) shared->setActive(!own);
    if (own || !shared) return;

    GameSetting* p = GameSetting::Instance.get();
    const std::shared_ptr<const Material>* look = p ? lookOf(*p, name) : nullptr;
    // A soldier without an entry keeps whatever material the shared model wore last, without a
    // message; an entry with an empty material is logged below.
    if (!look) return;
    if (!*look) {
        Log::error("menu '{}': the profile has no look for soldier {}; the model keeps its look", gameObject().name(), name);
        return;
    }
    // The shared model's first three parts wear the soldier's look.
    for (int i = 0; i < 3; ++i) {
        // Parts are found by child index, so the order of children under "Sol_2" matters: the
        // first three must be the ones to dress. A part without a mesh is logged and the others
        // are still dressed.
        GameObject* part = childObject(*shared, i);
        MeshRenderer* renderer = part ? part->getComponentInChildren<MeshRenderer>(true) : nullptr;
        if (renderer)
            renderer->setMaterial(*look);
        else
            Log::error("menu '{}': soldier model 'Sol_2' has no mesh on child {}", gameObject().name(), i);
    }
}

// Keeps the stored state, the price and the button's face in step, with the price reset to 0
// unless the soldier is offered for sale.
void StartCanvas::setSoliderButton(ShopState state, int price) {
    m_Solider_Shop_State = state;
    m_Solider_Price = state == ShopState::Buy ? price : 0;
    Button* button = m_Button_BuyOrEquip_Solider.get();
    if (!button) return;
    GameObject& o = button->gameObject();
    if (Image* face = o.getComponent<Image>())
        face->sprite = state == ShopState::Buy ? m_Sprite_Buy : state == ShopState::Equip ? m_Sprite_Equip : m_Sprite_Equiped;
    // Takes the first text found under the button, so the caption has to come before the price
    // text in the hierarchy.
    if (Text* caption = firstTextInChildren(o)) {
        caption->text = detail::soliderShopCaption(state);
        caption->alignment = state == ShopState::Buy ? TextAlignment::MiddleLeft : TextAlignment::MiddleCenter;
    }
    if (GameObject* priceLabel = childObject(o, "Money")) {
        priceLabel->setActive(state == ShopState::Buy);
        if (state == ShopState::Buy)
            if (Text* t = firstTextInChildren(*priceLabel)) t->text = std::to_string(price);
    }
}

// Shows a soldier without equipping it: the profile is read but not changed. The chosen name set
// here is what Click_Button_BuyOrEquip_Solider later acts on.
void StartCanvas::Click_Button_Solider(SoliderAsset& soliderAsset) {
    GameSetting* p = profile();
    if (!p) return;
    const std::string& name = soliderAsset.m_name;
    previewSolider(name);
    for (const Ref<GameObject>& frame : m_List_ImageBackSolider)
        if (GameObject* o = frame.get()) o->setActive(false);
    m_Name_Solider_Is_Chosse = name;
    if (GameObject* frame = childObject(soliderAsset.gameObject(), "BackImage")) frame->setActive(true);
    if (Text* t = m_Text_Health.get()) t->text = std::to_string(soliderAsset.m_Health);
    if (Text* t = m_Text_Shield.get()) t->text = std::to_string(soliderAsset.m_Shield);
    Log::debug("menu '{}': soldier '{}' shown; owned: {}", gameObject().name(), name,
               GameConfig::Write_Solider_List(p->m_list_Solider));

    // An owned soldier is Equipped when it is the profile's current one, otherwise Equip; an
    // unowned one is offered at the tile's price.
    if (ownsSolider(*p, name))
        setSoliderButton(name == p->m_Name_Solider ? ShopState::Equipped : ShopState::Equip);
    else
        setSoliderButton(ShopState::Buy, soliderAsset.m_Money);
}

// Decides by ownership in the profile, not by m_Solider_Shop_State. An owned soldier is equipped;
// another is bought and then needs a second press to be equipped.
void StartCanvas::Click_Button_BuyOrEquip_Solider() {
    GameSetting* p = profile();
    if (!p) return;
    const std::string name = m_Name_Solider_Is_Chosse;

    if (ownsSolider(*p, name)) {
        if (!p->Func_Equip_Solider(name)) return;
        setSoliderButton(ShopState::Equipped);
        int health = 0;
        // The player's health follows the equipped soldier, so it is set after the profile accepts
        // the change. Without a matching table entry the previous value stays.
        if (tableHealth(*p, name, health)) p->m_Number_Health_Player = health;
        return;
    }

    const DataMng* tables = p->m_DataMng.get();
    // The price comes from the balance tables, not from the tile or the label. At a price of 500,
    // having 501 buys and having exactly 500 does not.
    const int price = tables ? tables->Get_Money_Solider(name) : 0;
    // A soldier costs strictly less than the money in hand (unlike guns, where equal money buys).
    if (!(price < p->m_Number_Money)) return;
    if (!p->Func_Buy_Solider(name, price)) return;
    setSoliderButton(ShopState::Equip);
    showMoney();
}

// Brings the panel back to the equipped soldier after another was previewed; when that one is
// already shown, nothing is touched.
void StartCanvas::Func_Reset_Solider() {
    GameSetting* p = GameSetting::Instance.get();
    if (!p || m_Name_Solider_Is_Chosse == p->m_Name_Solider) return;
    previewSolider(p->m_Name_Solider);
    // The chosen name changes only for a soldier the catalog knows; otherwise the earlier choice
    // stays, although the preview has already switched.
    if (GameCatalog::of(engine()).findSolider(p->m_Name_Solider)) m_Name_Solider_Is_Chosse = p->m_Name_Solider;

    for (const Ref<GameObject>& frameRef : m_List_ImageBackSolider) {
        GameObject* frame = frameRef.get();
        if (!frame) continue;
        Transform* tile = frame->transform().parent();
        SoliderAsset* asset = tile ? tile->gameObject().getComponent<SoliderAsset>() : nullptr;
        // A frame whose parent is missing or carries no SoliderAsset counts as not equipped and is
        // hidden.
        const bool equipped = asset && asset->m_name == p->m_Name_Solider;
        frame->setActive(equipped);
        if (!equipped) continue;
        // Button and texts are updated from the matching tile, so if no tile carries the equipped
        // soldier they keep their previous contents.
        setSoliderButton(ShopState::Equipped);
        if (Text* t = m_Text_Health.get()) t->text = std::to_string(asset->m_Health);
        if (Text* t = m_Text_Shield.get()) t->text = std::to_string(asset->m_Shield);
    }
}

}  // namespace sl
