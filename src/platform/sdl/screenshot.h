// Screenshots of a scripted run, drawn by the window's code on the software renderer.
#pragma once

#include <string>

namespace bh {

class Stage;

// Draws the stage into a PNG of `w` x `h` pixels, fitted as the stage's screen service says (as
// a window of that size would show it); false (with a message on stderr) on failure.
bool saveScreenshot(Stage& stage, const std::string& assetsDir, const std::string& file,
                    bool showHotspots, int w = 1280, int h = 810);

} // namespace bh
