#include "game/level/UIControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"

namespace sl {

void UIControl::onCreate() {
    Health_Script = getComponent<sl::Health>();
    WPC = getComponent<WeaponControl>();
}

void UIControl::onUpdate() {
    if (sl::Health* h = Health_Script.get()) {
        if (Slider* s = Health.get()) {
            // The bar spans the character's full health, which differs by soldier.
            if (h->maxHealth() != shownFullHealth_) {
                shownFullHealth_ = h->maxHealth();
                s->setRange(0, shownFullHealth_);
            }
            s->setValueWithoutNotify(h->health);
        }
    }
    WeaponControl* guns = WPC.get();
    WeaponInfo* gun = guns ? guns->CurrentGun.get() : nullptr;
    if (!gun) return;
    // Texts change only when the numbers do: no string is built in a frame that shows nothing new.
    if (gun->AmmoLeft != shownAmmo_) {
        shownAmmo_ = gun->AmmoLeft;
        if (Text* t = Ammo.get()) t->text = std::to_string(shownAmmo_);
    }
    if (gun->megazine != shownMagazine_) {
        shownMagazine_ = gun->megazine;
        if (Text* t = Magazine.get()) t->text = std::to_string(shownMagazine_);
    }
}

void UIControl::SetImage(const UiSprite& picture) {
    if (Image* image = m_Image_Gun_Show.get()) image->sprite = picture;
}

void UIControl::GotAKill() {
    if (AudioSource* source = AudioSFX.get(); source && GotKill) source->playOneShot(GotKill);
}

}  // namespace sl
