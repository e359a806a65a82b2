#pragma once
// Opening a web or store link with the platform's own handler (the browser or the app store).
// The application registers one as an engine service (engine.service<UrlOpener>()): the
// PlatformUrlOpener in the game, a recording one in tests; NullUrlOpener opens nothing.
#include <string>

namespace sl {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the platform accepted the link.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace sl
