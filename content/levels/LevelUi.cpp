/*
 * Builds the level's two canvases in code, the in-play screen and the dialogs above it, and
 * connects their controls to the game. Small helpers place and style the widgets, and the two
 * builders use them and record in a LevelUi what other code needs. Clicks travel from a button's
 * listener to UI_Input or DialogCanvas. In the other direction, the player's UIControl is given
 * pointers to the health, ammo and gun widgets once the screen exists. Many links rest on object
 * names or on the order of children, so renaming or reordering a widget can break code elsewhere
 * without a compile error.
 */
#include "content/levels/LevelUi.h"

#include "content/menu/MenuArt.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Radar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFind.h"
#include "game/combat/WeaponControl.h"
#include "game/level/DialogCanvas.h"
#include "game/level/DialogLevel.h"
#include "game/level/DialogWave.h"
#include "game/level/SceneLoadingMng.h"
#include "game/level/UIControl.h"
#include "game/level/UI_Input.h"
#include "game/profile/GameSetting.h"

namespace sl {
namespace {

// The level screen's palette: dark glass panels, warm accents.
const UiColor kPanel = UiColor::bytes(14, 20, 28, 215);
const UiColor kDim = UiColor::bytes(0, 0, 0, 160);
const UiColor kAccent = UiColor::bytes(255, 184, 56);
const UiColor kGood = UiColor::bytes(86, 196, 112);
const UiColor kDanger = UiColor::bytes(214, 72, 60);
const UiColor kButton = UiColor::bytes(52, 66, 84);
const UiColor kText = UiColor::bytes(240, 242, 245);
const UiColor kMuted = UiColor::bytes(160, 170, 180);
const UiColor kStarOff = UiColor::bytes(70, 76, 86);

// Anchors are fractions of the parent with y growing upward: {0, 1} is its top left corner, and a
// widget hung from the top edge needs a negative y offset to stay inside.
constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1},
    kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};

Text& label(GameObject& parent, std::string name, Vector2 anchor, Vector2 pos, Vector2 size, std::string text,
            float fontSize, UiColor color = kText, TextAlignment align = TextAlignment::MiddleCenter) {
    Text& t = createText(parent, std::move(name), RectSpec::at(anchor, pos, size), std::move(text), fontSize, align);
    t.color = color;
    return t;
}

Button& button(GameObject& parent, std::string name, Vector2 anchor, Vector2 pos, Vector2 size, std::string caption,
               UiColor face = kButton) {
    Button& b = createButton(parent, std::move(name), RectSpec::at(anchor, pos, size), std::move(caption), face);
    // The caption is looked up as a descendant named "Text" and sized from the button, so a height
    // of 76 gives a font size of about 32. When no such text is found the button keeps the look it
    // was created with.
    if (Text* text = textOfDescendant(b.gameObject(), "Text")) {
        text->fontSize = size.y * 0.42f;
        text->color = kText;
        text->fontStyle = FontStyle::Bold;
    }
    return b;
}

GameObject& box(GameObject& parent, std::string name, const RectSpec& place, UiColor color = kPanel) {
    return createImage(parent, std::move(name), place, color).gameObject();
}

// A banner strip across the upper middle of the screen; its first text is the banner text.
template <typename BannerType>
BannerType& banner(GameObject& parent, std::string name, std::string text, UiColor stripe) {
    GameObject& strip = box(parent, std::move(name), RectSpec::at({0.5f, 0.64f}, {0, 0}, {760, 124}));
    label(strip, "Banner_Text", kCentre, {0, 6}, {740, 100}, std::move(text), 66, kText).fontStyle = FontStyle::Bold;
    box(strip, "Stripe", RectSpec::at({0.5f, 0}, {0, 4}, {760, 8}), stripe);
    // The component sits on the strip itself, so switching off the returned banner's object hides
    // the text and the stripe along with it.
    return strip.addComponent<BannerType>();
}

// A caption above a number, for result panels.
void stat(GameObject& parent, std::string numberName, std::string caption, float x, float y, std::string value) {
    // `numberName` is copied here and moved from in the next call, so the two calls cannot swap
    // places. "Kill_Number" names the number itself and "Kill_Number_Label" its caption, 34 units
    // higher.
    label(parent, numberName + "_Label", kCentre, {x, y + 34}, {220, 30}, std::move(caption), 22, kMuted);
    label(parent, std::move(numberName), kCentre, {x, y}, {220, 46}, std::move(value), 40, kText).fontStyle = FontStyle::Bold;
}

