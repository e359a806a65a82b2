/*
 * A routine started on the first frame types the story, blinks the cursor, shows the loading image
 * and then requests the map from the loading screen. The skip control stops that routine and jumps
 * to the same last step, loadSelectedMap, where loadRequested_ lets only the first request
 * through.
 */
#include "game/level/TypeWriterScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/level/SceneLoadingMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"

#include <algorithm>

namespace sl {
namespace {

// Length of the UTF-8 character that starts with byte `lead` (a stray byte counts as one).
std::size_t characterLength(unsigned char lead) {
    // The tests go from the highest lead byte down, so each needs only a lower bound: 0xE2 fails
    // the first, passes the second and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TypeWriterScript::onFirstFrame() {
    if (!m_Text_Writer)
        Log::error("story '{}': m_Text_Writer is not set; the story is not shown", gameObject().name());
    typing_ = startRoutine(PlayText());
}

Routine TypeWriterScript::PlayText() {
    for (std::size_t i = 0; i < m_writerText.size();) {
        // A text that ends inside a character must not push i past its end: a 3-byte lead with 2
        // bytes left gives n = 2.
        const std::size_t n = std::min(characterLength(static_cast<unsigned char>(m_writerText[i])),
                                       m_writerText.size() - i);
        if (Text* out = m_Text_Writer.get()) out->text.append(m_writerText, i, n);
        i += n;
        // The wait is twice the current frame's time, so typing speed follows the frame rate: a
        // frame of 0.02 seconds gives a wait of 0.04.
        co_await WaitSeconds{2.0f * engine().time().deltaTime};
    }

    // The blinking cursor: ten changes half a second apart; the tenth takes the cursor away.
    for (float w = 0; w < kCursorSeconds;) {
        if (Text* out = m_Text_Writer.get()) {
            std::string& s = out->text;
            if (!s.empty() && s.back() == '_')
                std::erase(s, '_');
            else
                s += '_';
        }
        // Steps of 0.5 are exact in a float, so w reaches 5.0 after exactly ten passes.
        w += kCursorStepSeconds;
        co_await WaitSeconds{kCursorStepSeconds};
    }

    if (Transform* loadingImage = transform().findChild("Loading_Image"))
        loadingImage->gameObject().setActive(true);
    else
        Log::warn("story '{}': no child 'Loading_Image' to show while the map loads", gameObject().name());
    loadSelectedMap();
}

void TypeWriterScript::Event_TurnOffWriter() {
    stopRoutine(typing_);
    typing_ = 0;
    loadSelectedMap();
}

void TypeWriterScript::loadSelectedMap() {
    // The skip control stays on screen while the map loads; a second press must not start over.
    if (loadRequested_) return;
    // Set before the checks below, so a request that ends on a missing loading screen is not
    // repeated either.
    loadRequested_ = true;
    SceneLoadingMng* loading = getComponent<SceneLoadingMng>();
    if (!loading) {
        Log::error("story '{}': no SceneLoadingMng on the same object; the map cannot be loaded", gameObject().name());
        return;
    }
    GameSetting* profile = GameSetting::Instance.get();
    std::string map = profile ? profile->m_Name_Level_Select : std::string();
    if (map.empty()) {
        const GameCatalog& catalog = GameCatalog::of(engine());
        map = catalog.maps.empty() ? std::string() : catalog.maps.front().name;
        Log::error("story '{}': no map is selected in the profile; loading '{}'", gameObject().name(), map);
        if (map.empty()) return;
    }
    loading->Func_Change_Scene(map);
}

}  // namespace sl
