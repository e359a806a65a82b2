// The home panel (the equipped soldier, a briefing and a big play button) and the settings panel
// (sound, look sensitivity, rating the game).
#include "content/levels/TutorialScene.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "game/camera/AimSensitivitySlider.h"
#include "game/menu/PanelStage.h"
#include "game/menu/StartCanvas.h"

namespace sl {

// Makes the panel and its briefing but no buttons. The stored homePanel is what the two button
// builders below attach to, so this must run before them.
void buildHomePanel(MenuBuild& b) {
    GameObject& panel = menuPanel(b.canvas, "Panel_Home");
    panel.addComponent<PanelStage>().m_Stage = b.stage.soliderStage;
    b.homePanel = &panel;
    Image& box = menuBox(panel, "Briefing", RectSpec{{0, 0}, {0, 0}, {0, 0}, {16, 16}, {430, 220}});
    GameObject& o = box.gameObject();
    menuText(o, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-48, 40}}, "BRIEFING", 26,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    menuText(o, "Body", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -24}, {-48, -80}},
             "Pick your guns and your soldier,\nchoose a map and a level,\nthen hold the line\nwave after wave.", 22,
             TextAlignment::UpperLeft, menu_style::kText);
}

// Kept apart from the panel because the button also needs the level panel. Both panels must exist
// by now: without the home panel nothing is built.
void buildHomePlayButton(MenuBuild& b) {
    GameObject* home = b.homePanel.get();
    if (!home) return;
    Button& play = menuButton(*home, "Button_Play_Home", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {300, 96}},
                              b.art.buttonPlay, "PLAY", 44);
    Ref<StartCanvas> menu = &b.menu;
    // The level panel is read once, here. If it is still null at this point, the handler keeps a
    // null Ref and a press does nothing, even if the panel is built later.
    Ref<GameObject> levels = b.levelPanel;
    play.onClick.add([menu, levels] {
        if (menu && levels) menu->Click_Button_Play(levels.get());
    });
}

// Adds the training button, and needs buildHomePanel to have run, since without a home panel it
// returns early.
void buildHomeTutorialButton(MenuBuild& b) {
    GameObject* home = b.homePanel.get();
    if (!home) return;
    // The scene name is handed to the menu here and not by the offer below, although the offer's
    // TRAIN button calls the same handler. Both rely on this line having run.
    b.menu.m_Name_Scene_Tutorial = kTutorialScene;
    // Sits just above the play button: 24 + 96 for that button plus a gap of 12 gives 132.
    Button& training = menuButton(*home, "Button_Tutorial", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-24, 132}, {300, 60}},
                                  b.art.buttonPlain, "TRAINING", 26);
    Ref<StartCanvas> menu = &b.menu;
    training.onClick.add([menu] {
        if (menu) menu->Click_Button_Tutorial();
    });
}

// Builds the offer as a child of a shade on the canvas, so hiding the shade hides everything in
// it. Later siblings are drawn over earlier ones, so it has to be made after the panels it should
// cover.
void buildTutorialOffer(MenuBuild& b) {
    Image& dim = menuShade(b.canvas, "Panel_Tutorial_Offer");
    GameObject& overlay = dim.gameObject();
    Image& box = menuBox(overlay, "Offer_Box", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 300}});
    GameObject& o = box.gameObject();
    menuText(o, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-64, 44}}, "NEW RECRUIT?", 32,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    menuText(o, "Body", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-64, -150}},
             "A short training run teaches you to move,\naim and take down an enemy.", 24, TextAlignment::UpperLeft,
             menu_style::kText);
    Ref<StartCanvas> menu = &b.menu;
    menuButton(o, "Button_Offer_Train", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {220, 64}}, b.art.buttonPlay,
               "TRAIN", 28)
        .onClick.add([menu] {
            if (menu) menu->Click_Button_Tutorial();
        });
    menuButton(o, "Button_Offer_Skip", RectSpec{{0, 0}, {0, 0}, {0, 0}, {24, 24}, {180, 64}}, b.art.buttonPlain, "SKIP",
               24)
        .onClick.add([menu] {
            if (menu) menu->Click_Button_Skip_Tutorial();
        });
    // Built complete but hidden. The menu gets the overlay on the next line and can switch it on
    // when the offer is due.
    overlay.setActive(false);
    b.menu.m_Panel_Tutorial_Offer = &overlay;
}

// Builds the controls and connects them to the menu. Sound and look sensitivity go through
// StartCanvas, which gets both the widgets and their change events; aim sensitivity is handled by
// its own component.
void buildSettingsPanel(MenuBuild& b) {
    GameObject& panel = menuPanel(b.canvas, "Panel_Settings");
    b.settingsPanel = &panel;
    Image& box = menuBox(panel, "Settings_Box", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 520}});
    GameObject& o = box.gameObject();
    menuText(o, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-64, 44}}, "SETTINGS", 30,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    StartCanvas& m = b.menu;
    Ref<StartCanvas> menu = &m;

    menuText(o, "Label_Sound", RectSpec{{0, 1}, {0, 1}, {0, 1}, {32, -96}, {300, 48}}, "Sound", 26);
    Toggle& sound = createToggle(o, "Toggle_Music", RectSpec{{1, 1}, {1, 1}, {1, 1}, {-40, -96}, {48, 48}}, true);
    // The new value is dropped because the menu holds the toggle itself through m_Toggle_Music.
    // The listener is added after the toggle has its starting value, so making it does not reach
    // the menu.
    sound.onValueChanged.add([menu](bool) {
        if (menu) menu->Event_Sound_Change();
    });
    m.m_Toggle_Music = &sound;

    menuText(o, "Label_Sensitive", RectSpec{{0, 1}, {0, 1}, {0, 1}, {32, -176}, {300, 48}}, "Look sensitivity", 26);
    // The slider runs from 0 to 1 and starts in the middle. As with the toggle, its handler passes
    // no value on, and the menu reads the slider it is given below.
    Slider& slider = createSlider(o, "Slider_Sensitive", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -236}, {520, 28}},
                                  0, 1, 0.5f);
    slider.onValueChanged.add([menu](float) {
        if (menu) menu->Event_Slider_Change();
    });
    m.m_Slider_Sensitive = &slider;
    menuText(o, "Label_Low", RectSpec{{0, 1}, {0, 1}, {0, 1}, {60, -270}, {120, 30}}, "Low", 18,
             TextAlignment::MiddleLeft, menu_style::kLabel);
    menuText(o, "Label_High", RectSpec{{1, 1}, {1, 1}, {1, 1}, {-60, -270}, {120, 30}}, "High", 18,
             TextAlignment::MiddleRight, menu_style::kLabel);

    // Looking while aiming has its own speed (stored like the look speed, read by the level's camera).
    menuText(o, "Label_Sensitive_Aim", RectSpec{{0, 1}, {0, 1}, {0, 1}, {32, -306}, {300, 48}}, "Aim sensitivity", 26);
    Slider& aim = createSlider(o, "Slider_Sensitive_Aim", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -360}, {520, 28}},
                               0, 1, 0.5f);
    // No StartCanvas field or handler is set for this slider: bind takes care of it.
    AimSensitivitySlider::bind(aim);

    // Placed from the bottom of the box. Its top edge is at 520 - 94 = 426 from the top, clear of
    // the aim slider, which ends at 388.
    Button& rate = menuButton(o, "Button_Rate", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 64}},
                              b.art.buttonEquip, "Rate Stormline", 24);
    rate.onClick.add([menu] {
        if (menu) menu->Click_Button_Rate();
    });
}

}  // namespace sl
