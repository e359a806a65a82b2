// The UI's fonts are looked for in the game's assets first, then at the system's path.
#include "UiTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace sl {
namespace {

TEST(FontSearch, AFontInTheAssetsIsUsedBeforeTheSystemOne) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stormline-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fonts");
    const UiOptions defaults;
    std::filesystem::copy_file(defaults.regularFont, dir / "fonts" / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    UiOptions options;
    options.regularFont = "/nonexistent/DejaVuSans.ttf";  // the system has none
    options.assetDirs = {dir / "missing", dir};
    Log::resetCounters();
    {
        testing::UiRig rig(options);
        EXPECT_TRUE(rig.ui.fontLoaded(FontStyle::Regular));
        EXPECT_TRUE(rig.ui.fontLoaded(FontStyle::Bold)) << "no bold face in the assets: the system's";
    }
    EXPECT_EQ(Log::errorCount(), 0u);
    std::filesystem::remove_all(dir);
}

// A font that cannot be read, or is not a font, is reported once per style and its text is not
// drawn; the other style still loads and measures text.
TEST(FontSearch, AnUnreadableOrBrokenFontIsReportedAndTheOtherStyleServes) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stormline-badfont-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.ttf") << "this is not a TrueType font";
    for (const std::filesystem::path& bad : {dir / "broken.ttf", dir / "missing.ttf", dir}) {
        UiOptions options;
        options.regularFont = bad;
        options.assetDirs = {};
        Log::resetCounters();
        testing::UiRig rig(options);
        EXPECT_FALSE(rig.ui.fontLoaded(FontStyle::Regular)) << bad;
        EXPECT_TRUE(rig.ui.fontLoaded(FontStyle::Bold)) << bad;
        EXPECT_EQ(Log::errorCount(), 1u) << bad;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl
