// The gun shop: showing a gun, buying it, putting it into a loadout slot and upgrading it.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/menu/StartCanvas.h"
#include "game/menu/detail/MenuCaptions.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"
#include "game/profile/WeaponAsset.h"

#include <algorithm>

namespace sl {
namespace {

// Ownership means an exact, case-sensitive match in the profile's weapon list. Upgrade levels live
// in the separate map m_Dic_GunUpgrade, so a gun's ownership and its level are looked up
// independently.
bool owns(const GameSetting& p, const std::string& gun) {
    return std::find(p.m_list_Weapon.begin(), p.m_list_Weapon.end(), gun) != p.m_list_Weapon.end();
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

}  // namespace

// Linear search in which the first pair with the name wins. The pointer leads into
// m_List_Sprite_Gun itself, so it must not be kept across a change of that list; nullptr means no
// such picture.
const UiSprite* StartCanvas::gunSprite(const std::string& name) const {
    for (const auto& [spriteName, sprite] : m_List_Sprite_Gun)
        if (spriteName == name) return &sprite;
    return nullptr;
}

// State and price are stored before the widget is looked up, so Click_Button_BuyOrEquip_Gun acts
// on the new offer even when parts of the button's face are absent.
void StartCanvas::setGunButton(ShopState state, int price) {
    m_Gun_Shop_State = state;
    // A price is kept just for an offer to buy: Buy with 500 stores 500, while Equip or Equipped
    // stores 0.
    m_Gun_Price = state == ShopState::Buy ? price : 0;
    Button* button = m_Button_Equip.get();
    if (!button) return;
    GameObject& o = button->gameObject();
    if (Image* face = o.getComponent<Image>())
        face->sprite = state == ShopState::Buy ? m_Sprite_Buy : state == ShopState::Equip ? m_Sprite_Equip : m_Sprite_Equiped;
    GameObject* captionObject = childObject(o, "Equip_Text");
    if (Text* caption = captionObject ? captionObject->getComponent<Text>() : nullptr) {
        caption->text = detail::gunShopCaption(state);
        caption->alignment = state == ShopState::Buy ? TextAlignment::MiddleLeft : TextAlignment::MiddleCenter;
    } else {
        Log::error("menu '{}': the gun button '{}' has no text child 'Equip_Text'", gameObject().name(), o.name());
    }
    // The label written here is read back by Click_Button_BuyOrEquip_Gun, which compares its
    // number with m_Gun_Price. A change of the "500$" form must therefore stay readable for
    // detail::readPriceLabel, or nothing can be bought.
    if (GameObject* priceLabel = childObject(o, "Money")) {
        priceLabel->setActive(state == ShopState::Buy);
        if (state == ShopState::Buy)
            if (Text* t = firstTextInChildren(*priceLabel)) t->text = std::to_string(price) + "$";
    }
}

// `level` is the level the gun has now, and the button offers the next one. With kMax_Upgrade at
// 4, level 3 shows the price of level 4 and level 4 locks the button.
void StartCanvas::setUpgradeButton(int level) {
    Button* button = m_Button_Upgrade.get();
    if (!button) return;
    if (level >= kMax_Upgrade) {
        setUpgradeButtonLocked(detail::kCaptionMaxUpgrade.data());
        return;
    }
    // Needed because the gun shown before may have left the button locked.
    button->setInteractable(true);
    int price = 0;
    // The price is looked up by m_Name_Now_Click_Weapon, not by an argument, so callers must have
    // set that name first.
    if (GameSetting* p = GameSetting::Instance.get())
        if (DataMng* tables = p->m_DataMng.get()) price = tables->Get_Money_Upgrade(m_Name_Now_Click_Weapon, level + 1);
    if (Text* caption = firstTextInChildren(button->gameObject())) caption->text = detail::upgradeCaption(price);
}

// Serves both a gun at its highest level and a gun not owned; the caption alone tells the two
// apart.
void StartCanvas::setUpgradeButtonLocked(const char* caption) {
    Button* button = m_Button_Upgrade.get();
    if (!button) return;
    button->setInteractable(false);
    if (Text* t = firstTextInChildren(button->gameObject())) t->text = caption;
}

// The level is used directly as the row index: level 2 reads the third row, and a gun without an
// upgrade entry reads row 0. When the tables or the row are missing, both texts keep what they
// showed.
void StartCanvas::showGunNumbers(const std::string& gun) {
    GameSetting* p = GameSetting::Instance.get();
    const DataMng* tables = p ? p->m_DataMng.get() : nullptr;
    if (!tables) return;
    auto owned = p->m_Dic_GunUpgrade.find(gun);
    const int level = owned != p->m_Dic_GunUpgrade.end() ? owned->second : 0;
    const std::vector<Weapon>* rows = tables->Find_Gun_Rows(gun);
    // The sign is tested before the cast below, since a negative level would turn into a huge
    // index.
    if (!rows || level < 0 || level >= static_cast<int>(rows->size())) {
        Log::error("menu '{}': the balance tables have no row {} for gun '{}'; its texts stay", gameObject().name(),
                   level, gun);
        return;
    }
    const Weapon& row = (*rows)[static_cast<std::size_t>(level)];
    setText(m_Text_Capacity, std::to_string(row.m_Capacity));
    setText(m_Text_Damage, std::to_string(row.m_Dame));
}

void StartCanvas::Click_Button_Weapon(WeaponAsset& weaponAsset) {
    GameSetting* p = profile();
    if (!p) return;

    // 1-2. The tile's texts; capacity and damage as the gun stands now, not as the tile was made
    // (it may have been upgraded since, or made before the profile had loaded).
    setText(m_Text_Capacity, weaponAsset.m_Int_Capacity);
    setText(m_Text_FireRate, weaponAsset.m_Float_FireRate);
    setText(m_Text_Damage, weaponAsset.m_Int_Damage);
    setText(m_Text_NameGun, weaponAsset.m_Weapon_Name);
    // Must come after the tile's own capacity and damage are written: it overwrites them where the
    // tables have a row, and otherwise the tile's values remain as the fallback.
    showGunNumbers(weaponAsset.m_Weapon_Name);
    setText(m_Text_Reload, weaponAsset.m_Float_Reload);
    if (Image* picture = m_Image_Gun.get()) {
        if (const UiSprite* sprite = gunSprite(weaponAsset.m_Sprite_Gun))
            picture->sprite = *sprite;
        else
            Log::warn("menu '{}': no gun picture named '{}'", gameObject().name(), weaponAsset.m_Sprite_Gun);
    }
    // Set before the buttons are updated, because setUpgradeButton prices the gun by this name.
    m_Name_Now_Click_Weapon = weaponAsset.m_Weapon_Name;

    // 3-4. The two buttons.
    const std::string& name = weaponAsset.m_Weapon_Name;
    if (owns(*p, name)) {
        // The loadout has two slots, and a gun in either one counts as equipped.
        const bool equipped = name == p->m_Name_Gun_1 || name == p->m_Name_Gun_2;
        setGunButton(equipped ? ShopState::Equipped : ShopState::Equip);
        auto level = p->m_Dic_GunUpgrade.find(name);
        setUpgradeButton(level != p->m_Dic_GunUpgrade.end() ? level->second : 0);
    } else {
        // The price comes from the tile and is also what the purchase later charges. An unowned
        // gun has no level to raise, so its upgrade button is locked.
        setGunButton(ShopState::Buy, weaponAsset.m_Int_Money);
        setUpgradeButtonLocked(detail::kCaptionUpgrade.data());
    }

    // 5. Tile highlights: only the pressed tile is framed and has a yellow caption.
    for (const Ref<GameObject>& frameRef : m_List_ImageBackGuns) {
        GameObject* frame = frameRef.get();
        if (!frame) continue;
        // Frames are cleared first and the pressed tile's frame is switched on after the loop; in
        // the reverse order the loop could hide it again.
        frame->setActive(false);
        if (Transform* tile = frame->transform().parent())
            if (Text* caption = firstTextInChildren(tile->gameObject())) caption->color = kColor_Gun_Unselected;
    }
    GameObject& tile = weaponAsset.gameObject();
    if (GameObject* frame = childObject(tile, "BackImage")) frame->setActive(true);
    if (Text* caption = firstTextInChildren(tile)) caption->color = kColor_Gun_Selected;

    // 6. Preview models.
    for (const Ref<GameObject>& model : m_List_Guns)
        if (GameObject* o = model.get()) o->setActive(false);
    // A gun can have up to two preview models. They are shown after the list is hidden, as they
    // may be in that list themselves.
    if (GameObject* o = weaponAsset.m_Gun_1.get()) o->setActive(true);
    if (GameObject* o = weaponAsset.m_Gun_2.get()) o->setActive(true);
}

// The stored shop state picks the action: Equipped does nothing, Buy purchases, and Equip fills a
// loadout slot. Buying does not equip, so using a new gun takes a second press.
void StartCanvas::Click_Button_BuyOrEquip_Gun() {
    GameSetting* p = profile();
    Button* button = m_Button_Equip.get();
    if (!p || !button) return;
    const std::string name = m_Name_Now_Click_Weapon;

    if (m_Gun_Shop_State == ShopState::Equipped) return;

    if (m_Gun_Shop_State == ShopState::Buy) {
        const int price = m_Gun_Price;
        // The player pays what the button shows: a price label that does not show the price
        // (changed or broken) sells nothing.
        GameObject* priceLabel = childObject(button->gameObject(), "Money");
        const Text* priceText = priceLabel ? firstTextInChildren(*priceLabel) : nullptr;
        int shown = 0;
        // With m_Gun_Price at 500, a label that reads as 450 stops the purchase, as does a missing
        // or unreadable one.
        if (!priceText || !detail::readPriceLabel(priceText->text, shown) || shown != price) {
            Log::error("menu '{}': the price label 'Money' of '{}' reads '{}', not the price {}; nothing is bought",
                       gameObject().name(), button->gameObject().name(), priceText ? priceText->text : "", price);
            return;
        }
        // Equal money is enough: 500 buys a gun priced 500, while 499 returns without a message.
        if (p->m_Number_Money < price) return;
        if (owns(*p, name)) {
            // The button never offers a gun the profile has; never charge twice for one.
            Log::warn("menu '{}': '{}' is owned already; nothing is bought", gameObject().name(), name);
            setGunButton(ShopState::Equip);
            return;
        }
        if (!p->Func_Buy_Gun(name, price)) return;
        // A gun just bought is shown at level 0, so the upgrade button now offers level 1.
        setUpgradeButton(0);
        setGunButton(ShopState::Equip);
        showMoney();
        return;
    }

    // Equip into the next slot in turn; the gun that held the slot leaves the loadout.
    if (!p->Func_Equip_Gun(name)) return;
    // Reached once the profile has accepted the gun; a refusal leaves the button offering Equip.
    setGunButton(ShopState::Equipped);
}

void StartCanvas::Click_Button_Upgrade_Gun() {
    GameSetting* p = profile();
    if (!p) return;
    DataMng* tables = p->m_DataMng.get();
    const std::string name = m_Name_Now_Click_Weapon;
    auto owned = p->m_Dic_GunUpgrade.find(name);
    if (owned == p->m_Dic_GunUpgrade.end()) {
        Log::error("menu '{}': cannot upgrade '{}', which the profile does not own", gameObject().name(), name);
        return;
    }
    // Copied before Func_Upgrade_Gun runs, so `level + 1` below is the level just bought, whatever
    // that call does to the map entry.
    const int level = owned->second;
    if (level >= kMax_Upgrade) return;  // the button is disabled at the highest level
    const int price = tables ? tables->Get_Money_Upgrade(m_Name_Now_Click_Weapon, level + 1) : 0;
    if (p->m_Number_Money < price) return;

    if (!p->Func_Upgrade_Gun(name, price)) return;
    // After an upgrade from 1 to 2 the button offers level 3, or locks when 4 is reached.
    // showGunNumbers instead reads the new level back from the profile, so both must follow the
    // successful call.
    setUpgradeButton(level + 1);
    showGunNumbers(name);
    showMoney();
}

}  // namespace sl
