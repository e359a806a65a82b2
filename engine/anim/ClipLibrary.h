#pragma once
// The clips that controllers name, by clip name. Content code fills it at start-up; controllers
// look their clips up in it when they load. Owns shared references to the clips.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class ClipLibrary {
public:
    // Adds a clip, or replaces the one with the same name (with a warning). A malformed clip is
    // refused with an error naming the clip and what is wrong; returns whether it was added.
    bool add(std::shared_ptr<const AnimationClip> clip);
    bool add(AnimationClip clip) { return add(std::make_shared<const AnimationClip>(std::move(clip))); }
    std::shared_ptr<const AnimationClip> find(std::string_view name) const;  // nullptr when unknown
    int size() const { return static_cast<int>(clips_.size()); }
    std::vector<std::string> names() const;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace sl
