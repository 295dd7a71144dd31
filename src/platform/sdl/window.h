// The game's window: turns SDL input into stage input, keeps the virtual clock in step with
// real time, and draws only when something changed, so a still screen costs next to nothing.
// This is the only place that reads wall time.
#pragma once

#include "canvas_map.h"
#include "platform/clock.h"
#include "stage_renderer.h"

#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

namespace bh {

class Stage;
class SdlAds;
class RunStats;
class WindowPlay;

struct WindowConfig {
    int width = kCanvasW, height = kCanvasH; // window size at start, in window units
    bool fullscreen = false;                 // desktop-sized full screen
    bool showHotspots = false;               // start with the hotspot overlay on (F1 toggles)
    std::string title = "Brimhollow";
};

// The largest size of the same shape as `w` x `h` that fits in `maxW` x `maxH`; the size itself
// when it fits already. The picture is stretched to the window, so the shape is kept.
std::pair<int, int> fitWithin(int w, int h, int maxW, int maxH);
// `w` x `h` made to fit the usable area of the first display (less its panels and docks), so an
// oversized request never makes a window nobody can see, nor its huge canvas. Unchanged when the
// display cannot say its size.
std::pair<int, int> fitToDisplay(int w, int h);

class Window {
  public:
    // A stall longer than this (a debugger, a suspended laptop) is not replayed as a burst.
    static constexpr TimeMs kMaxJumpMs = 250;
    // A new picture whose art is still being made waits, the last frame staying on screen, at
    // most this long; then it is drawn with quick stand-ins for what is missing. Only a worker
    // that has stopped should get this far: drawing the stand-ins is itself a long frame (each
    // rasterised here, then stretched when drawn), so on a busy machine a wait of a quarter of a
    // second is better than that.
    static constexpr TimeMs kMaxHoldMs = 1000;

    // `ads` may be null (no stand-in to draw or to close).
    Window(Stage& stage, const std::string& assetsDir, SdlAds* ads, std::ostream& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and its renderer; false (said on log) on failure.
    bool open(const WindowConfig& config);
    // Runs until the lifecycle has exited. Returns the process exit code.
    int run();
    // The same loop for a host that calls it once per displayed frame (a browser page, which
    // must never block): begin() draws the first picture, each step() brings the clock up to
    // real time, handles the queued input and draws when the picture changed. It never waits.
    // `sleptMs` is how long the host chose to sleep before it (see untilNextPass): that much
    // real time is replayed in full, as after the window's own wait.
    void begin();
    void step(TimeMs sleptMs = 0);
    bool finished() const { return exited(); }
    // How long the loop may sleep from now before its next pass: 0 while something moves or
    // waits to be drawn, the time to the next timer, or -1 when only input can change anything.
    int untilNextPass() const { return waitTimeout(SDL_GetTicks64()); }

    // One SDL event, as the loop handles it (tests feed events through here too).
    void handle(const SDL_Event& e);
    // Handles every queued event and draws if anything changed; never waits.
    void pump();
    // Draws the stage unless the picture would be the one already shown.
    void drawFrame();

    // Window units to canvas units at the window's current size and fit.
    Point toCanvas(double x, double y) const;
    // A finger's position (0..1 of the window on each axis) to canvas units.
    Point touchToCanvas(double nx, double ny) const;
    SDL_Window* sdlWindow() const { return window_; }
    bool hotspots() const { return hotspots_; }
    bool active() const { return active_; }
    bool handCursor() const { return handShown_; }
    // Benchmark figures to keep, and a script to play in real time; either may be null.
    void setStats(RunStats* stats) { stats_ = stats; }
    void setPlay(WindowPlay* play) { play_ = play; }
    // Keeps rasterised art in `dir` between runs and makes coming art in a worker thread.
    void useArtCache(const std::string& dir);
    std::uint64_t frames() const { return frames_; }

  private:
    bool exited() const;
    bool keepAspect() const; // the screen service asks for uniform scaling
    bool needsTicks() const;
    int waitTimeout(std::uint64_t now) const;
    void catchUp(TimeMs elapsed);
    // One pass of the loop after its wait: `waited` is the event the wait returned, if any;
    // at most `maxElapsed` of real time is replayed, and no frame follows the last one sooner
    // than `minFrameGap`.
    void pass(const SDL_Event* waited, TimeMs maxElapsed, TimeMs minFrameGap);
    void down(Point p);
    void up(Point p);
    void move(Point p);
    void back();
    void setActive(bool on);
    void quit();
    void updateCursor();

    Stage& stage_;
    std::string assetsDir_;
    SdlAds* ads_;
    std::ostream& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<StageRenderer> drawer_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool hotspots_ = false;
    bool active_ = true;
    bool swallowUp_ = false; // the down went to an ad, so its up must not reach the game
    bool pointerInside_ = false;
    SDL_FingerID finger_ = -1; // the one finger followed; others are ignored
    bool fingerDown_ = false;
    bool background_ = false; // the app is in the background: nothing may be drawn
    bool quit_ = false;
    std::uint64_t lastDraw_ = 0;  // SDL ticks when the last frame began
    std::uint64_t lastPass_ = 0;  // SDL ticks of the last pass of the loop
    std::uint64_t lastPrint_ = 0; // fingerprint of the picture on screen
    bool mustDraw_ = true;        // the window lost or resized its picture: draw whatever it is
    bool owed_ = false;           // a picture waited for its art, or stand-ins were shown
    std::uint64_t heldSince_ = 0; // SDL ticks when the owed picture first waited, 0 for none
    std::uint64_t frames_ = 0;
    RunStats* stats_ = nullptr;
    WindowPlay* play_ = nullptr;
    Uint32 wakeEvent_ = 0;   // pushed by the raster worker
    TimeMs playDueMs_ = -1;  // until the played script's next command, -1 for none
    double workStartMs_ = 0; // when the current frame's work began, for the stats
};

} // namespace bh
