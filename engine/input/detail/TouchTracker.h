#pragma once
// Keeps the fingers that are down, gives each a small id (the lowest free), and publishes the
// frame's touch list with phases and deltas. Fed by the input system at its input stage.
#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace sl::detail {

class TouchTracker {
public:
    TouchTracker();
    // `source` tells fingers apart (the platform's finger id, or a key of the mouse emulation).
    void begin(std::int64_t source, Vector2 position, bool fromMouse, int frame);
    void move(std::int64_t source, Vector2 position);
    void end(std::int64_t source, Vector2 position, bool canceled, int frame);
    void endAll(bool canceled, int frame);
    bool isDown(std::int64_t source) const;

    // Drops the fingers that ended before `frame` and builds the list for `frame`.
    void publish(int frame);
    const std::vector<Touch>& touches() const { return published_; }

private:
    struct Record {
        std::int64_t source = 0;
        int fingerId = 0;
        Vector2 position, lastPublished, start;
        int beganFrame = 0;
        int endedFrame = -1;  // -1 while down
        bool canceled = false;
        bool fromMouse = false;
    };
    Record* find(std::int64_t source);
    const Record* find(std::int64_t source) const;
    int lowestFreeId(int frame) const;

    std::vector<Record> records_;  // sorted by finger id
    std::vector<Touch> published_;
};

}  // namespace sl::detail
