// Unit tests never need a display or a sound card: SDL gets its dummy drivers unless the
// caller chose others (the window tests pick theirs themselves).
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
