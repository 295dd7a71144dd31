// The game's SVG art as textures of one renderer, rasterised at the pixel size it is shown and
// kept for later frames; also the soft halos glows are drawn with.
//
// The rasteriser is SDL2_image's (nanosvg). It draws paths, basic shapes, transforms, opacity,
// dashes and linear and radial gradients. It does not draw <text>, <use>, clip paths or
// filters, and gradient coordinates must be percentages or gradientUnits="userSpaceOnUse"
// (plain fractions render flat). Art whose own aspect differs from the rectangle it is shown
// in is stretched to the rectangle.
#pragma once

#include "platform/clip.h"
#include "raster_store.h"
#include "texture_lru.h"

#include <SDL.h>

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bh {

class ArtCache {
  public:
    // Textures are kept for this many screens of the output's pixels (8 MiB at 1280x810)
    // besides what the frame being drawn uses: the screen before the one shown, so going back
    // costs nothing. The views a tap away are made ahead on disk, not as textures, and a
    // picture comes back from there in a few milliseconds, so holding more only costs memory.
    static constexpr int kScreensKept = 2;

    // Art this large (in pixels) is only rasterised by the worker. A frame that must be drawn
    // before it is there (the first picture, a window that lost its own) shows it meanwhile
    // from a quarter-size raster.
    static constexpr long kStandInPixels = 256 * 256;
    // Making art on the main thread in one frame (rasterising, reading rasters back from disk,
    // halos, text) stops at this much; what is still missing is left to the worker and to the
    // frames after, so arriving at a view full of new art never makes one frame long.
    static constexpr double kFrameRasterMs = 8;

    // `budgetBytes` 0: the budget follows the output (see fitBudget); otherwise it is fixed.
    ArtCache(SDL_Renderer* renderer, std::string artDir, std::ostream& log,
             std::size_t budgetBytes = 0);
    ~ArtCache();

    // Keeps rasters in `cacheDir` between runs and makes them ahead in a worker thread, which
    // pushes `wakeEvent` when one is ready. Without this call everything is made when drawn.
    void useBackground(const std::string& cacheDir, Uint32 wakeEvent);
    bool inBackground() const { return worker_ != nullptr; }
    // Art a coming picture is likely to need: made in the background if it is not yet on disk.
    void prefetch(const std::string& file, int w, int h);

    // `file` (a path under the art folder) as a w x h texture, or null when the file is
    // missing or cannot be read as SVG; each such file is reported once.
    const CachedTexture* art(const std::string& file, int w, int h);
    // A halo for art shown at w x h: its outline's coverage blurred, strengthened and tinted
    // with the glow colour. The texture reaches padX/padY pixels past the art on each side.
    const CachedTexture* halo(const std::string& file, int w, int h, const Glow& g);

    // Whether art() / halo() would give the finished picture (or the placeholder of art that
    // cannot be drawn) without making anything. If not, it is made now when the frame's budget
    // allows and the picture is small, else asked of the worker; false while it is still to
    // come. Without the background everything is made at once, so always true.
    bool ready(const std::string& file, int w, int h);
    bool haloReady(const std::string& file, int w, int h, const Glow& g);
    // The frame's budget for making things on the main thread, shared with the text.
    bool budgetSpent() const { return frameRasterMs_ >= kFrameRasterMs; }
    void spend(double ms) { frameRasterMs_ += ms; }

    // The output the coming frames are drawn on, in pixels: sets the budget when it follows it.
    void fitBudget(int outW, int outH);
    void beginFrame() {
        standInShown_ = false;
        frameRasterMs_ = 0;
    }
    void endFrame() { textures_.endFrame(); }
    // The last frame showed a stand-in: a raster arriving from the worker is worth a redraw.
    bool standInShown() const { return standInShown_; }
    void clear() { textures_.clear(); } // after the renderer lost its textures
    std::size_t textureBytes() const { return textures_.bytes(); }

  private:
    const std::string* source(const std::string& file);            // file text, null if unusable
    SDL_Surface* rasterise(const std::string& file, int w, int h); // exactly w x h, RGBA32
    const CachedTexture* upload(const std::string& key, SDL_Surface* s, int w, int h);
    // The raster kept on disk straight into a texture, band by band; null when it is not there.
    const CachedTexture* uploadFromDisk(const std::string& key, const std::string& text, int w,
                                        int h);
    const CachedTexture* standIn(const std::string& file, const std::string& text, int w, int h);
    static std::string artKey(const std::string& file, int w, int h);
    static std::string haloKey(const std::string& file, int w, int h, const Glow& g);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::ostream& log_;
    std::map<std::string, std::optional<std::string>> sources_; // nullopt: reported broken
    bool fixedBudget_;
    bool bandUploads_ = false; // the renderer takes RGBA32 textures as they are
    TextureLru textures_;
    RasterDisk disk_;
    bool standInShown_ = false;
    double frameRasterMs_ = 0;             // main-thread rasterising in this frame so far
    std::unique_ptr<RasterWorker> worker_; // declared last: stopped before the rest goes
};

// Exactly w x h, RGBA32, from SVG text; null when it cannot be read. Safe on any thread.
SDL_Surface* rasteriseSvg(const std::string& text, int w, int h);

// The blur behind halos, exposed for tests: a box blur of an alpha plane, run `passes` times
// across and down (radius in pixels; 0 leaves that axis alone).
void boxBlurAlpha(std::uint8_t* alpha, int w, int h, int radiusX, int radiusY, int passes);

} // namespace bh
