#pragma once
// What the tutorial says: its instruction panels and prompts, each in a touch form and a desktop
// form (on a desktop both are shown: the mouse works the on-screen controls like a finger, and the
// keys add their own way).
#include <string>
#include <vector>

namespace sl {

struct TutorialPrompt {
    std::string touch;
    std::string desktop;
    // The text for the device the game is built for.
    std::string forThisDevice() const;
};

struct TutorialPanel {
    std::string title;
    TutorialPrompt words;
};

const std::vector<TutorialPanel>& tutorialPanels();
const TutorialPrompt& dragPrompt();
const TutorialPrompt& killPrompt();

}  // namespace sl
