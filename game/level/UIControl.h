#pragma once
// The player's own readouts on the level screen: health, rounds and spare magazines of the gun in
// hand, its picture; and the kill sound.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <memory>

namespace sl {

class AudioClip;
class AudioSource;
class Health;
class Image;
class Slider;
class Text;
class WeaponControl;

class UIControl : public Component {
public:
    Ref<Slider> Health;
    Ref<Text> Ammo;
    Ref<Text> Magazine;
    Ref<AudioSource> AudioSFX;
    Ref<Image> m_Image_Gun_Show;
    std::shared_ptr<const AudioClip> GotKill;

    void SetImage(const UiSprite& picture);
    void GotAKill();

    void onCreate() override;
    void onUpdate() override;

private:
    Ref<sl::Health> Health_Script;
    Ref<WeaponControl> WPC;
    float shownFullHealth_ = -1;
    int shownAmmo_ = -1;
    int shownMagazine_ = -1;
};

}  // namespace sl