void buildHud(Engine& engine, LevelUi& out) {
    // buildLevelUi and wirePlayerReadouts both find this screen again by the name "LevelScreen";
    // under another name the pause button and the player's readouts would stay unconnected.
    Canvas& canvas = createCanvas(engine, "LevelScreen");
    canvas.sortOrder = 0;
    GameObject& root = canvas.gameObject();
    UI_Input& input = root.addComponent<UI_Input>();
    out.input = &input;

    // Health, top left.
    // (A widget placed with RectSpec::at pivots on its anchor: positions are from that corner.)
    GameObject& healthPanel = box(root, "Health_Panel", RectSpec::at(kTopLeft, {16, -16}, {372, 56}));
    label(healthPanel, "Health_Label", kLeft, {12, 0}, {48, 40}, "HP", 24, kMuted).fontStyle = FontStyle::Bold;
    // Starts full on a scale of 0 to 100. With its handle hidden and input switched off below, the
    // slider serves as a plain bar. wirePlayerReadouts searches for it by the name "Health".
    Slider& health = createSlider(healthPanel, "Health", RectSpec::at(kCentre, {30, 0}, {284, 20}), 0, 100, 100);
    if (Transform* fill = health.transform().findDescendant("Fill"))
        if (Image* img = fill->gameObject().getComponent<Image>()) img->color = kGood;
    if (Transform* handle = health.transform().findDescendant("Handle")) handle->gameObject().setActive(false);
    health.setInteractable(false);

    // Radar under it; hidden until the first wave.
    RectTransform& radarRect = createUiObject(root, "Radar", RectSpec::at(kTopLeft, {16, -88}, {180, 180}));
    Radar& radar = radarRect.gameObject().addComponent<Radar>();
    // A starting value; buildLevelScene overwrites it with the layout's `radarRange`.
    radar.range = 45;
    // The names are the ones under which the level scene pools its enemies and health boxes, here
    // drawn red and green.
    radar.blips.push_back({"AI", kDanger, 12});
    radar.blips.push_back({"HealthBox", kGood, 10});
    radarRect.gameObject().setActive(false);
    out.radar = &radarRect.gameObject();

    // Kills against the level's total, top middle.
    GameObject& kills = box(root, "Kill_Panel", RectSpec::at(kTop, {0, -16}, {260, 64}));
    label(kills, "Kill_Label", kLeft, {14, 0}, {80, 40}, "KILLS", 20, kMuted).fontStyle = FontStyle::Bold;
    // The count is right-aligned and the total left-aligned, so both hug the slash and extra
    // digits grow outward. Across the panel the count spans -30 to 30, the slash 30 to 54 and the
    // total 56 to 116.
    Text& now = label(kills, "Text_Now_AI", kCentre, {0, 0}, {60, 50}, "0", 38, kAccent, TextAlignment::MiddleRight);
    now.fontStyle = FontStyle::Bold;
    label(kills, "Slash", kCentre, {42, 0}, {24, 50}, "/", 34, kMuted);
    Text& total = label(kills, "Text_Total_AI", kCentre, {86, 0}, {60, 50}, "0", 30, kText, TextAlignment::MiddleLeft);
    input.m_Text_Now_AI = &now;
    input.m_Text_Total_AI = &total;

    // Pause, top right.
    button(root, "Button_Pause", kTopRight, {-16, -16}, {76, 76}, "II");

    // Health box button, left middle.
    Button& healthButton = button(root, "Button_Health", kLeft, {16, -40}, {96, 96}, "+", kGood);
    input.m_HealthButton = &healthButton;
    // The listener keeps a reference to the component, not a copy. The component lives on this
    // canvas's root, so it must stay there as long as the button can be clicked.
    healthButton.onClick.add([&input] { input.Func_Click_Button_Health(); });

    // Gun, rounds and spare magazines, bottom right.
    // (Top right, left of pause: the bottom right belongs to the thumb's fire and action buttons.)
    GameObject& gun = box(root, "Gun_Panel", RectSpec::at(kTopRight, {-108, -16}, {320, 104}));
    Image& gunPicture = createImage(gun, "Gun_Image", RectSpec::at(kLeft, {16, 0}, {128, 64}), UiColor::white());
    gunPicture.preserveAspect = true;
    // The loadout's first gun until the weapon controller shows the gun in hand.
    const MenuSprites& art = menuSprites(engine, static_cast<unsigned>(MenuArtPart::Guns));
    // A scene can run without a profile object, in which case the picture falls back to "UZI".
    const GameSetting* profile = GameSetting::Instance.get();
    const std::string firstGun = profile ? profile->m_Name_Gun_1 : "UZI";
    // Compares the names one by one. If none matches, no sprite is assigned here and the picture
    // waits for the weapon controller's first update.
    for (const auto& [name, sprite] : art.guns)
        if (name == firstGun) gunPicture.sprite = sprite;
    // "Ammo", "Magazine" and "Gun_Image" are the names wirePlayerReadouts looks up. The zeros are
    // placeholders until the player's readouts write to them.
    label(gun, "Ammo", kCentre, {80, 12}, {120, 56}, "0", 48, kText, TextAlignment::MiddleRight).fontStyle = FontStyle::Bold;
    label(gun, "Magazine", kCentre, {80, -32}, {120, 30}, "0", 24, kMuted, TextAlignment::MiddleRight);
}

