#pragma once
// Screenshots. A relative path goes into the persistent data folder. Headless nothing is
// drawn, so nothing is written: the call logs that and returns false.
#include <string>

namespace eng {

class ScreenCapture {
public:
    static bool CaptureScreenshot(const std::string& path, int superSize = 1);
};

}  // namespace eng
