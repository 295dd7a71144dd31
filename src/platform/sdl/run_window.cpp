// Start-up of the windowed game: the window's services, the progress store in the user's data
// folder, the caller's set-up of the stage (the same as a headless run's), and the loop.
#include "run_window.h"

#include "heap_policy.h"
#include "platform/file_store.h"
#include "platform/headless.h"
#include "platform/run_stats.h"
#include "platform/stage.h"
#include "raster_store.h"
#include "sdl_services.h"
#include "window.h"
#include "window_play.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <tuple>

namespace bh {

namespace {

// --store-dir, else the per-user folder SDL names for this game; empty when there is none.
std::string storeDirFor(const WindowRun& run) {
    if (run.storeDir) return *run.storeDir;
    std::string dir;
    if (char* p = SDL_GetPrefPath("Brimhollow", "brimhollow")) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

// Phones and tablets have no windows to speak of: the game takes the whole screen there.
bool fullscreenByDefault() {
    const std::string p = SDL_GetPlatform();
    return p == "Android" || p == "iOS";
}

} // namespace

int runWindow(const WindowRun& run, const std::string& assetsDir,
              const std::function<bool(Stage&, const Services&)>& setup) {
    keepHeapFromHoarding();
    // The back key reaches the game as a key (its close dialog), not as the system's "leave".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "brimhollow: cannot start the display (" << SDL_GetError() << ")\n";
        return 1;
    }
    int rc = 1;
    {
        Stage stage;
        SdlSound sound(assetsDir + "/sound", std::cerr);
        SdlBrowser browser(std::cerr);
        SdlAds ads(stage.clock(), stage.newOwnerId(), run.adsOn);
        SdlLifecycle lifecycle;
        std::unique_ptr<Store> store;
        if (std::string dir = storeDirFor(run); !dir.empty()) {
            store = std::make_unique<FileStore>(dir, std::cerr);
        } else {
            std::cerr << "brimhollow: no folder for saved progress (" << SDL_GetError()
                      << "); progress lasts this run only\n";
            store = std::make_unique<MemoryStore>();
        }
        Screen screen;
        screen.setKeepAspect(run.keepAspect);
        Services services{&sound, store.get(), &browser, &ads, &lifecycle, &screen};

        WindowConfig cfg = run.window;
        cfg.fullscreen = cfg.fullscreen || fullscreenByDefault();
        if (!cfg.fullscreen) std::tie(cfg.width, cfg.height) = fitToDisplay(cfg.width, cfg.height);
        Window window(stage, assetsDir, &ads, std::cerr);
        RunStats stats(run.stats);
        WindowPlay play(stage, std::cerr);
        window.setStats(&stats);
        if (!run.play.empty() && play.load(run.play)) window.setPlay(&play);
        if (window.open(cfg) && setup(stage, services)) {
            window.useArtCache(RasterDisk::defaultDir());
            rc = window.run();
        }
        stats.write();
        sound.stopAll();
        stage.services() = {};
    }
    SDL_Quit();
    return rc;
}

} // namespace bh
