#pragma once
// The platform's URL opener: hands the link to the system's handler directly (on Linux the desktop's
// link handler, on phones the app store), never through a shell, so a link cannot run commands.
#include "engine/platform/UrlOpener.h"

namespace sl {

class PlatformUrlOpener : public UrlOpener {
public:
    // Only web (http, https) and app-store (market, itms-apps) links are passed on; anything else
    // is refused and logged.
    bool openUrl(const std::string& url) override;
};

}  // namespace sl
