// The game in a browser page: the window's services and the progress store kept in IndexedDB
// on a fresh stage, the caller's set-up of the stage, then one frame per browser frame. The
// browser calls back into the program after main() has returned, so everything the run needs
// lives on the heap for the rest of the page's life.
#pragma once

#include "platform/sdl/run_window.h"

#include <functional>
#include <string>

namespace bh {

class Stage;
struct Services;

// Starts the run and returns at once (the page keeps it going); non-zero when the display or
// the game cannot start. `setup` is kept and called once the window is open.
int runBrowser(const WindowRun& run, const std::string& assetsDir,
               std::function<bool(Stage&, const Services&)> setup);

} // namespace bh
