// Start-up of the windowed game: the same stage set-up as a headless run, with the window's
// services, the progress store in the user's data folder, and the window's loop.
#include "platform/app.h"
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

namespace bh {

namespace {

// --store-dir, else the per-user folder SDL names for this game; empty when there is none.
std::string storeDirFor(const Options& o) {
    if (o.storeDir) return *o.storeDir;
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

int runWindow(const Options& o, const std::string& assetsDir, const Settings& settings) {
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
        SdlAds ads(stage.clock(), stage.newOwnerId(), !o.noAds);
        SdlLifecycle lifecycle;
        std::unique_ptr<Store> store;
        if (std::string dir = storeDirFor(o); !dir.empty()) {
            store = std::make_unique<FileStore>(dir, std::cerr);
        } else {
            std::cerr << "brimhollow: no folder for saved progress (" << SDL_GetError()
                      << "); progress lasts this run only\n";
            store = std::make_unique<MemoryStore>();
        }
        Services services{&sound, store.get(), &browser, &ads, &lifecycle};

        WindowConfig cfg;
        cfg.width = o.windowW;
        cfg.height = o.windowH;
        cfg.fullscreen = o.fullscreen || fullscreenByDefault();
        cfg.showHotspots = o.showHotspots;
        Window window(stage, assetsDir, &ads, std::cerr);
        RunStats stats(o.stats);
        WindowPlay play(stage, std::cerr);
        window.setStats(&stats);
        if (!o.play.empty() && play.load(o.play)) window.setPlay(&play);
        if (window.open(cfg) && setupStage(stage, services, o, assetsDir, settings)) {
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
