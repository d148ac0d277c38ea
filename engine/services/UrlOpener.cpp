#include "engine/services/UrlOpener.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/WebRequest.h"

namespace eng {
namespace {

struct OpenerState {
    std::function<bool(const std::string&)> custom;
    std::string last;
    int count = 0;
};

OpenerState& State() {
    static OpenerState s;
    return s;
}

bool SystemOpen(const std::string& url) {
    // A browser only for a player at a window; tests and headless runs keep to the log.
    if (std::getenv("CLOWNHOUSE_TEST") || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("Opening address (no window, not handed to the system): {}", url);
        return true;
    }
    // SDL hands the address to the desktop's opener as one argument (no shell).
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Cannot open address {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!WebRequest::IsWebAddress(url)) {
        Log::Error("Refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    OpenerState& s = State();
    bool ok = s.custom ? s.custom(url) : SystemOpen(url);
    if (ok) {
        s.last = url;
        ++s.count;
    }
    return ok;
}

const std::string& UrlOpener::LastOpened() { return State().last; }
int UrlOpener::OpenedCount() { return State().count; }
void UrlOpener::SetOpener(std::function<bool(const std::string&)> opener) { State().custom = std::move(opener); }
void UrlOpener::Reset() { State() = OpenerState{}; }

}  // namespace eng
