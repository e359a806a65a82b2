// The link openers: the platform's refuses what is not a web or store link; the null one opens nothing.
#include "engine/core/Log.h"
#include "engine/platform/NullUrlOpener.h"
#include "engine/platform/PlatformUrlOpener.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(PlatformUrlOpener, RefusesAnythingButWebAndStoreLinks) {
    PlatformUrlOpener opener;
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "", "; rm -rf ~"}) {
        Log::resetCounters();
        EXPECT_FALSE(opener.openUrl(link)) << link;
        EXPECT_EQ(Log::errorCount(), 1u) << link;
    }
}

TEST(NullUrlOpener, OpensNothingAndSaysSo) {
    NullUrlOpener opener;
    Log::resetCounters();
    EXPECT_FALSE(opener.openUrl("https://example.org"));
    EXPECT_EQ(Log::warningCount(), 1u);
}

}  // namespace
}  // namespace sl
