#pragma once
// A preference store held in memory only: the stand-in for tests of modules that read and write
// preferences. Same kind rules as every PreferenceStore; nothing survives the object.
#include "engine/platform/PreferenceStore.h"

#include <functional>
#include <map>

namespace sl {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::vector<Entry> entries() const override;

protected:
    std::optional<PreferenceValue> read(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace sl
