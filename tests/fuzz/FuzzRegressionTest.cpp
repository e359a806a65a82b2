// Every input the fuzz targets were seeded with or have found, replayed through the targets: a
// reader that crashes, hangs or breaks a promise on one of them fails here (the run aborts naming
// the input traced last).
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kSource = STORMLINE_SOURCE_DIR;

// The folders whose files feed `target`: its seeds, its found inputs, and for the data files the
// game ships, the shipped files themselves.
std::vector<fs::path> inputFolders(const std::string& target) {
    std::vector<fs::path> folders = {kSource / "fuzz" / "corpus" / target, kSource / "tests" / "fuzz" / "found" / target};
    if (target == "animator_controller") folders.push_back(kSource / "assets" / "animators");
    if (target == "map_layout") folders.push_back(kSource / "assets" / "maps");
    return folders;
}

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegression, EveryTargetSurvivesItsSeedsAndFoundInputs) {
    sl::fuzz::prepareProcess();
    for (const sl::fuzz::Target& target : sl::fuzz::allTargets()) {
        int replayed = 0;
        for (const fs::path& folder : inputFolders(target.name)) {
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (!entry.is_regular_file()) continue;
                std::fprintf(stderr, "replaying %s\n", entry.path().c_str());
                const auto bytes = readBytes(entry.path());
                target.run(bytes.data(), bytes.size());
                ++replayed;
            }
        }
        EXPECT_GT(replayed, 0) << target.name << " has no seed inputs in fuzz/corpus/" << target.name;
    }
}

TEST(FuzzRegression, EveryTargetTakesEmptyAndTinyInputs) {
    sl::fuzz::prepareProcess();
    const std::uint8_t bytes[] = {0, 0xff, '{', '|', ',', '\n', 'R', 'I', 'F', 'F'};
    for (const sl::fuzz::Target& target : sl::fuzz::allTargets())
        for (std::size_t n = 0; n <= sizeof(bytes); ++n) target.run(bytes, n);
}

}  // namespace
