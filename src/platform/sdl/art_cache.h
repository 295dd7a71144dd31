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
#include "texture_lru.h"

#include <SDL.h>

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace bh {

class ArtCache {
  public:
    static constexpr std::size_t kBudgetBytes = 160u << 20;

    ArtCache(SDL_Renderer* renderer, std::string artDir, std::ostream& log,
             std::size_t budgetBytes = kBudgetBytes);

    // `file` (a path under the art folder) as a w x h texture, or null when the file is
    // missing or cannot be read as SVG; each such file is reported once.
    SDL_Texture* art(const std::string& file, int w, int h);
    // A halo for art shown at w x h: its outline's coverage blurred, strengthened and tinted
    // with the glow colour. The texture reaches padX/padY pixels past the art on each side.
    const CachedTexture* halo(const std::string& file, int w, int h, const Glow& g);

    void endFrame() { textures_.endFrame(); }
    void clear() { textures_.clear(); } // after the renderer lost its textures
    std::size_t textureBytes() const { return textures_.bytes(); }

  private:
    const std::string* source(const std::string& file);            // file text, null if unusable
    SDL_Surface* rasterise(const std::string& file, int w, int h); // exactly w x h, RGBA32

    SDL_Renderer* renderer_;
    std::string dir_;
    std::ostream& log_;
    std::map<std::string, std::optional<std::string>> sources_; // nullopt: reported broken
    TextureLru textures_;
};

// The blur behind halos, exposed for tests: a box blur of an alpha plane, run `passes` times
// across and down (radius in pixels; 0 leaves that axis alone).
void boxBlurAlpha(std::uint8_t* alpha, int w, int h, int radiusX, int radiusY, int passes);

} // namespace bh
