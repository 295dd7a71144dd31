// The browser's frame loop. A blocking loop would freeze the page, so each browser frame runs
// one pass of the window's loop: the virtual clock brought up to real time (a stall, such as a
// hidden tab, is not replayed as a burst), the queued input handled, and a picture drawn only
// when something changed. The back gesture and the page's fullscreen button reach the game
// through the exported functions below.
#include "run_browser.h"

#include "browser_services.h"
#include "platform/file_store.h"
#include "platform/stage.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window.h"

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
    std::uint64_t last = 0;

    BrowserRun(const WindowRun& run, const std::string& assetsDir)
        : sound(assetsDir + "/sound", std::cerr), ads(stage.clock(), stage.newOwnerId(), run.adsOn),
          store(run.storeDir.value_or(kBrowserStoreDir), std::cerr, saveOps),
          window(stage, assetsDir, &ads, std::cerr) {}

    bool needsTicks() { return stage.animating() || stage.clock().tickListeners() > 0; }

    void frame() {
        const std::uint64_t now = SDL_GetTicks64();
        const TimeMs elapsed = std::min<TimeMs>(static_cast<TimeMs>(now - last), Window::kMaxJumpMs);
        last = now;
        if (elapsed > 0) {
            const bool ticks = needsTicks();
            const TimeMs next = stage.clock().untilNextTimer();
            const bool due = next >= 0 && elapsed >= next;
            const bool wasDirty = stage.dirty;
            stage.advance(elapsed);
            // Nothing moving and no timer due: the picture cannot have changed.
            if (!ticks && !due) stage.dirty = wasDirty;
        }
        window.pump();
        if (lifecycle.exited()) finish();
    }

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
    r->last = SDL_GetTicks64();
    r->window.drawFrame();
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
