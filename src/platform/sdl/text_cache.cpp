// Font lookup and text rendering. Blended (anti-aliased) rendering is deterministic for a
// given font file, so text does not break screenshot comparisons.
#include "text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace bh {

namespace {
// Upper limit on the rendered size. text() and keyOf() both clamp to it, so requests for 500 and
// 900 px share one 400 px texture.
constexpr int kMaxPx = 400;
constexpr std::size_t kMaxFonts = 24;

// The error_code overload makes a missing or unreadable folder count as "no file" instead of
// throwing.
bool isFile(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::vector<std::string> fontDirs, std::ostream& log)
    : renderer_(renderer), dirs_(std::move(fontDirs)), log_(log) {
    if (TTF_Init() == 0)
        ttf_ = true;
    else
        log_ << "brimhollow: text cannot be drawn (" << TTF_GetError() << ")\n";
}

// Textures go first, so the renderer must outlive this object. Fonts have to be closed before
// TTF_Quit, which is called only to balance a TTF_Init that succeeded.
TextCache::~TextCache() {
    textures_.clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

std::vector<std::string> TextCache::defaultFontDirs(const std::string& assetsDir) {
    return {assetsDir + "/fonts",      "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
            "/usr/share/fonts/TTF",    "/usr/local/share/fonts"};
}

// Runs once; later calls keep the first result, even a failed one. Each weight takes the first
// folder that has it, so the two may come from different folders.
void TextCache::findFonts() {
    if (searched_) return;
    searched_ = true;
    for (auto& d : dirs_) {
        if (regular_.empty() && isFile(d + "/DejaVuSans.ttf")) regular_ = d + "/DejaVuSans.ttf";
        if (bold_.empty() && isFile(d + "/DejaVuSans-Bold.ttf")) bold_ = d + "/DejaVuSans-Bold.ttf";
    }
    // One weight stands in for the other, so afterwards both paths are set or both are empty, and
    // testing regular_ alone is enough.
    if (regular_.empty()) regular_ = bold_;
    if (bold_.empty()) bold_ = regular_;
    if (regular_.empty() && !warned_) {
        warned_ = true;
        log_ << "brimhollow: DejaVu Sans not found (looked for DejaVuSans.ttf in";
        for (auto& d : dirs_)
            log_ << " " << d;
        log_ << "); text fields are not drawn. Install fonts-dejavu-core.\n";
    }
}

bool TextCache::hasFont() {
    findFonts();
    return ttf_ && !regular_.empty();
}

// Expects findFonts() to have run, as text() ensures through hasFont(). A failed open is stored as
// null, so it is neither retried nor logged again while the entry lasts.
TTF_Font* TextCache::font(int px, bool bold) {
    auto key = std::make_pair(bold, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Clearing here also frees textures that earlier text() calls returned, so don't hold such a
    // pointer across another call.
    if (fonts_.size() >= kMaxFonts) {
        // Sizes come and go with scale animations; start over rather than keep them all.
        textures_.clear();
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    const std::string& path = bold ? bold_ : regular_;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) log_ << "brimhollow: " << path << ": " << TTF_GetError() << "\n";
    fonts_[key] = f;
    return f;
}

// Bold, centred "Hi" at 500 px gives "400b1|Hi". The string comes last, so a '|' inside it cannot
// blur the fields before it.
std::string TextCache::keyOf(const std::string& s, int px, bool bold, TextAlign align) {
    return std::to_string(std::min(px, kMaxPx)) + (bold ? "b" : "r") +
           std::to_string(static_cast<int>(align)) + "|" + s;
}

// Before the first font search this doesn't assume failure, and a remembered failure counts as
// present.
bool TextCache::has(const std::string& s, int px, bool bold, TextAlign align) const {
    return s.empty() || px <= 0 || !ttf_ || (searched_ && regular_.empty()) ||
           textures_.contains(keyOf(s, px, bold, align));
}

const CachedTexture* TextCache::text(const std::string& s, int px, bool bold, TextAlign align) {
    if (s.empty() || px <= 0 || !hasFont()) return nullptr;
    px = std::min(px, kMaxPx);
    const std::string key = keyOf(s, px, bold, align);
    if (const CachedTexture* c = textures_.find(key)) return c->tex ? c : nullptr;
    CachedTexture t;
    if (TTF_Font* f = font(px, bold)) {
        // Alignment is state on the shared font, so it is set before every render.
        TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), {255, 255, 255, 255}, 0);
        if (surf) {
            t.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            t.w = surf->w;
            t.h = surf->h;
            SDL_FreeSurface(surf);
            if (t.tex) {
                SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
            }
        }
    }
    // Failures are stored too, with a null texture. Storing comes after font(), which may empty
    // the cache.
    const CachedTexture& stored = textures_.put(key, t);
    return stored.tex ? &stored : nullptr;
}

} // namespace bh
