// The browser's frame loop. A blocking loop would freeze the page, so each browser frame runs
// one pass of the window's own loop (Window::step): the virtual clock brought up to real time
// (a stall, such as a hidden tab, is not replayed as a burst), the queued input handled, and a
// picture drawn only when it changed. The back gesture and the page's fullscreen button reach the
// game through the exported functions below.
#include "run_browser.h"

#include "browser_services.h"
#include "platform/file_store.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window.h"
#include "platform/stage.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace bh {

namespace {

struct BrowserRun {
    Stage stage;
    SdlSound sound;
    WebBrowser browser;
    SdlAds ads;
    SdlLifecycle lifecycle;
    WebSaveOps saveOps;
    FileStore store;
    Window window;

    BrowserRun(const WindowRun& run, const std::string& assetsDir)
        : sound(assetsDir + "/sound", std::cerr), ads(stage.clock(), stage.newOwnerId(), run.adsOn),
          store(run.storeDir.value_or(kBrowserStoreDir), std::cerr, saveOps),
          window(stage, assetsDir, &ads, std::cerr) {}

    bool paused = false;
    int sleptMs = 0; // the sleep chosen when the loop last stopped

    void frame() {
        window.step(sleptMs);
        sleptMs = 0;
        if (window.finished()) return finish();
        // A still screen costs nothing: the loop stops until input arrives (see wake()) or
        // the next timer is due, instead of running a pass for every displayed frame.
        const int sleepMs = window.untilNextPass();
        if (sleepMs >= 0 && sleepMs <= kBusyMs) return;
        emscripten_pause_main_loop();
        paused = true;
        sleptMs = std::max(sleepMs, 0);
        if (sleepMs > 0) emscripten_async_call(timerDue, this, sleepMs);
    }

    void resume() {
        if (!paused) return;
        paused = false;
        emscripten_resume_main_loop();
    }

    static void timerDue(void* run) { static_cast<BrowserRun*>(run)->resume(); }

    // Called by SDL as the page's input arrives, before the game sees it.
    static int wake(void* run, SDL_Event*) {
        static_cast<BrowserRun*>(run)->resume();
        return 1;
    }

    // Sleeps shorter than a couple of displayed frames are not worth stopping the loop for.
    static constexpr int kBusyMs = 40;

    // The close dialog's yes: the page cannot close itself, so the game stops and says so.
    void finish() {
        emscripten_cancel_main_loop();
        sound.stopAll();
        EM_ASM({
            if (Module.bhExited) Module.bhExited();
        });
    }
};

BrowserRun* current = nullptr;

void frameCallback() {
    if (current) current->frame();
}

} // namespace

int runBrowser(const WindowRun& run, const std::string& assetsDir,
               std::function<bool(Stage&, const Services&)> setup) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The page's canvas, sized by its style sheet, is the window.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "brimhollow: cannot start the display (" << SDL_GetError() << ")\n";
        return 1;
    }
    auto* r = new BrowserRun(run, assetsDir); // lives as long as the page
    Services services{&r->sound, &r->store, &r->browser, &r->ads, &r->lifecycle};
    if (!r->window.open(run.window) || !setup(r->stage, services)) {
        r->stage.services() = {};
        return 1;
    }
    current = r;
    // No art cache on disk and no worker thread here: the page has one thread, and the
    // browser keeps its own cache of the downloaded files.
    r->window.begin();
    SDL_AddEventWatch(&BrowserRun::wake, r);
    EM_ASM({
        if (Module.bhStarted) Module.bhStarted();
    });
    // Called at the browser's own frame rate; main() returns and the page runs on.
    emscripten_set_main_loop(frameCallback, 0, false);
    return 0;
}

} // namespace bh

// The phone's back gesture (the page turns it into this call): the same key as Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void bh_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
