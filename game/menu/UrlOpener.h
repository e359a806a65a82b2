#pragma once
// Opening a web or store link with the platform's own handler (the browser or the app store).
// The menu looks the opener up as an engine service (engine.service<UrlOpener>()), so tests put a
// recording one in its place; without a service it uses PlatformUrlOpener.
#include <string>

namespace sl {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the platform accepted the link.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace sl