void buildDialogs(Engine& engine, LevelUi& out) {
    Canvas& canvas = createCanvas(engine, "DialogCanvas");
    // Higher than the level screen's 0, so that the dialogs are drawn over it.
    canvas.sortOrder = 10;
    GameObject& root = canvas.gameObject();
    DialogCanvas& dialogs = root.addComponent<DialogCanvas>();
    out.dialogs = &dialogs;
    const MenuSprites& art = menuSprites(engine, static_cast<unsigned>(MenuArtPart::Stars));

    // Banners.
    DialogLevel& levelBanner = banner<DialogLevel>(root, "Dialog_Levels", "Level 1", kAccent);
    levelBanner.m_Dialog_Canvas = &dialogs;
    levelBanner.gameObject().setActive(false);
    DialogWave& waveBanner = banner<DialogWave>(root, "Dialog_Wave", "Wave 1", kDanger);
    waveBanner.gameObject().setActive(false);
    dialogs.m_Dialog_Levels = &levelBanner.gameObject();
    dialogs.m_Dialog_Wave = &waveBanner.gameObject();

    // End dialog: child 0 the revive offer, child 1 the result (its child 0 holds the numbers).
    GameObject& end = box(root, "Dialog_End", RectSpec::fill(), kDim);
    // Has to be created before the result panel to be child 0. Both panels sit at the centre and
    // stay active here, with just their parent hidden, so choosing between them is left to the
    // code that opens the dialog.
    GameObject& revive = box(end, "Revive_Panel", RectSpec::at(kCentre, {0, 0}, {560, 380}));
    label(revive, "Title", kCentre, {0, 130}, {520, 60}, "YOU ARE DOWN", 46, kDanger).fontStyle = FontStyle::Bold;
    label(revive, "Countdown_Number", kCentre, {0, 40}, {200, 90}, "5", 80, kAccent).fontStyle = FontStyle::Bold;
    Button& reviveButton = button(revive, "Button_Revive", kCentre, {0, -64}, {320, 76}, "REVIVE", kGood);
    Button& skip = button(revive, "Button_Skip", kCentre, {0, -146}, {200, 56}, "SKIP");
    GameObject& result = box(end, "Result_Panel", RectSpec::at(kCentre, {0, 0}, {620, 400}));
    // An empty holder, made before the title so that it is the result panel's child 0. Creating
    // the title first would shift the index by which the numbers are reached.
    GameObject& numbers = createUiObject(result, "Numbers", RectSpec::at(kCentre, {0, 30}, {560, 120})).gameObject();
    label(result, "Title", kCentre, {0, 148}, {560, 60}, "MISSION FAILED", 44, kDanger).fontStyle = FontStyle::Bold;
    stat(numbers, "Kill_Number", "KILLS", -130, 0, "0");
    stat(numbers, "Reward_Number", "COINS", 130, 0, "0");
    Button& retryEnd = button(result, "Button_Retry", kCentre, {-140, -130}, {240, 72}, "RETRY");
    Button& menuEnd = button(result, "Button_Menu", kCentre, {140, -130}, {240, 72}, "MENU");
    end.setActive(false);
    dialogs.m_Dialog_End = &end;

    // Win dialog: child 0 the panel with the numbers and buttons, then the star row.
    GameObject& win = box(root, "Dialog_Win", RectSpec::fill(), kDim);
    GameObject& winPanel = box(win, "Panel", RectSpec::at(kCentre, {0, -30}, {680, 420}));
    label(winPanel, "Title", kCentre, {0, 170}, {600, 60}, "LEVEL COMPLETE", 46, kAccent).fontStyle = FontStyle::Bold;
    stat(winPanel, "Kill_Number", "KILLS", -210, 64, "0");
    stat(winPanel, "Reward_Number", "COINS", 0, 64, "0");
    stat(winPanel, "Time_Number", "TIME", 210, 64, "0s");
    Button& reward = button(winPanel, "Button_Reward", kCentre, {0, -42}, {360, 70}, "WATCH: x2 COINS", kAccent);
    Button& next = button(winPanel, "Button_Next", kCentre, {140, -136}, {250, 74}, "NEXT LEVEL", kGood);
    Button& menuWin = button(winPanel, "Button_Menu", kCentre, {-140, -136}, {250, 74}, "MENU");
    // Follows the panel so that it becomes child 1 of the win dialog.
    GameObject& stars = createUiObject(win, "Star", RectSpec::at(kCentre, {0, 250}, {420, 120})).gameObject();
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the middle star: indices 0, 1 and 2 give x = -130, 0 and 130. The
        // middle one is also raised by 18, which makes a shallow arch.
        const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
        const float y = i == 1 ? 18.0f : 0.0f;
        Image& slot = createImage(stars, "Slot_" + std::to_string(i), RectSpec::at(kCentre, {x, y}, {104, 104}), kStarOff);
        slot.sprite = art.starNormal;
        slot.preserveAspect = true;
        // The lit star fills its grey slot as a child and starts hidden, so awarding a star means
        // activating "Lit" in that slot while the slot itself stays as it is.
        Image& lit = createImage(slot.gameObject(), "Lit", RectSpec::fill(), UiColor::white());
        lit.sprite = art.starDone;
        lit.preserveAspect = true;
        lit.gameObject().setActive(false);
    }
    win.setActive(false);
    dialogs.m_Dialog_Win = &win;

    // Pause dialog.
    GameObject& pause = box(root, "Dialog_Setting", RectSpec::fill(), kDim);
    GameObject& pausePanel = box(pause, "Panel", RectSpec::at(kCentre, {0, 0}, {640, 580}));
    label(pausePanel, "Title", kCentre, {0, 236}, {520, 60}, "PAUSED", 48, kText).fontStyle = FontStyle::Bold;
    label(pausePanel, "Sensitive_Label", kCentre, {-180, 160}, {220, 40}, "Look speed", 26, kMuted, TextAlignment::MiddleLeft);
    Slider& sensitive = createSlider(pausePanel, "Slider_Sensitive", RectSpec::at(kCentre, {90, 160}, {300, 28}), 0, 1, 0.5f);
    label(pausePanel, "Sensitive_Aim_Label", kCentre, {-180, 100}, {220, 40}, "Aim look speed", 26, kMuted,
          TextAlignment::MiddleLeft);
    // Unlike the look speed slider above, this one is not given to DialogCanvas and gets no
    // listener here. It leaves through `out.aimSensitive`, as the edit button does through
    // `out.editControls`, for the caller to connect.
    Slider& aimSensitive =
        createSlider(pausePanel, "Slider_Sensitive_Aim", RectSpec::at(kCentre, {90, 100}, {300, 28}), 0, 1, 0.5f);
    label(pausePanel, "Sound_Label", kCentre, {-180, 40}, {220, 40}, "Sound", 26, kMuted, TextAlignment::MiddleLeft);
    Toggle& sound = createToggle(pausePanel, "Toggle_Sound", RectSpec::at(kCentre, {-37, 40}, {48, 48}), true);
    Button& resume = button(pausePanel, "Button_Continue", kCentre, {0, -50}, {320, 72}, "CONTINUE", kGood);
    Button& controls = button(pausePanel, "Button_Controls", kCentre, {0, -136}, {320, 64}, "EDIT CONTROLS");
    Button& retryPause = button(pausePanel, "Button_Retry", kCentre, {-130, -220}, {230, 64}, "RETRY");
    Button& menuPause = button(pausePanel, "Button_Menu", kCentre, {130, -220}, {230, 64}, "MENU");
    // Hidden after its children are made. They keep their own active state, so activating this one
    // object brings up the whole dialog.
    pause.setActive(false);
    out.pauseDialog = &pause;
    out.aimSensitive = &aimSensitive;
    out.editControls = &controls;
    dialogs.m_Dialog_Setting = &pause;
    dialogs.m_Slider_Sensitive = &sensitive;
    dialogs.m_Toggle_Sound = &sound;

    // Loading screen.
    GameObject& loading = box(root, "Loading_Canvas", RectSpec::fill(), UiColor::bytes(10, 12, 16, 255));
    label(loading, "Loading_Label", kCentre, {0, 40}, {400, 50}, "LOADING", 36, kMuted).fontStyle = FontStyle::Bold;
    // Runs from 0 to 1, a fraction of the loading done, and takes no input; SceneLoadingMng gets
    // it through `m_slider`.
    Slider& bar = createSlider(loading, "Loading_Bar", RectSpec::at(kCentre, {0, -20}, {600, 18}), 0, 1, 0);
    bar.setInteractable(false);
    if (Transform* handle = bar.transform().findDescendant("Handle")) handle->gameObject().setActive(false);
    SceneLoadingMng& loader = loading.addComponent<SceneLoadingMng>();
    loader.m_slider = &bar;
    loading.setActive(false);
    dialogs.m_Loading_Canvas = &loading;
    out.loading = &loading;

    // Bindings of the dialogs' controls.
    DialogCanvas* d = &dialogs;
    // The listeners copy the pointer `d`, because the local variable is gone by the time a button
    // is clicked. They are added last, when the dialogs' fields are already filled, so a callback
    // finds its widgets linked.
    reviveButton.onClick.add([d] { d->Click_Button_Revive(); });
    skip.onClick.add([d] { d->Click_Button_Skip_Revive(); });
    reward.onClick.add([d] { d->Click_Button_Reward(); });
    next.onClick.add([d] { d->Click_Button_Next(); });
    resume.onClick.add([d] { d->Click_Button_Continue(); });
    // The end and pause dialogs share one retry action, and the three menu buttons below share
    // another; the string tells Click_Button_LoadScene which of the two was asked for.
    for (Button* b : {&retryEnd, &retryPause}) b->onClick.add([d] { d->Click_Button_LoadScene("Retry"); });
    for (Button* b : {&menuEnd, &menuWin, &menuPause}) b->onClick.add([d] { d->Click_Button_LoadScene("Start"); });
    // The new value is dropped here and for the toggle below, since both handlers take no
    // argument. DialogCanvas has its own pointers to the two controls, set above.
    sensitive.onValueChanged.add([d](float) { d->Func_Sensitive_Slider_Control(); });
    sound.onValueChanged.add([d](bool) { d->Func_Sound_Toggle_Control(); });
}

}  // namespace

