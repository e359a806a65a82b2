#pragma once
// The story scene shown before the very first level: the story text appears letter by letter, a
// cursor blinks for five seconds, then the selected map loads through the loading screen on the
// same object. The skip control loads the map at once.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>

namespace sl {

class Text;

class TypeWriterScript : public Component {
public:
    // The story to type; set in the scene. UTF-8: a letter is typed whole, never half a character.
    std::string m_writerText;
    // Where the typed text appears; set in the scene, normally empty at the start.
    Ref<Text> m_Text_Writer;

    static constexpr float kCursorStepSeconds = 0.5f;
    static constexpr float kCursorSeconds = 5.0f;

    void onFirstFrame() override;
    // The skip control: stops the typing and loads the selected map.
    void Event_TurnOffWriter();

private:
    Routine PlayText();
    void loadSelectedMap();

    RoutineId typing_ = 0;
    bool loadRequested_ = false;
};

}  // namespace sl
