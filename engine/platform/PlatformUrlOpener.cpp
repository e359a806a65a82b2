#include "engine/platform/PlatformUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace sl {
namespace {

// Web links and the two phone stores' own links; files and other schemes are never opened.
bool isStoreOrWebLink(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://", "itms-apps://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

bool PlatformUrlOpener::openUrl(const std::string& url) {
    if (!isStoreOrWebLink(url)) {
        Log::error("link '{}': only web and app-store links are opened", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("link '{}': the platform could not open it: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sl
