// Screenshots of a scripted run: the window's drawing code on SDL's software renderer, onto a
// surface of the canvas's size or of a given screen's. No display is needed (no video subsystem is
// started at all), and the same stage gives the same bytes every time.
#include "screenshot.h"

#include "platform/headless.h"
#include "platform/stage.h"
#include "sdl_services.h"
#include "stage_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iostream>

namespace bh {

namespace {

// The banner as the window would show it, so a screenshot also shows what it covers.
Rect bannerOf(const Ads* ads) {
    if (!ads || !ads->bannerShown()) return {};
    if (auto* s = dynamic_cast<const SdlAds*>(ads)) return s->bannerRect();
    if (auto* h = dynamic_cast<const HeadlessAds*>(ads); h && !h->enabled) return {};
    return {(kCanvasW - 320) / 2.0, kCanvasH - 50.0, 320, 50};
}

} // namespace

bool saveScreenshot(Stage& stage, const std::string& assetsDir, const std::string& file,
                    bool showHotspots, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "brimhollow: screenshot: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        std::cerr << "brimhollow: screenshot: " << SDL_GetError() << "\n";
        SDL_FreeSurface(surface);
        return false;
    }
    {
        StageRenderer drawer(r, assetsDir, std::cerr);
        Overlay o;
        o.hotspots = showHotspots;
        o.banner = bannerOf(stage.services().ads);
        if (auto* s = dynamic_cast<const SdlAds*>(stage.services().ads))
            o.interstitial = s->showing();
        if (const Screen* s = stage.services().screen) {
            o.keepAspect = s->keepAspect();
            o.bandArt = s->bandArt();
        }
        drawer.draw(stage, o, surface->w, surface->h);
        SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) std::cerr << "brimhollow: cannot write " << file << " (" << IMG_GetError() << ")\n";
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace bh
