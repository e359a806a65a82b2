// The menu screen's start-up (Init) and the top menu that switches between panels.
#include "game/menu/StartCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdsController.h"
#include "game/menu/detail/MenuCaptions.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SoliderAsset.h"
#include "game/profile/WeaponAsset.h"

namespace sl {

void StartCanvas::onFirstFrame() {
    Instance = this;
    GameSetting* p = GameSetting::Instance.get();
    if (p && p->loaded()) {
        Init();
        return;
    }
    // The profile normally loads first (it is created before the menu); give it one second.
    bindCall("Init", [this] { initWaitedForProfile(); });
    invoke("Init", 1.0f);
}

void StartCanvas::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void StartCanvas::initWaitedForProfile() {
    GameSetting* p = GameSetting::Instance.get();
    if (!p || !p->loaded()) {
        Log::error("menu '{}': no loaded profile after waiting 1 second; the menu stays as the scene made it",
                   gameObject().name());
        return;
    }
    Init();
}

GameSetting* StartCanvas::profile() const {
    GameSetting* p = GameSetting::Instance.get();
    if (!p) Log::error("menu '{}': there is no profile; the action does nothing", gameObject().name());
    return p;
}

void StartCanvas::showMoney() {
    if (GameSetting* p = GameSetting::Instance.get())
        if (Text* t = m_Text_Money.get()) t->text = std::to_string(p->m_Number_Money);
}

void StartCanvas::Init() {
    GameSetting* p = profile();
    if (!p) return;

    // 1-2. Settings. Filling them must not count as the player changing them (no store writes).
    if (Slider* s = m_Slider_Sensitive.get()) s->setValueWithoutNotify(p->m_Float_Sensitive + kSlider_Offset);
    if (Toggle* t = m_Toggle_Music.get()) t->setIsOnWithoutNotify(p->m_Soud_IsOn);
    setSoundVolume(p->m_Soud_IsOn);

    // 3. The gun panel opens on the Pistol.
    const bool pistolEquipped = p->m_Name_Gun_1 == "Pistol" || p->m_Name_Gun_2 == "Pistol";
    setGunButton(pistolEquipped ? ShopState::Equipped : ShopState::Equip);

    // 4. Money and health boxes.
    showMoney();
    if (Text* t = m_Text_HealthBox.get()) t->text = std::to_string(p->m_Number_HealthBox);

    // 5. Difficulty highlight; a value outside Easy .. Hard becomes Hard.
    int highlighted = 2;
    if (p->m_Type_LevelGame == GameLevel::Normal)
        highlighted = 1;
    else if (p->m_Type_LevelGame == GameLevel::Easy)
        highlighted = 0;
    else
        p->m_Type_LevelGame = GameLevel::Hard;
    for (std::size_t i = 0; i < m_List_Image_Levels.size(); ++i)
        if (Image* image = m_List_Image_Levels[i].get())
            image->color = static_cast<int>(i) == highlighted ? kColor_Selected : kColor_Level_Unselected_Start;

    // 6. Upgrade button of the shown gun, and its numbers at the player's level (the panel was made
    // before the profile had loaded).
    const std::string& shownGun = m_Name_Now_Click_Weapon;
    if (auto it = p->m_Dic_GunUpgrade.find(shownGun); it != p->m_Dic_GunUpgrade.end()) {
        setUpgradeButton(it->second);
        showGunNumbers(shownGun);
    } else {
        Log::error("menu '{}': the gun panel shows '{}', which the profile does not own; upgrade disabled",
                   gameObject().name(), shownGun);
        setUpgradeButtonLocked(detail::kCaptionUpgrade.data());
    }

    // 7. Soldier preview of the equipped soldier.
    previewSolider(p->m_Name_Solider);
    if (GameCatalog::of(engine()).findSolider(p->m_Name_Solider))
        m_Name_Solider_Is_Chosse = p->m_Name_Solider;
    else
        Log::warn("menu '{}': the profile's soldier '{}' is not in the soldier catalogue", gameObject().name(),
                  p->m_Name_Solider);

    // 8. The player's full health in a level comes from the soldier table.
    if (DataMng* tables = p->m_DataMng.get())
        if (const SoliderData* soldier = tables->Find_Solider(m_Name_Solider_Is_Chosse))
            p->m_Number_Health_Player = soldier->m_health;

    // 9. The gift button appears once a gift ad is ready, now or when one loads later while this
    // menu is open; the menu never hides it.
    if (AdsController* ads = p->m_AdsController.get()) {
        ads->m_Button_Gift = m_Button_Gift;
        if (ads->m_rewardedAd_Gift.IsLoaded())
            if (GameObject* gift = m_Button_Gift.get()) gift->setActive(true);
    }

    offerTutorial(*p);

    // 10. The equipped soldier's tile.
    for (const Ref<GameObject>& frameRef : m_List_ImageBackSolider) {
        GameObject* frame = frameRef.get();
        Transform* tile = frame ? frame->transform().parent() : nullptr;
        SoliderAsset* asset = tile ? tile->gameObject().getComponent<SoliderAsset>() : nullptr;
        if (!asset || asset->m_name != p->m_Name_Solider) continue;
        frame->setActive(true);
        setSoliderButton(ShopState::Equipped);
        if (Text* t = m_Text_Health.get()) t->text = std::to_string(asset->m_Health);
        if (Text* t = m_Text_Shield.get()) t->text = std::to_string(asset->m_Shield);
        break;
    }

    // 11. Models of the gun in slot 1.
    for (const Ref<GameObject>& model : m_List_Guns)
        if (GameObject* o = model.get(); o && o->name().find(p->m_Name_Gun_1) != std::string::npos) o->setActive(true);

    // 12. Tile of the gun in slot 1 (which need not be the gun the panel describes).
    for (const Ref<GameObject>& frameRef : m_List_ImageBackGuns) {
        GameObject* frame = frameRef.get();
        if (!frame) continue;
        Transform* tile = frame->transform().parent();
        WeaponAsset* asset = tile ? tile->gameObject().getComponent<WeaponAsset>() : nullptr;
        const bool slotOne = asset && asset->m_Weapon_Name.find(p->m_Name_Gun_1) != std::string::npos;
        frame->setActive(slotOne);
        if (slotOne)
            if (Text* caption = firstTextInChildren(tile->gameObject())) caption->color = kColor_Gun_Selected;
    }
}

void StartCanvas::Click_Button_Top_Menu(GameObject* panel) {
    for (const Ref<GameObject>& p : m_List_Panel)
        if (GameObject* o = p.get()) o->setActive(false);
    if (panel) panel->setActive(true);
    Func_Reset_Solider();
}

void StartCanvas::describeState(StateOut& out) const {
    out.add("m_Name_Now_Click_Weapon", m_Name_Now_Click_Weapon);
    out.add("m_Name_Solider_Is_Chosse", m_Name_Solider_Is_Chosse);
}

}  // namespace sl
