// The windowed run: SDL started, the window's services and the progress store in the user's
// data folder put on a fresh stage, the game set up on it by the caller, then the window's loop.
#pragma once

#include "window.h"

#include <functional>
#include <optional>
#include <string>

namespace bh {

class Stage;
struct Services;

struct WindowRun {
    WindowConfig window;
    bool adsOn = true;
    bool keepAspect = false;             // start with the picture scaled uniformly, bands beside it
    std::optional<std::string> storeDir; // else the per-user data folder
    std::string stats;                   // benchmark figures written here at the end ("" = none)
    std::string play; // a driver script played in the window in real time ("" = none)
};

// `setup` puts the game on the stage (false, with its own message, when it cannot); the exit
// status of the run is returned.
int runWindow(const WindowRun& run, const std::string& assetsDir,
              const std::function<bool(Stage&, const Services&)>& setup);

} // namespace bh
