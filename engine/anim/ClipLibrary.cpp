/*
 * Holds the clips in a list searched from the front by name. Because add refuses empty or
 * malformed clips and overwrites an entry whose name is already there, names stay unique and keep
 * the order in which they first came.
 */
#include "engine/anim/ClipLibrary.h"

#include "engine/core/Log.h"

namespace sl {

bool ClipLibrary::add(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::error("clip library: refused an empty clip");
        return false;
    }
    if (std::string why = clip->problem(); !why.empty()) {
        Log::error("clip '{}': {}; not added", clip->name, why);
        return false;
    }
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            Log::warn("clip '{}': added twice; the later one replaces the earlier", clip->name);
            // Only this slot changes; whoever already holds the earlier clip's shared pointer
            // keeps that clip.
            existing = std::move(clip);
            return true;
        }
    }
    clips_.push_back(std::move(clip));
    return true;
}

std::shared_ptr<const AnimationClip> ClipLibrary::find(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& c : clips_) out.push_back(c->name);
    return out;
}

}  // namespace sl
