#include "app/ProfileDump.h"

#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace sl {

std::string profileAsJson(const PreferenceStore& store) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const PreferenceEntry& e : store.entries()) {
        nlohmann::ordered_json item;
        item["kind"] = std::string(preferenceKindName(e.value.kind));
        switch (e.value.kind) {
            case PreferenceKind::Int: item["value"] = e.value.intValue; break;
            case PreferenceKind::Float: item["value"] = e.value.floatValue; break;
            case PreferenceKind::String: item["value"] = e.value.stringValue; break;
        }
        out[e.key] = std::move(item);
    }
    // Stored strings are not guaranteed to be UTF-8: replace what is not, rather than fail.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sl
