#include "content/levels/TouchControls.h"

#include "content/levels/LevelUi.h"
#include "content/levels/TouchLayoutEditorUi.h"
#include "content/levels/TouchSprites.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/camera/AimSensitivitySlider.h"
#include "game/camera/ButtonDrag.h"
#include "game/camera/CameraRig.h"
#include "game/camera/DesktopLook.h"
#include "game/camera/FloatingJoystick.h"
#include "game/camera/LookSensitivity.h"
#include "game/camera/StickCoverAxes.h"
#include "game/camera/StickHint.h"
#include "game/camera/TouchControlLayout.h"

#include <algorithm>

namespace sl {
namespace {

// Canvas units of the 1280 x 720 reference; the level screen scales them with the screen, so on a
// 2400 x 1080 phone a unit is about 1.7 pixels and a 110-unit button is some 12 mm across.
constexpr float kFireSize = 168, kActionSize = 112, kSmallSize = 96;
constexpr float kStickSize = 240, kKnobSize = 104;
const UiColor kFace = UiColor::bytes(16, 22, 30, 150);
const UiColor kRim = UiColor::bytes(235, 240, 245, 150);
const UiColor kFireRim = UiColor::bytes(255, 120, 60, 220);
const UiColor kFireFace = UiColor::bytes(200, 60, 40, 140);
const UiColor kLabel = UiColor::bytes(245, 247, 250, 235);

constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRightCorner{1, 1};

// A round control: the face, the rim over it and the label on top. Its object takes the presses.
RectTransform& roundControl(GameObject& parent, const TouchSprites& art, std::string name, Vector2 anchor,
                            Vector2 centre, float size, const char* caption, UiColor face = kFace,
                            UiColor rim = kRim) {
    Image& faceImage = createImage(parent, std::move(name), RectSpec::at(anchor, centre, {size, size}), face);
    faceImage.rectTransform()->setPivot({0.5f, 0.5f});
    faceImage.sprite = art.disc;
    Image& rimImage = createImage(faceImage.gameObject(), "Rim", RectSpec::fill(), rim);
    rimImage.sprite = art.ring;
    rimImage.raycastTarget = false;
    if (caption && *caption) {
        // Short words fit a small button; the big ones keep their words from shouting.
        const float fontSize = std::min(size * 0.2f, 30.0f);
        Text& text = createText(faceImage.gameObject(), "Label", RectSpec::fill(4, 0, 4, 0), caption, fontSize);
        text.fontStyle = FontStyle::Bold;
        text.color = kLabel;
        text.raycastTarget = false;
    }
    return *faceImage.rectTransform();
}

RectTransform& actionButton(GameObject& parent, const TouchSprites& art, std::string name, Vector2 anchor,
                            Vector2 centre, float size, const char* caption, std::initializer_list<const char*> buttons) {
    RectTransform& rect = roundControl(parent, art, std::move(name), anchor, centre, size, caption);
    for (const char* b : buttons) rect.gameObject().addComponent<VirtualButtonControl>(b);
    return rect;
}

void buildStick(GameObject& root, const TouchSprites& art, TouchControlLayout& layout) {
    // The left third below the health readout is where the thumb may land.
    Image& area = createImage(root, "Stick_Area", RectSpec{{0, 0}, {0.34f, 0.72f}, {0.5f, 0.5f}, {}, {}},
                              UiColor{0, 0, 0, 0});
    RectTransform& hint = roundControl(area.gameObject(), art, "Stick_Hint", kBottomLeft, {210, 200}, kStickSize,
                                       "MOVE", UiColor::bytes(16, 22, 30, 70), UiColor::bytes(235, 240, 245, 110));
    hint.gameObject().getComponent<Image>()->raycastTarget = false;  // the area takes the presses
    Image& background = createImage(area.gameObject(), "Stick_Background", RectSpec::at(kBottomLeft, {210, 200},
                                                                                        {kStickSize, kStickSize}),
                                     kFace);
    background.sprite = art.disc;
    background.raycastTarget = false;
    Image& ring = createImage(background.gameObject(), "Rim", RectSpec::fill(), kRim);
    ring.sprite = art.ring;
    ring.raycastTarget = false;
    Image& knob = createImage(background.gameObject(), "Stick_Handle", RectSpec::at({0.5f, 0.5f}, {0, 0}, {kKnobSize, kKnobSize}),
                              UiColor::bytes(235, 240, 245, 200));
    knob.sprite = art.disc;
    knob.raycastTarget = false;
    FloatingJoystick& stick = area.gameObject().addComponent<FloatingJoystick>();
    stick.background = background.rectTransform();
    stick.handle = knob.rectTransform();
    area.gameObject().addComponent<StickCoverAxes>().m_Joystick = &stick;
    StickHint& shows = area.gameObject().addComponent<StickHint>();
    shows.m_Joystick = &stick;
    shows.m_Hint = &hint.gameObject();
    layout.addControl("Stick", hint).sameSize.emplace_back(background.rectTransform());
    layout.addTinted(background.gameObject());
}

}  // namespace

void buildTouchControls(Engine& engine, const LevelUi& ui, CameraRig& rig) {
    const TouchSprites& art = touchSprites(engine);
    // A canvas of its own under the level screen's: the readouts draw over the controls.
    Canvas& canvas = createCanvas(engine, "Touch_Controls");
    canvas.sortOrder = -1;
    RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();
    TouchControlLayout& layout = root.gameObject().addComponent<TouchControlLayout>();

    // The look area: everything right of the stick; buttons above it take their own presses.
    Image& look = createImage(root.gameObject(), "Look_Area", RectSpec{{0.34f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}},
                              UiColor{0, 0, 0, 0});
    FixedTouchField& field = look.gameObject().addComponent<FixedTouchField>();
    rig.m_fixedTouchField = &field;

    buildStick(root.gameObject(), art, layout);

    // Under the right thumb: fire, and the actions in a ring around it.
    GameObject& r = root.gameObject();
    RectTransform& fire = roundControl(r, art, "Button_Fire", kBottomRight, {-150, 160}, kFireSize, "FIRE", kFireFace,
                                       kFireRim);
    fire.gameObject().addComponent<VirtualButtonControl>("Fire1");
    ButtonDrag& drag = fire.gameObject().addComponent<ButtonDrag>();
    drag.m_cameraRig = &rig;
    rig.m_buttonDrag = &drag;
    layout.addControl("Fire", fire);
    layout.addControl("Aim", actionButton(r, art, "Button_Aim", kBottomRight, {-345, 110}, kActionSize, "AIM", {CameraRig::kOnScreenZoomButton}));
    layout.addControl("Cover",
                      actionButton(r, art, "Button_Cover", kBottomRight, {-300, 270}, kActionSize, "COVER", {"TakeCover"}));
    layout.addControl("Jump", actionButton(r, art, "Button_Jump", kBottomRight, {-150, 345}, kActionSize, "JUMP",
                                           {"Jump", "Climb", "Interact"}));
    layout.addControl("Reload",
                      actionButton(r, art, "Button_Reload", kBottomRight, {-505, 90}, kSmallSize, "RELOAD", {"Reload"}));
    layout.addControl("Sprint",
                      actionButton(r, art, "Button_Sprint", kBottomLeft, {380, 110}, kSmallSize, "SPRINT", {"Sprint"}));
    layout.addControl("Switch", actionButton(r, art, "Button_Switch", kTopRightCorner, {-226, -178}, kSmallSize, "SWAP",
                                             {"NextWeapon"}));
    layout.addControl("Shoulder", actionButton(r, art, "Button_Shoulder", kTopRightCorner, {-54, -160}, kSmallSize,
                                               "SIDE", {"Fire4"}));

    // The look speeds: the profile's sliders, the pause dialog's aim slider among them.
    LookSensitivity& speeds = rig.gameObject().addComponent<LookSensitivity>();
    speeds.m_CameraRig = &rig;
    rig.m_lookSensitivity = &speeds;
    if (Slider* aim = ui.aimSensitive) AimSensitivitySlider::bind(*aim);
    // Mouse and gamepad look on a desktop.
    rig.m_desktopLook = &rig.gameObject().addComponent<DesktopLook>();

    buildTouchLayoutEditor(engine, ui, layout);
}

}  // namespace sl
