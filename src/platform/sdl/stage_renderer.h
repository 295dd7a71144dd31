// Draws the display list onto an SDL renderer, the 1280x810 canvas stretched over an output of
// any pixel size: the window draws straight into its back buffer, screenshots onto a
// canvas-sized surface. Both share this code so a screenshot shows what the window shows.
#pragma once

#include "art_cache.h"
#include "platform/canvas_fit.h"
#include "text_cache.h"

#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace bh {

class Stage;
class SdlAds;

struct Overlay {
    bool hotspots = false;     // outline every object that takes taps, with its name
    Rect banner;               // the advertising banner's box, empty for none
    bool interstitial = false; // the full-screen advertising card is up
    bool keepAspect = false;   // scale the canvas uniformly, bands beside or above it
    std::string bandArt;       // tiled over the bands, one tile per kBandTile; "" for black
};

class StageRenderer {
  public:
    static constexpr double kBandTileW = 160, kBandTileH = 96; // canvas units per band tile

    StageRenderer(SDL_Renderer* renderer, const std::string& assetsDir, std::ostream& log);

    // Clears to black and draws the stage, then the overlays, into the current target of
    // outW x outH pixels. Art is rasterised at the pixels it covers, never above canvas size.
    void draw(Stage& stage, const Overlay& overlay, int outW = 1280, int outH = 810);
    // The same, but only once every picture and text of the stage is made: until then it makes
    // what the frame's budget allows (the worker makes the rest), draws nothing and returns
    // false, so the frame on screen stays until the new one can be shown whole. Draws at once
    // when the art cache has no background to wait for.
    bool drawWhenReady(Stage& stage, const Overlay& overlay, int outW, int outH);
    // A fingerprint of everything draw() would put on the output: two equal fingerprints are
    // the same picture, so the frame need not be drawn again.
    std::uint64_t fingerprint(Stage& stage, const Overlay& overlay, int outW, int outH) const;
    // Asks for the art of every other frame of the shown timelines (the screens and views one
    // tap away first; then what is placed but not shown, like a panel waiting to slide in; then
    // animations and objects' states) and of what those frames place, at the size it would be
    // drawn, to be made in the background. Cheap when nothing changed since the last call.
    void prefetchAhead(Stage& stage, int outW, int outH);
    // The renderer lost its textures (a device reset): start the caches over.
    void dropTextures();

    ArtCache& art() { return art_; }

  private:
    struct Xf {
        double sx = 1, sy = 1, tx = 0, ty = 0;
    };
    struct Hotspot {
        Rect bounds;
        std::string name;
    };
    void copyTexture(const CachedTexture& t, const SDL_Rect& dst, int flip, double alpha);
    void prefetchTimelines(const Clip& c, const Xf& parent, std::uint64_t& print);
    void prefetchFrame(const ClassDef& def, int frame, const Xf& xf, int depth);
    void drawClip(Stage& stage, const Clip& c, const Xf& parent, double parentAlpha, bool scaling);
    void drawHalos(Stage& stage, const Clip& c, const Xf& xf, const Glow& g, double alpha,
                   bool scaling);
    void drawArt(const Clip& c, const Xf& xf, double alpha, bool scaling);
    void drawText(const Clip& c, const Xf& xf, double alpha);
    void drawPlaceholder(const SDL_Rect& r);
    void drawBands(const CanvasFit& fit, const std::string& art);
    SDL_Point bandTile(const CanvasFit& fit) const; // a band tile's size in pixels
    bool drawOrWait(Stage& stage, const Overlay& overlay, int outW, int outH, bool mayWait);
    void setOutput(int outW, int outH, bool keepAspect);
    void outlineSpot(const Rect& bounds, double strength);
    void drawSpotMark(const Rect& bounds, double strength);
    void drawHotspots();
    void drawBanner(const Rect& r);
    void drawInterstitial();
    void label(const std::string& s, int px, bool bold, unsigned color, double cx, double top,
               TextAlign align);

    SDL_Renderer* r_;
    ArtCache art_;
    TextCache text_;
    std::vector<Hotspot> hotspots_;
    bool collectHotspots_ = false;
    int outW_ = 1280, outH_ = 810;
    std::uint64_t aheadPrint_ = 0; // the timelines and frames the last prefetch looked at
    enum class Ahead { Print, Views, Placed, Others }; // what a walk of prefetchTimelines does
    Ahead ahead_ = Ahead::Print;
    const LayoutLibrary* lib_ = nullptr;
    double rasterKx_ = 1, rasterKy_ = 1; // output pixels to raster pixels (1 up to canvas size)
    CanvasFit fit_;                      // where the canvas sits on the output
    bool keepAspect_ = false;            // as the last draw() was told
    bool preparing_ = false;             // the walk only makes what the frame needs
    bool waiting_ = false;               // that walk found something not made yet
};

} // namespace bh
