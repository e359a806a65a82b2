#pragma once
// The opener of a build or a run with no link handler: every link is refused, with a log line
// naming it.
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace sl {

class NullUrlOpener : public UrlOpener {
public:
    bool openUrl(const std::string& url) override {
        Log::warn("link '{}': there is no link handler; it is not opened", url);
        return false;
    }
};

}  // namespace sl
