#pragma once
// The menu screen of the "Start" scene: money and health boxes, the gun shop, the soldier shop, the
// gift and settings controls and the choice of map, level and difficulty. It keeps no state of its
// own that outlives the screen: every change goes to the profile (GameSetting) and, where the profile
// stores it, to the preference store at once. Entering the menu again rebuilds the screen from the
// profile.
//
// All widget references are set by the scene; only the two name fields change at run time. The
// operations are bound to the scene's buttons, slider and toggle and run on the main thread.
#include "engine/core/Component.h"
#include "game/menu/detail/MenuCaptions.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace sl {

class Button;
class ChooseLevelsScript;
class GameObject;
class GameSetting;
class Image;
class SoliderAsset;
class Slider;
class Text;
class Toggle;
class WeaponAsset;

class StartCanvas : public Component {
public:
    // The live menu screen (set on its first frame; empty once the menu scene is gone).
    static inline Ref<StartCanvas> Instance;

    Ref<Image> m_Image_Gun;
    Ref<Text> m_Text_Reload;
    Ref<Text> m_Text_FireRate;
    Ref<Text> m_Text_Capacity;
    Ref<Text> m_Text_Damage;
    Ref<Text> m_Text_NameGun;  // shows m_Name_Now_Click_Weapon
    Ref<Text> m_Text_Money;
    Ref<Text> m_Text_Health;
    Ref<Text> m_Text_Shield;
    Ref<Text> m_Text_HealthBox;
    Ref<Slider> m_Slider_Sensitive;
    Ref<Button> m_Button_BuyOrEquip_Solider;  // first text child: caption; child "Money": price label
    Ref<Button> m_Button_Equip;               // child "Equip_Text": caption; child "Money": price label
    Ref<Button> m_Button_Upgrade;             // first text child: caption
    Ref<Toggle> m_Toggle_Music;
    std::vector<Ref<GameObject>> m_List_Panel;  // one shown at a time
    Ref<GameObject> m_LoadingPanel;
    std::vector<Ref<Image>> m_List_Image_Levels;  // difficulty highlights: Easy, Normal, Hard
    Ref<ChooseLevelsScript> m_chooseLevelsScript;
    std::string m_Name_Now_Click_Weapon = "Pistol";  // the shown gun: its ownership, upgrade level and prices
    std::vector<Ref<GameObject>> m_List_Guns;              // preview models; names contain the gun's name
    std::vector<Ref<GameObject>> m_List_ImageBackGuns;     // highlight frames; parent = gun tile
    std::vector<Ref<GameObject>> m_List_ImageBackSolider;  // highlight frames; parent = soldier tile
    UiSprite m_Sprite_Equip;    // face of an owned gun or soldier that can be equipped
    UiSprite m_Sprite_Equiped;  // face of the equipped gun or soldier
    UiSprite m_Sprite_Buy;      // face of a gun or soldier not yet owned
    Ref<GameObject> m_Solider_Parent;  // holds the two soldier models "Sol_1" and "Sol_2"
    Ref<GameObject> m_Button_Gift;     // hidden until a gift ad is ready
    std::string m_Name_Solider_Is_Chosse = "Sol_1";  // the soldier the soldier panel shows

    // Settings of the scene that the operations above need.
    std::string m_Url_Store;  // the game's page in the app store (the rate button)
    std::string m_Name_Scene_Tutorial;     // the training scene the tutorial button opens
    Ref<GameObject> m_Panel_Tutorial_Offer;  // offered once, at the very first start of the game
    // Gun pictures by the names the gun tiles give (WeaponAsset::m_Sprite_Gun).
    std::vector<std::pair<std::string, UiSprite>> m_List_Sprite_Gun;

    // Visual constants of the menu.
    static constexpr UiColor kColor_Selected{1, 1, 1, 1};
    static constexpr UiColor kColor_Level_Unselected_Start{155 / 255.0f, 155 / 255.0f, 155 / 255.0f, 1};
    static constexpr UiColor kColor_Level_Unselected{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    static constexpr UiColor kColor_Gun_Selected{1, 1, 0, 1};
    static constexpr UiColor kColor_Gun_Unselected{1, 1, 1, 1};
    static constexpr int kMax_Upgrade = 4;
    static constexpr int kGift_Money = 200;
    static constexpr float kSlider_Offset = 0.5f;

    // Start-up and the top menu.
    void onFirstFrame() override;
    void onDestroy() override;
    void describeState(StateOut& out) const override;
    void Init();
    void Click_Button_Top_Menu(GameObject* panel);

    // Gun shop.
    void Click_Button_Weapon(WeaponAsset& weaponAsset);
    void Click_Button_BuyOrEquip_Gun();
    void Click_Button_Upgrade_Gun();

    // Soldier shop.
    void Click_Button_Solider(SoliderAsset& soliderAsset);
    void Click_Button_BuyOrEquip_Solider();
    void Func_Reset_Solider();

    // Gift and settings.
    void Click_Button_Gift();
    void Click_Button_Rate();
    void Event_Sound_Change();
    void Event_Slider_Change();

    // The tutorial: the home panel's button, and the offer at the very first start.
    void Click_Button_Tutorial();
    void Click_Button_Skip_Tutorial();

    // Map, level and difficulty.
    void Click_Button_Map(const std::string& nameScene);
    void Click_Button_Levels(Text& text);
    void Click_Button_Levels_Type(int gameLevel);
    void Click_Button_Play(GameObject* m_LevelActive);

    // What the shop buttons offer, written with their labels; the handlers act on these.
    using ShopState = detail::ShopState;
    ShopState m_Gun_Shop_State = ShopState::Equip;
    int m_Gun_Price = 0;  // of the shown gun, while it is offered to buy
    ShopState m_Solider_Shop_State = ShopState::Equip;
    int m_Solider_Price = 0;

private:

    GameSetting* profile() const;
    void showMoney();
    void setGunButton(ShopState state, int price = 0);
    void setUpgradeButton(int level);  // priced for m_Name_Now_Click_Weapon
    void setUpgradeButtonLocked(const char* caption);
    // Capacity and damage of `gun` at the player's level of it now (table level 1 when not owned).
    void showGunNumbers(const std::string& gun);
    void setSoliderButton(ShopState state, int price = 0);
    void previewSolider(const std::string& name);
    const UiSprite* gunSprite(const std::string& name) const;
    void setSoundVolume(bool on);
    void initWaitedForProfile();
    void offerTutorial(GameSetting& p);
};

}  // namespace sl
