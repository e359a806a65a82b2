/*
 * Holds the tutorial's wording and picks the form that suits the build. The panel list and the two
 * prompts are function-local statics, made at the first call and handed out by const reference, so
 * callers may keep the references.
 */
#include "content/levels/TutorialTexts.h"

namespace sl {

// The choice is made when the game is compiled. A touch build returns one form; other builds join
// both with a line break, so the text area needs room for the longer result.
std::string TutorialPrompt::forThisDevice() const {
#if defined(__ANDROID__) || defined(STORMLINE_TOUCH_ONLY)
    return touch;
#else
    return touch + "\n" + desktop;
#endif
}

// The list order is the reading order: the last panel sends the player to the gate.
const std::vector<TutorialPanel>& tutorialPanels() {
    static const std::vector<TutorialPanel> kPanels = {
        {"MOVE",
         {"Touch: push the stick at the bottom left to walk.\nHold SPRINT to run.",
          "Keys: the arrow keys walk, left Shift runs, Space jumps."}},
        {"LOOK AND AIM",
         {"Touch: drag on the right half of the screen to turn the view.\nAim by turning the view onto a target.",
          "Mouse: drag with the left button on the right half; hold the right button to zoom."}},
        {"FIGHT",
         {"Touch: FIRE shoots, RELOAD fills the gun, the gun button switches guns,\nCOVER takes cover "
          "behind a wall.\nPress NEXT, then walk to the glowing marker at the gate.",
          "Keys: Ctrl or A fires, R reloads, Q switches guns, C takes cover."}},
    };
    return kPanels;
}

const TutorialPrompt& dragPrompt() {
    static const TutorialPrompt kDrag{"An enemy is in the yard. Drag on the right half of the screen to turn the view onto him.",
                                      "Mouse: drag with the left button on the right half."};
    return kDrag;
}

const TutorialPrompt& killPrompt() {
    static const TutorialPrompt kKill{"Kill him! Press FIRE while he is in your sights.", "Keys: Ctrl or A fires."};
    return kKill;
}

}  // namespace sl
