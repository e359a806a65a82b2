#pragma once
// A memory preference store that records every write, bound as the game's store for one test,
// and an engine with the shipped text assets.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/GameConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sl::testing {

class RecordingStore : public PreferenceStore {
public:
    std::vector<std::string> writes;  // keys in write order

    std::vector<Entry> entries() const override {
        std::vector<Entry> out;
        for (auto& [k, v] : values_) out.push_back({k, v});
        return out;
    }

protected:
    std::optional<PreferenceValue> read(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void write(std::string_view key, const PreferenceValue& value) override {
        writes.emplace_back(key);
        values_[std::string(key)] = value;
    }

private:
    std::map<std::string, PreferenceValue> values_;
};

class ProfileTest : public ::testing::Test {
protected:
    RecordingStore store;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};

    void SetUp() override { Log::resetCounters(); }
};

}  // namespace sl::testing
