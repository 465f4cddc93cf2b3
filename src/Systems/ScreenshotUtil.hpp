#pragma once
// Screenshots for development: a PNG named by the local time in a folder ("Screenshots" in the data folder unless
// told), never over an existing file.

#include <string>

namespace Zintworks::ZintTools {

class ScreenshotUtil {
public:
    // Returns the path written, or empty (the failure is logged).
    static std::string TakeScreenshot(const std::string& directoryPath = {}, const std::string& filename = {});
    // "yyyy-MM-dd-hh-mm-ss.png" (12-hour clock) for 0, else "yyyy-MM-dd-hh-mm-ss_N.png".
    static std::string GetFilename(int tryCount = 0);
};

} // namespace Zintworks::ZintTools
