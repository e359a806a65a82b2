/*
 * Plays at the end of each frame: it lifts the finger of an earlier tap, counts down any pause,
 * then lets the screen that is showing choose between the fight, the menu and the story. In a
 * level, the screen and the radar are read into one view, FightPlan turns that into a move, and
 * the hands feed the move to the input. In the menu, a queue of widget paths is worked off one
 * step a frame. Unloading a scene drops the handles, the fight plan and the queue, while the
 * counts of levels played and won carry on.
 */
#include "game/autoplay/AutoplayBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr int kFramesAfterTap = 20;
// Counted in frames, so 28,800 of them are eight minutes only at 60 frames a second; a slower run
// gets longer.
constexpr int kStuckFrames = 60 * 60 * 8;  // eight minutes of one level

const char* const kDifficulty[] = {"?", "easy", "normal", "hard"};

// Zero looks along +z and 90 along +x, the same convention FightPlan uses for its bearings.
float yawOf(const Vector3& f) { return std::atan2(f.x, f.z) * kRadToDeg; }
// Positive looks down: a forward y of -0.5 gives 30 degrees. The clamp keeps a y rounded just past
// 1 from turning asin into NaN.
float pitchOf(const Vector3& f) { return -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg; }

// "PARENT|NAME": the widget named NAME somewhere under PARENT; anything else is a full path.
struct Step {
    std::string parent, name;
};
// "A/B|C" gives parent "A/B" and name "C". Without a bar the parent stays empty, which is how
// inMenu knows a full path.
Step parseStep(const std::string& s) {
    const auto bar = s.find('|');
    if (bar == std::string::npos) return {{}, s};
    return {s.substr(0, bar), s.substr(bar + 1)};
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, AutoplayOptions options) : options_(std::move(options)), screen_(engine), sight_(engine) {
    if (InputSystem* input = engine.system<InputSystem>()) hands_ = std::make_unique<BotHands>(*input);
    else Log::error("autoplay: there is no input system to play through");
    view_.enemies.reserve(64);
    view_.healthBoxes.reserve(64);
    // The callback holds this, so the bot must stay at one address for as long as the plan can
    // call it.
    fight_.seenHeight = [this](Vector2 at) { return enemyInSightAt(at); };
    scratch_.reserve(64);
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::onSceneUnloaded(Engine&) {
    screen_.forget();
    sight_.forget();
    // A new fight: nothing seen, fallen or learnt in the last one holds here.
    auto eyes = std::move(fight_.seenHeight);
    // Resetting the plan would also wipe the sight callback, so it is put back afterwards; without
    // it decide() would take the dots it looks at to be in sight at chest height.
    fight_ = FightPlan{};
    fight_.seenHeight = std::move(eyes);
    soldier_ = nullptr;
    camera_ = nullptr;
    // Negative means the clock has not started; inLevel starts it on the first frame without a
    // dialog.
    levelStartTime_ = -1;
    levelFrames_ = 0;
    levelOver_ = false;
    lastIntent_ = nullptr;
    menuSteps_.clear();
    leavingMenu_ = false;
    waitFrames_ = 30;  // let the new scene settle, as a player waits for it to show
    if (hands_) hands_->letGo();
}

// Needs hands_, which onEndOfFrame has checked. False means that nothing was tapped, so a caller
// can try another widget; true also starts the pause, and the bot looks again on the 21st frame
// after the tap.
bool AutoplayBot::tapIfShowing(const std::string& path) {
    GameObject* w = screen_.showing(path);
    if (!w || !screen_.interactable(*w)) return false;
    hands_->tap(screen_.centreOf(*w));
    Log::debug("autoplay: tap {}", path);
    waitFrames_ = kFramesAfterTap;
    return true;
}

void AutoplayBot::onEndOfFrame(Engine& engine) {
    if (!hands_ || engine.quitRequested()) return;
    // Comes before the countdown, or a tap would stay pressed for the whole pause that follows it.
    hands_->release();
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (screen_.showing("LevelScreen")) {
        inLevel(engine);
    } else if (screen_.showing("StartCanvas")) {
        inMenu(engine);
    } else if (screen_.showing("Story")) {
        // The story before the first level: a player who has read it skips it.
        for (const std::string& path : screen_.showingUnder("Story", "Button_Skip"))
            if (tapIfShowing(path)) break;
    }
}

void AutoplayBot::finishLevel(Engine& engine, bool won) {
    // Stays set until the scene unloads, so a result dialog that shows for many frames counts the
    // level once.
    levelOver_ = true;
    ++played_;
    if (won) ++won_;
    hands_->letGo();
    const float seconds = levelStartTime_ >= 0 ? engine.time().time - levelStartTime_ : 0;
    const std::string map = chosenMap_.empty() ? options_.mapName : chosenMap_;
    Log::info("autoplay: level {} of {} ({} {}, {}): {} in {:.1f} s; resident memory {:.1f} MB", played_, options_.levels,
              map.empty() ? engine.activeSceneName() : map, choosingLevel_ > 0 ? choosingLevel_ : options_.level,
              kDifficulty[std::clamp(options_.difficulty, 0, 3)], stuck_ ? "stuck" : (won ? "won" : "lost"), seconds,
              static_cast<double>(residentMemoryBytes()) / (1024.0 * 1024.0));
    const bool wasStuck = stuck_;
    stuck_ = false;
    // A level opened directly ends the run at once. Otherwise the exit code comes from the last
    // level alone: losing the last of five gives 0, losing a single level gives 1, and being stuck
    // in the last gives 3.
    if (played_ >= options_.levels || !options_.fromMenu) engine.requestQuit(wasStuck ? 3 : (options_.levels == 1 && !won ? 1 : 0));
}

void AutoplayBot::inLevel(Engine& engine) {
    // The dialogs first: they stop the fight.
    if (screen_.showing("DialogCanvas/Dialog_Win")) {
        if (!levelOver_) finishLevel(engine, true);
        // finishLevel may just have asked to quit, and then there is no menu to go back to.
        if (!engine.quitRequested()) tapIfShowing("DialogCanvas/Dialog_Win/Panel/Button_Menu");
        return;
    }
    if (screen_.showing("DialogCanvas/Dialog_End")) {
        // No rewarded ad for the bot: skip the revive offer, then take the result.
        if (tapIfShowing("DialogCanvas/Dialog_End/Revive_Panel/Button_Skip")) return;
        if (screen_.showing("DialogCanvas/Dialog_End/Result_Panel")) {
            if (!levelOver_) finishLevel(engine, false);
            if (!engine.quitRequested()) tapIfShowing("DialogCanvas/Dialog_End/Result_Panel/Button_Menu");
        }
        return;
    }
    if (screen_.showing("DialogCanvas/Dialog_Setting")) {
        // The count stops just past the limit once the level is given up, so the pause dialog
        // opened for that is left by its menu button. Before the limit, a dialog that is open is
        // simply closed and the fight goes on.
        if (levelFrames_ > kStuckFrames) tapIfShowing("DialogCanvas/Dialog_Setting/Panel/Button_Menu");
        else tapIfShowing("DialogCanvas/Dialog_Setting/Panel/Button_Continue");
        return;
    }
    if (levelOver_) return;
    if (levelStartTime_ < 0) levelStartTime_ = engine.time().time;
    // Frames spent in a pause or under a dialog do not reach this line and are not counted.
    if (++levelFrames_ > kStuckFrames) {
        // Eight minutes without an end: give the level up through the pause menu.
        stuck_ = true;
        Log::warn("autoplay: no end after {} frames; leaving the level", levelFrames_);
        finishLevel(engine, false);
        tapIfShowing("LevelScreen/Button_Pause");
        return;
    }

    GameObject* healthButton = screen_.showing("LevelScreen/Button_Health");
    readFight(engine, healthButton);
    const FightMove move = fight_.decide(view_);
    if (levelFrames_ % traceEvery_ == 0)
        Log::trace("autoplay: health {:.0f}/{:.0f}, rounds {} + {}, radar {} with {} enemies, {} kills; {}: yaw {:.1f} at {:.1f} m; "
                   "view yaw {:.1f} pitch {:.1f}, soldier yaw {:.1f}; stick {:.1f},{:.1f} fire {} aim {} look {:.0f},{:.0f}",
                   view_.health, view_.maxHealth, view_.rounds, view_.magazines, view_.radarShowing ? "on" : "off",
                   view_.enemies.size(), view_.kills, move.intent, move.targetYaw, move.targetDistance, view_.viewYaw, view_.viewPitch,
                   view_.soldierYaw, move.pad.move.x, move.pad.move.y, move.pad.fire, move.pad.aim, move.lookPixels.x,
                   move.lookPixels.y);
    // Compares addresses, not text. The pointer is kept past this frame, so an intent has to be a
    // string that outlives the move, as the plan's literals do.
    if (move.intent != lastIntent_) {
        Log::debug("autoplay: {} ({:.0f} m away)", move.intent, move.targetDistance);
        lastIntent_ = move.intent;
    }
    hands_->hold(move.pad);
    hands_->look(move.lookPixels);
    if (move.useHealthBox && healthButton) {
        Log::debug("autoplay: tap LevelScreen/Button_Health");
        // Tapped directly, since tapIfShowing would start a pause and leave the soldier unsteered
        // for its length.
        hands_->tap(screen_.centreOf(*healthButton));
    }
}

void AutoplayBot::readFight(Engine& engine, GameObject* healthButton) {
    // What the player sees of the fight.
    if (!soldier_.get()) soldier_ = engine.findWithTag("Player");
    if (!camera_.get())
        if (Camera* c = Camera::findMain(engine)) camera_ = &c->gameObject();
    view_.time = engine.time().time;
    float value = 0, max = 1;
    // When the bar cannot be read, the last health stays, so the plan does not take the gap for a
    // hit.
    if (screen_.barOf("LevelScreen/Health_Panel/Health", value, max)) {
        view_.health = value;
        view_.maxHealth = max;
    }
    view_.rounds = screen_.numberOf("LevelScreen/Gun_Panel/Ammo", 0);
    view_.magazines = screen_.numberOf("LevelScreen/Gun_Panel/Magazine", 0);
    view_.healthBoxUsable = healthButton && screen_.interactable(*healthButton);
    // The enemy dots alone decide whether the radar counts as showing; the call for the boxes
    // writes the same radius and range again.
    view_.radarShowing = screen_.radarDots("AI", view_.enemies, view_.radarRadius, view_.radarRange);
    screen_.radarDots("HealthBox", view_.healthBoxes, view_.radarRadius, view_.radarRange);
    // FightPlan takes a rise in this count as the fall of the enemy it was fighting.
    view_.kills = screen_.numberOf("LevelScreen/Kill_Panel/Text_Now_AI", view_.kills);
    if (GameObject* s = soldier_.get()) {
        view_.soldierYaw = yawOf(s->transform().forward());
        const Vector3 at = s->transform().position();
        // Ground points are flat: the world's z becomes y here, and enemyInSightAt turns it back.
        view_.soldierAt = {at.x, at.z};
    }
    if (GameObject* c = camera_.get()) {
        view_.viewYaw = yawOf(c->transform().forward());
        view_.viewPitch = pitchOf(c->transform().forward());
        const Vector3 at = c->transform().position();
        view_.viewAt = {at.x, at.z};
        // Measured from the soldier's position, as the heights from enemyInSightAt are, so the
        // plan can subtract one from the other: a camera at 6.7 over a soldier at 5 gives 1.7.
        view_.viewHeight = at.y - (soldier_.get() ? soldier_->transform().position().y : 0.0f);
    }
}

float AutoplayBot::enemyInSightAt(Vector2 groundAt) {
    GameObject* soldier = soldier_.get();
    GameObject* camera = camera_.get();
    if (!soldier || !camera) return -1;
    // Chest high on the ground the soldier stands on, then crouched behind something low, then up
    // on a roof or a platform: where a player's eye would look for the soldier the dot stands for.
    static constexpr float kHeights[] = {1.3f, 0.8f, 2.4f, 3.9f};
    const Vector3 eye = camera->transform().position();
    const float feet = soldier->transform().position().y;
    // The first height that is seen wins, and it is returned relative to the feet: with the feet
    // at 2, the first look goes to 3.3 and returns 1.3. The plan reads -1 as hidden.
    for (float h : kHeights)
        if (sight_.seesSoldierAt(eye, {groundAt.x, feet + h, groundAt.y}, soldier)) return h;
    return -1;
}

// inMenu replaces the steps marked with # by real paths when it reaches them, because the tiles
// can be listed only while their panel is showing.
void AutoplayBot::planShopping() {
    // Guns: each tile, then buy or equip it, then upgrade it; soldiers: each tile, buy or equip.
    menuSteps_ = {"StartCanvas/Top_Bar/Button_Guns", "#guns", "StartCanvas/Top_Bar/Button_Soliders", "#soldiers"};
}

void AutoplayBot::planLevelChoice() {
    menuSteps_ = {"StartCanvas/Top_Bar/Button_Play", "StartCanvas/Panel_Levels|Level_Image_1", "#level",
                  "StartCanvas/Panel_Levels|Button_Easy", "StartCanvas/Panel_Levels|Button_Start"};
    chosenMap_ = "Level-Factory";
    // Matches the easy button in the steps above, so that the log line names what was tapped.
    options_.difficulty = 1;
}

void AutoplayBot::inMenu(Engine&) {
    hands_->letGo();
    if (tapIfShowing("StartCanvas/Panel_Tutorial_Offer/Offer_Box/Button_Offer_Skip")) return;
    if (played_ >= options_.levels || leavingMenu_) return;
    if (menuSteps_.empty()) {
        // Shopping and choosing a level take turns: the first level is chosen at once, and after
        // each finished level the shop comes first.
        if (!shopped_ && played_ > 0) {
            planShopping();
            shopped_ = true;
        } else {
            planLevelChoice();
            shopped_ = false;
        }
    }
    // A copy, as the erase would leave a reference dangling. The step is gone before it is tried,
    // so a widget that is missing or disabled is passed over and cannot hold up the plan.
    const std::string step = menuSteps_.front();
    menuSteps_.erase(menuSteps_.begin());
    if (step == "#guns" || step == "#soldiers") {
        const bool guns = step == "#guns";
        const std::string panel = guns ? "StartCanvas/Panel_Guns" : "StartCanvas/Panel_Soliders";
        std::vector<std::string> expanded;
        for (const std::string& tile : screen_.showingUnder(panel, guns ? "Tile_" : "Tile_Sol_")) {
            expanded.push_back(tile);
            if (guns) {
                // Queued right behind its tile, so the button is looked up after that tile has
                // been tapped.
                expanded.push_back(panel + "|Button_Equip");
                expanded.push_back(panel + "|Button_Upgrade");
            } else {
                expanded.push_back(panel + "|Button_BuyOrEquip_Solider");
            }
        }
        // Goes in front of the remaining plan, so the gun tiles are done before the soldiers
        // button: two tiles make six steps.
        menuSteps_.insert(menuSteps_.begin(), expanded.begin(), expanded.end());
        return;
    }
    if (step == "#level") {
        // The highest level whose tile has no lock on it.
        int best = 0;
        std::string bestPath;
        for (const std::string& tile : screen_.showingUnder("StartCanvas/Panel_Levels", "Level_")) {
            const std::string name = tile.substr(tile.rfind('/') + 1);
            // The number starts at index 6: "Level_12" passes, while "Level_Image_1" fails at the
            // I. This also keeps text without digits away from stoi.
            if (name.size() < 7 || name.find_first_not_of("0123456789", 6) != std::string::npos) continue;
            if (screen_.showing(tile + "/Lock_Image")) continue;
            const int n = std::stoi(name.substr(6));
            if (n > best) {
                best = n;
                bestPath = tile;
            }
        }
        // With no open tile nothing is tapped, and the tile tapped earlier in the plan stands.
        if (best > 0) {
            choosingLevel_ = best;
            tapIfShowing(bestPath);
        }
        return;
    }
    const Step s = parseStep(step);
    bool tapped = false;
    if (s.parent.empty()) {
        tapped = tapIfShowing(s.name);
    } else {
        for (const std::string& path : screen_.showingUnder(s.parent, s.name))
            if (path.substr(path.rfind('/') + 1) == s.name && (tapped = tapIfShowing(path))) break;
    }
    // START loads the level: nothing more to do in the menu until it has gone.
    if (tapped && s.name == "Button_Start") leavingMenu_ = true;
}

}  // namespace sl
