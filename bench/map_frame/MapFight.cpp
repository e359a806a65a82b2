#include "MapFight.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"
#include "engine/app/AppWindow.h"
#include "engine/render/Render.h"
#include "engine/render/Camera.h"
#include "game/camera/CamLight.h"
#include "game/camera/CameraRig.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"

namespace sl {
namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

const char* sourceName(Navigation::BakeSource s) {
    switch (s) {
        case Navigation::BakeSource::None: return "none";
        case Navigation::BakeSource::Built: return "built";
        case Navigation::BakeSource::MemoryCache: return "memory cache";
        case Navigation::BakeSource::DiskCache: return "disk cache";
    }
    return "?";
}

constexpr int kEnemies = 10;
constexpr int kWaitFrames = 1200;  // the banners take a few seconds before the player comes in

}  // namespace

void MapFight::open() {
    loadStart_ = std::chrono::steady_clock::now();
    if (!engine().loadScene(map)) stop("the scene '" + map + "' is not registered");
}

void MapFight::stop(const std::string& why) {
    failure = why;
    phase_ = Phase::Done;
    engine().requestQuit(1);
}

// The first update of a scene comes in the frame after the one that asked for it: the scene was
// built and its navigation baked at the end of that frame.
void MapFight::onUpdate() {
    Navigation* nav = engine().system<Navigation>();
    switch (phase_) {
        case Phase::Open:
            open();
            phase_ = Phase::Opened;
            return;
        case Phase::Opened:
            loadMs = msSince(loadStart_);
            if (nav) bakeMs = nav->lastBakeMilliseconds(), bakeSource = sourceName(nav->lastBakeSource());
            // Again, as a second start of the game finds it: the mesh from the disk cache.
            if (nav) nav->clearMemoryCache();
            open();
            phase_ = Phase::Reopened;
            return;
        case Phase::Reopened:
            cachedLoadMs = msSince(loadStart_);
            if (nav) cachedBakeMs = nav->lastBakeMilliseconds(), cachedBakeSource = sourceName(nav->lastBakeSource());
            phase_ = Phase::WaitForPlayer;
            return;
        case Phase::WaitForPlayer: {
            GameManager* level = GameManager::Instance.get();
            GameObject* player = level ? level->m_targetPlayer.get() : nullptr;
            if (player && player->activeSelf()) {
                if (!setUpFight()) return;
                phase_ = Phase::Fight;
                last_ = std::chrono::steady_clock::now();
            } else if (++waited_ > kWaitFrames) {
                stop("the player never came in");
            }
            return;
        }
        case Phase::Fight:
            keepFighting();
            return;
        case Phase::Done:
            return;
    }
}

// Ten enemies (the wave's and more from the pool) on the navigation mesh 10 to 24 m in front of the
// player, who cannot die (the frame stays a fight) and holds the trigger of the rifle.
bool MapFight::setUpFight() {
    GameManager& level = *GameManager::Instance;
    GameObject& player = *level.m_targetPlayer;
    player.getComponent<Health>()->Invincible = true;
    engine().time().targetFrameRate = 0;  // the profile caps the game at 60: measure the cost, not the cap
    engine().findAllWithTag("AI", fighters_);
    while (static_cast<int>(fighters_.size()) < kEnemies && ObjectPolling::SharedInstance) {
        GameObject* extra = ObjectPolling::SharedInstance->GetPooledObject("AI");
        if (!extra) break;
        extra->setActive(true);
        fighters_.push_back(extra);
    }
    if (fighters_.size() > static_cast<std::size_t>(kEnemies)) fighters_.resize(kEnemies);
    enemies = static_cast<int>(fighters_.size());
    const Navigation* nav = engine().system<Navigation>();
    const Transform& me = player.transform();
    for (int i = 0; i < enemies; ++i) {
        const float across = (static_cast<float>(i % 5) - 2.0f) * 3.5f;
        const float ahead = 10.0f + 7.0f * static_cast<float>(i / 5) + static_cast<float>(i % 2) * 2.0f;
        Vector3 at = me.position() + me.forward() * ahead + me.right() * across;
        NavPosition onMesh;
        if (nav && nav->nearestPosition(at, 6.0f, kAllAreas, onMesh)) at = onMesh.position;
        fighters_[static_cast<std::size_t>(i)]->transform().setPosition(at);
        if (Health* h = fighters_[static_cast<std::size_t>(i)]->getComponent<Health>()) h->health = 1e6f;
    }
    if (WeaponControl* guns = player.getComponent<WeaponControl>();
        guns && guns->CurrentGun && guns->CurrentGun->weaponType == WeaponType::Pistol)
        guns->SwitchWeapon(1);
    if (view == View::Above) lookFromAbove();
    return true;
}

// A camera of its own high over the map (the rig's camera is placed by the rig and its helpers).
void MapFight::lookFromAbove() {
    if (CameraRig* rig = GameManager::Instance->m_CameraRig.get()) rig->setEnabled(false);
    Camera* playerCamera = Camera::findMain(engine());
    if (!playerCamera) return;
    playerCamera->isMain = false;
    GameObject& overview = engine().createObject("Overview Camera");
    Camera& camera = overview.addComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = playerCamera->fieldOfView;
    overview.transform().setPosition({0, 40, -52});
    overview.transform().lookAt({0, 0, 3});
    // Far enough to see the whole map, every lamp lit: the fog starts beyond it.
    if (CamLight* switcher = playerCamera->gameObject().getComponent<CamLight>()) switcher->setEnabled(false);
    if (RenderSystem* r = engine().system<RenderSystem>()) {
        Palette p = r->palette();
        p.fogStart = 120;
        p.fogEnd = 320;
        r->setPalette(p);
    }
}

void MapFight::keepFighting() {
    GameObject& player = *GameManager::Instance->m_targetPlayer;
    WeaponControl* guns = player.getComponent<WeaponControl>();
    if (guns) {
        guns->Func_Reset_Ammor();
        if (Animator* a = guns->anim.get()) {
            a->setBool("Aim", true);
            a->setBool("Fire", true);
        }
    }
    ++fought_;
    if (fought_ > warmup) {
        millis.push_back(msSince(last_));
        if (const RenderSystem* r = engine().system<RenderSystem>()) {
            const FrameStats& f = r->lastFrame();
            drawCalls.push_back(f.drawCalls);
            triangles.push_back(f.triangles);
            visible.push_back(f.visibleRenderers);
            batches.push_back(f.staticBatches);
            particles.push_back(f.particles);
            uiQuads.push_back(f.uiQuads);
        }
    }
    last_ = std::chrono::steady_clock::now();
    if (fought_ < warmup + frames) return;
    phase_ = Phase::Done;
    if (screenshot.empty()) {
        engine().requestQuit(0);
    } else {
        Engine* e = &engine();
        requestScreenshot(screenshot, [e](bool, const std::string&) { e->requestQuit(0); });
    }
}

}  // namespace sl
