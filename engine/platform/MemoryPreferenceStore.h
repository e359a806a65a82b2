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

    // While set, every write fails with this reason and changes nothing (tests of a failed save).
    void failWritesWith(std::optional<std::string> reason) { failure_ = std::move(reason); }

protected:
    std::optional<PreferenceValue> read(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
    std::optional<std::string> failure_;
};

}  // namespace sl
