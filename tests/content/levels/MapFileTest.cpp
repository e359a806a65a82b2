// Map files: the real ones read without a problem; a damaged one is reported by file and entry,
// and the damaged entry is left out.
#include "content/levels/LevelMaps.h"
#include "content/levels/MapKit.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sl;

namespace {

// The asset root comes from the build's STORMLINE_SOURCE_DIR, not from the directory the test is
// started in.
TextAssets gameAssets() { return TextAssets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}}; }

// Both texts must occur in the same problem, not in two different ones. An empty text is found in
// every string, so passing "" for one of them checks the other alone.
bool mentions(const MapLayout& m, const std::string& a, const std::string& b) {
    for (const std::string& p : m.problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MapFile, EveryMapOfTheGameReadsWithoutAProblem) {
    TextAssets assets = gameAssets();
    for (const char* file : {"maps/factory.json", "maps/factory_2.json", "maps/desert.json"}) {
        SCOPED_TRACE(file);
        // The error count is global, so it is cleared for each map; otherwise one bad map would
        // fail those after it too.
        Log::resetCounters();
        const MapLayout m = loadMapLayout(assets, file, "Map");
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(m.problems.empty()) << m.problems.front();
        EXPECT_EQ(Log::errorCount(), 0u);
        // At least as many spawn points as the pool has soldiers (more than the largest wave),
        // some of them perches where a soldier holds his position.
        EXPECT_GE(m.spawns.size(), 12u);
        int perches = 0;
        for (const MapSpawn& s : m.spawns) perches += s.attackOnPosition ? 1 : 0;
        EXPECT_GE(perches, 2);
        EXPECT_GE(m.starts.size(), 3u);
        EXPECT_FALSE(m.lamps.empty());
        EXPECT_FALSE(m.slides.empty());
        EXPECT_FALSE(m.ladders.empty());
    }
}

TEST(MapFile, ADamagedFileNamesTheFileAndTheEntryAndLeavesTheEntryOut) {
    struct Case {
        const char* what;
        const char* json;
        const char* entry;
        const char* says;
    };
    // Entries are counted from 1 in the reports, so the spaceship is "props 2". The container case
    // depends on the turn: its spawn point is 2 m from the centre along x, while 1.7 m is already
    // outside an unturned container. The wall reaches from z -0.5 to 0.5, so the start at z 0.2 is
    // inside it and the one at z -5 is clear.
    const Case cases[] = {
        {"a block without its size", R"({"blocks": [{"centre": [0, 1, 0]}], "starts": [[0, 0, -5]]})", "blocks 1", "'size' is missing"},
        {"a prop without its place", R"({"props": [{"kind": "crate"}, {"kind": "barrel"}], "starts": [[0, 0, -5]]})", "props 1", "'at' is missing"},
        {"an unknown prop", R"({"props": [{"kind": "crate", "at": [9, 0, 9]}, {"kind": "spaceship", "at": [0, 0, 0]}], "starts": [[0, 0, -5]]})",
         "props 2", "unknown prop 'spaceship'"},
        {"a spawn point inside a container",
         R"({"props": [{"kind": "container", "at": [10, 0, 10], "yaw": 90}], "spawns": [{"position": [8, 0, 10.5]}], "starts": [[0, 0, -5]]})",
         "spawns 1", "inside prop 1 ('container')"},
        {"a start point inside a wall",
         R"({"blocks": [{"centre": [0, 2, 0], "size": [20, 4, 1], "swatch": "brick"}], "starts": [[3, 0, 0.2], [0, 0, -5]]})",
         "starts 1", "inside block 1"},
        {"an unknown surface", R"({"blocks": [{"centre": [0, 1, 0], "size": [1, 1, 1], "surface": "cheese"}], "starts": [[0, 0, -5]]})",
         "blocks 1", "unknown surface 'cheese'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapLayout m = parseMapLayout(c.json, "maps/broken.json", "Broken");
        ASSERT_FALSE(m.problems.empty());
        EXPECT_TRUE(mentions(m, "maps/broken.json", c.entry)) << m.problems.front();
        EXPECT_TRUE(mentions(m, c.entry, c.says)) << m.problems.front();
    }
    // What is left out, and what stays.
    const MapLayout prop = parseMapLayout(cases[2].json, "maps/broken.json", "Broken");
    ASSERT_EQ(prop.props.size(), 1u);
    EXPECT_EQ(prop.props[0].kind, "crate");
    EXPECT_TRUE(parseMapLayout(cases[3].json, "maps/broken.json", "Broken").spawns.empty());
    const MapLayout start = parseMapLayout(cases[4].json, "maps/broken.json", "Broken");
    ASSERT_EQ(start.starts.size(), 1u);
    EXPECT_FLOAT_EQ(start.starts[0].z, -5.0f);
}

// The counterpart of the damaged cases: points 1.7 m to either side of a container, 2.6 m up on
// its top or on a platform's, and 3 m beside the platform must all be kept.
TEST(MapFile, APointBesideAWallOrOnTopOfItIsNotInsideIt) {
    const MapLayout m = parseMapLayout(
        R"({"props": [{"kind": "container", "at": [0, 0, 0]}, {"kind": "platform", "at": [10, 0, 0]}],
            "spawns": [{"position": [1.7, 0, 0]}, {"position": [0, 2.6, 0]}, {"position": [10, 2.6, 0]}, {"position": [13, 0, 0]}],
            "starts": [[-1.7, 0, 0]]})",
        "maps/near.json", "Near");
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    EXPECT_EQ(m.spawns.size(), 4u);
    EXPECT_EQ(m.starts.size(), 1u);
}

TEST(MapFile, NotJsonOrNoStartPointGivesAnEmptyYardWithAStartAtTheCentre) {
    // Three different failures: text that does not parse, valid JSON that is not an object, and an
    // object without any start point.
    for (const char* text : {"{ not json", "[1, 2]", "{}"}) {
        SCOPED_TRACE(text);
        const MapLayout m = parseMapLayout(text, "maps/bad.json", "Bad");
        EXPECT_TRUE(mentions(m, "maps/bad.json", ""));
        // A player needs somewhere to stand even on a bad map, so one start is supplied. Only its
        // presence is checked here, not its position.
        ASSERT_EQ(m.starts.size(), 1u);
        EXPECT_TRUE(m.blocks.empty() && m.props.empty() && m.spawns.empty());
    }
}
