#pragma once
#include <string>

namespace sl {

class PreferenceStore;

// Every key of the store as one JSON object: {"key": {"kind": "int", "value": 3}, ...}.
std::string profileAsJson(const PreferenceStore& store);

}  // namespace sl
