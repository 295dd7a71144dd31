// Text fields are drawn with SDL2_ttf in DejaVu Sans, never as SVG text. Each distinct string,
// pixel size, weight and alignment is rendered once, in white, and tinted when drawn.
#pragma once

#include "texture_lru.h"

#include <SDL.h>

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace bh {

enum class TextAlign { Left, Center, Right };

class TextCache {
  public:
    static constexpr std::size_t kBudgetBytes = 32u << 20;

    // Folders searched in order for DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    TextCache(SDL_Renderer* renderer, std::vector<std::string> fontDirs, std::ostream& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The game's own fonts folder first (a phone has no system DejaVu), then where Debian,
    // Fedora and Arch put the package. A fontconfig lookup would add little beyond these.
    static std::vector<std::string> defaultFontDirs(const std::string& assetsDir);

    // White text of `px` pixels; lines split at '\n' and aligned among themselves. Null for
    // empty text or when no font could be found (said once).
    const CachedTexture* text(const std::string& s, int px, bool bold, TextAlign align);
    // Whether text() has that texture already (or nothing to make), so it would cost nothing.
    bool has(const std::string& s, int px, bool bold, TextAlign align) const;
    bool hasFont();

    void endFrame() { textures_.endFrame(); }
    void clear() { textures_.clear(); }

  private:
    void findFonts();
    TTF_Font* font(int px, bool bold);
    static std::string keyOf(const std::string& s, int px, bool bold, TextAlign align);

    SDL_Renderer* renderer_;
    std::vector<std::string> dirs_;
    std::ostream& log_;
    bool ttf_ = false;
    bool searched_ = false;
    bool warned_ = false;
    std::string regular_, bold_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    TextureLru textures_{kBudgetBytes};
};

} // namespace bh
