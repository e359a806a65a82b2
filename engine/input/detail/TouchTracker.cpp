/*
 * Turns finger events into a per-frame touch list. Events change the records, and publish() then
 * copies them into the list readers see, so it must run once per frame after that frame's events.
 * A finger that ends keeps its record for the rest of that frame, so it can be listed one last
 * time, and is dropped at the next publish.
 */
#include "engine/input/detail/TouchTracker.h"

#include <algorithm>

namespace sl::detail {

namespace {
constexpr std::size_t kTypicalFingers = 10;
}

TouchTracker::TouchTracker() {
    records_.reserve(kTypicalFingers);
    published_.reserve(kTypicalFingers);
}

TouchTracker::Record* TouchTracker::find(std::int64_t source) {
    // Ended records are skipped, so a finger that lifts and lands again within one frame gets a
    // second record.
    for (Record& r : records_)
        if (r.source == source && r.endedFrame < 0) return &r;
    return nullptr;
}

const TouchTracker::Record* TouchTracker::find(std::int64_t source) const {
    for (const Record& r : records_)
        if (r.source == source && r.endedFrame < 0) return &r;
    return nullptr;
}

bool TouchTracker::isDown(std::int64_t source) const { return find(source) != nullptr; }

int TouchTracker::lowestFreeId(int frame) const {
    // Fingers that ended but are still listed for this frame keep their ids until they are gone;
    // one that ended in an earlier frame is gone already (its record goes at the next publish).
    for (int id = 0;; ++id) {
        bool used = false;
        // With ids 0 and 2 down the result is 1. An id ended in frame 7 is still taken in frame 7
        // and free in frame 8.
        for (const Record& r : records_)
            used = used || (r.fingerId == id && (r.endedFrame < 0 || r.endedFrame >= frame));
        if (!used) return id;
    }
}

void TouchTracker::begin(std::int64_t source, Vector2 position, bool fromMouse, int frame) {
    if (Record* r = find(source)) {  // a second down without an up: treat it as a move
        r->position = position;
        return;
    }
    Record r;
    r.source = source;
    r.fingerId = lowestFreeId(frame);
    r.position = r.lastPublished = r.start = position;
    r.beganFrame = frame;
    r.fromMouse = fromMouse;
    // Inserting before the first larger id keeps the records, and so the published list, sorted.
    auto at = std::find_if(records_.begin(), records_.end(), [&](const Record& o) { return o.fingerId > r.fingerId; });
    records_.insert(at, r);
}

void TouchTracker::move(std::int64_t source, Vector2 position) {
    if (Record* r = find(source)) r->position = position;
}

void TouchTracker::end(std::int64_t source, Vector2 position, bool canceled, int frame) {
    if (Record* r = find(source)) {
        r->position = position;
        r->endedFrame = frame;
        r->canceled = canceled;
    }
}

void TouchTracker::endAll(bool canceled, int frame) {
    for (Record& r : records_)
        if (r.endedFrame < 0) {
            r.endedFrame = frame;
            r.canceled = canceled;
        }
}

void TouchTracker::publish(int frame) {
    std::erase_if(records_, [&](const Record& r) { return r.endedFrame >= 0 && r.endedFrame < frame; });
    published_.clear();
    for (Record& r : records_) {
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        // Measured from the last published position, so several moves in one frame give one total.
        t.deltaPosition = r.position - r.lastPublished;
        t.startPosition = r.start;
        t.beganThisFrame = r.beganFrame == frame;
        t.fromMouse = r.fromMouse;
        // The end outranks the beginning: a tap within one frame is listed as Ended with
        // beganThisFrame set.
        if (r.endedFrame >= 0)
            t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (t.beganThisFrame)
            t.phase = TouchPhase::Began;
        else
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        r.lastPublished = r.position;
        published_.push_back(t);
    }
}

}  // namespace sl::detail
