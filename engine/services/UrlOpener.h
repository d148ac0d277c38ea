#pragma once
// Opening an address for the player (a store page, a privacy policy) with the system's opener.
// Only http and https addresses are opened, and the address goes to the opener as one argument,
// never through a shell. Headless runs and tests never start a browser: they log the address
// and keep it for reading.
#include <functional>
#include <string>

namespace eng {

class UrlOpener {
public:
    // Returns false (with a log line) for a refused address or when the system could not open it.
    static bool Open(const std::string& url);
    static const std::string& LastOpened();   // the last address accepted
    static int OpenedCount();
    // Replaces the system opener (tests); null puts it back.
    static void SetOpener(std::function<bool(const std::string&)> opener);
    static void Reset();
};

}  // namespace eng