// The level screen is built first and the dialogs second, and the pause button is bound after both
// because it needs an object from each. If the button cannot be found the binding is skipped and
// the screens are still returned.
LevelUi buildLevelUi(Engine& engine) {
    LevelUi out;
    buildHud(engine, out);
    buildDialogs(engine, out);
    // The pause button lives on the level screen but opens the dialog.
    if (GameObject* hud = engine.findObject("LevelScreen"))
        if (GameObject* pause = childObject(*hud, "Button_Pause"))
            if (Button* b = pause->getComponent<Button>()) {
                // Copies the pointer out of `out`, which is a local variable: a listener that
                // captured `out` by reference would be left dangling after the return.
                DialogCanvas* d = out.dialogs;
                b->onClick.add([d] { d->Click_Button_Pause(); });
            }
    return out;
}

// Call this after buildLevelUi, once for each player model. Without a level screen it returns
// early and leaves `control` untouched. Calls for several models point them at the same widgets,
// so the model that writes last decides what is shown.
void wirePlayerReadouts(Engine& engine, UIControl& control) {
    GameObject* hud = engine.findObject("LevelScreen");
    if (!hud) return;
    if (Transform* t = hud->transform().findDescendant("Health")) control.Health = t->gameObject().getComponent<Slider>();
    // Assigned without a check, unlike the health bar and the gun picture: if the text is missing,
    // the field takes whatever the search returns, null included.
    control.Ammo = textOfDescendant(*hud, "Ammo");
    control.Magazine = textOfDescendant(*hud, "Magazine");
    if (Transform* t = hud->transform().findDescendant("Gun_Image")) control.m_Image_Gun_Show = t->gameObject().getComponent<Image>();
    // The guns reach the level screen only through these two: the kill sound and the gun picture.
    if (WeaponControl* guns = control.getComponent<WeaponControl>()) {
        // The callbacks are stored in the weapon controller and may run much later, so they hold a
        // Ref instead of the bare `control` reference. Each call asks it for the object and does
        // nothing when it gets null.
        Ref<UIControl> readouts = &control;
        guns->GotAKill = [readouts] {
            if (UIControl* r = readouts.get()) r->GotAKill();
        };
        // Assigning replaces a callback set earlier, so wiring the same player twice still leaves
        // one handler for each event.
        guns->SetImage = [readouts](const UiSprite& picture) {
            if (UIControl* r = readouts.get()) r->SetImage(picture);
        };
    }
}

}  // namespace sl
