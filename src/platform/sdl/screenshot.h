// Screenshots of a scripted run, drawn by the window's code on the software renderer.
#pragma once

#include <string>

namespace bh {

class Stage;

// Draws the stage into a PNG; false (with a message on stderr) on failure.
bool saveScreenshot(Stage& stage, const std::string& assetsDir, const std::string& file,
                    bool showHotspots);

} // namespace bh
