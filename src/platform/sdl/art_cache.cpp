// SVG rasterising and halos. Everything here is deterministic: the same art at the same size
// gives the same pixels, which keeps screenshots byte-identical between runs.
#include "art_cache.h"

#include "platform/canvas_fit.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace bh {

namespace {

// 8 MiB, checked in source(); a file of exactly this size still passes.
constexpr std::uintmax_t kMaxSvgBytes = 8u << 20;
// Counts the padded halo, not the art: 2000 x 2000 with its padding is the largest square that
// passes.
constexpr long kMaxHaloPixels = 4'000'000;

// Passing 0 for w or h lets that side follow from the art's aspect, which rasteriseSvg() uses for
// its second try. The caller owns the surface, which is null on failure.
SDL_Surface* loadSized(const std::string& text, int w, int h) {
    // The stream reads straight from `text` without copying it, so it is closed before returning.
    // Text that came through source() is at most 8 MiB, so its size fits an int.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // The pixel code here takes byte 3 of each pixel as alpha, which RGBA32 guarantees on either
    // byte order. A failed conversion leaves s null, and the first surface is freed either way.
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    return s;
}

void blurLine(std::uint8_t* p, int n, int stride, int r, std::vector<std::uint8_t>& tmp) {
    // The sum needs the old values after p has been overwritten, hence the copy. The caller passes
    // the same buffer for each line to avoid allocating again.
    tmp.resize(n);
    for (int i = 0; i < n; ++i)
        tmp[i] = p[i * stride];
    const int win = 2 * r + 1;
    int sum = 0;
    for (int j = 0; j <= r && j < n; ++j)
        sum += tmp[j];
    for (int i = 0; i < n; ++i) {
        // Adding win / 2 rounds to the nearest value instead of down.
        p[i * stride] = static_cast<std::uint8_t>((sum + win / 2) / win);
        if (i + r + 1 < n) sum += tmp[i + r + 1];
        if (i - r >= 0) sum -= tmp[i - r];
    }
}

bool rowsOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Looked at once per raster: a picture with no transparency needs no blending when drawn.
bool fullyOpaque(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    // Rows are checked one at a time because pitch may be larger than w * 4, and the padding bytes
    // are not pixels.
    for (int y = 0; y < s->h && opaque; ++y)
        opaque = rowsOpaque(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                            std::size_t(s->w));
    SDL_UnlockSurface(s);
    return opaque;
}

// Tells whether uploadFromDisk() can hand rows to a texture without converting them. A null
// renderer or a failed query answers false, which selects the route through a surface.
bool takesRgba32(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return true;
    return false;
}

// A Glow reduced to the numbers the pixels depend on. haloKey() and halo() both go through
// haloShape(), so the key and the picture cannot disagree.
struct HaloShape {
    int rx, ry, passes;
    double strength;
};
HaloShape haloShape(const Glow& g) {
    // The radius is half the blur, limited to 128: a blur of 8 gives 4, and 256 or more gives 128.
    // The limits also bound the padding and the work in halo(), and keep the strength from going
    // negative.
    return {std::clamp(static_cast<int>(std::lround(g.blurX / 2)), 0, 128),
            std::clamp(static_cast<int>(std::lround(g.blurY / 2)), 0, 128),
            std::clamp(g.quality, 1, 3), std::clamp(g.strength, 0.0, 255.0)};
}

double msSince(Uint64 t0) {
    return double(SDL_GetPerformanceCounter() - t0) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
}

} // namespace

// Works in place on a tightly packed plane of w * h bytes. A row has stride 1 and a column stride
// w. Repeating the box blur brings it closer to a Gaussian, and each pass spreads coverage by one
// more radius.
void boxBlurAlpha(std::uint8_t* alpha, int w, int h, int radiusX, int radiusY, int passes) {
    std::vector<std::uint8_t> tmp;
    for (int pass = 0; pass < passes; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < h; ++y)
                blurLine(alpha + y * w, w, 1, radiusX, tmp);
        if (radiusY > 0)
            for (int x = 0; x < w; ++x)
                blurLine(alpha + x, h, w, radiusY, tmp);
    }
}

ArtCache::ArtCache(SDL_Renderer* renderer, std::string artDir, std::ostream& log,
                   std::size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(artDir)), log_(log), fixedBudget_(budgetBytes != 0),
      bandUploads_(takesRgba32(renderer)),
      textures_(budgetBytes ? budgetBytes : std::size_t(kScreensKept) * kCanvasW * kCanvasH * 4) {}

void ArtCache::fitBudget(int outW, int outH) {
    // An output without area, or a budget fixed in the constructor, leaves the current budget
    // alone.
    if (fixedBudget_ || outW <= 0 || outH <= 0) return;
    textures_.setBudget(std::size_t(kScreensKept) * std::size_t(outW) * std::size_t(outH) * 4);
}

// The pointer leads into sources_. Map nodes stay put when other files are added, so it holds
// until rasterise() resets this entry. Failures are stored as well, so a bad file is read and
// logged once.
const std::string* ArtCache::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it != sources_.end()) return it->second ? &*it->second : nullptr;
    std::string path = dir_ + "/" + file;
    std::ifstream in(path, std::ios::binary);
    std::optional<std::string> text;
    if (!in) {
        log_ << "brimhollow: art missing: " << path << " (drawn as a magenta box)\n";
    } else {
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        if (s.size() > kMaxSvgBytes)
            log_ << "brimhollow: art too large: " << path << " (drawn as a magenta box)\n";
        else if (s.find("<svg") == std::string::npos)
            log_ << "brimhollow: art is not SVG: " << path << " (drawn as a magenta box)\n";
        else
            text = std::move(s);
    }
    auto& slot = sources_[file];
    slot = std::move(text);
    return slot ? &*slot : nullptr;
}

SDL_Surface* rasteriseSvg(const std::string& text, int w, int h) {
    SDL_Surface* s = loadSized(text, w, h);
    if (!s) return nullptr;
    // The rasteriser keeps the art's own aspect inside w x h. When that leaves a real gap,
    // rasterise along the other side so stretching to the rectangle only ever shrinks.
    if (s->w < w - 2 || s->h < h - 2) {
        // Example: square art asked for at 200 x 100 first comes out 100 x 100. The width falls
        // short, so it is made again at width 200, giving 200 x 200, and the stretch below only
        // has to shrink the height.
        SDL_Surface* big = s->w < w - 2 ? loadSized(text, w, 0) : loadSized(text, 0, h);
        // After the swap `big` holds the smaller surface. If the second try failed it is null,
        // which SDL_FreeSurface ignores, and the first raster is used.
        if (big) std::swap(s, big);
        SDL_FreeSurface(big);
    }
    if (s->w == w && s->h == h) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Pixels the blit below does not reach stay transparent.
    SDL_FillRect(out, nullptr, 0);
    if (std::abs(s->w - w) <= 2 && std::abs(s->h - h) <= 2) {
        // Off by a rounding pixel: place it as it is, which keeps it sharp.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, out, nullptr);
    } else {
        SDL_SoftStretchLinear(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

ArtCache::~ArtCache() {
    worker_.reset();
}

void ArtCache::useBackground(const std::string& cacheDir, Uint32 wakeEvent) {
    // Destroying the old worker joins its thread, so no job is running while disk_ is replaced.
    worker_.reset();
    disk_ = RasterDisk(cacheDir);
    worker_ = std::make_unique<RasterWorker>(disk_, rasteriseSvg, wakeEvent);
}

SDL_Surface* ArtCache::rasterise(const std::string& file, int w, int h) {
    const std::string* text = source(file);
    if (!text) return nullptr;
    SDL_Surface* s = rasteriseSvg(*text, w, h);
    if (!s) {
        log_ << "brimhollow: art cannot be read as SVG: " << dir_ << "/" << file
             << " (drawn as a magenta box)\n";
        // Frees the text: a pointer obtained from source() before this call is dangling once
        // rasterise() returns null. The callers use `*text` afterwards only when they got a
        // surface. Later calls find the empty entry and do not log again.
        sources_[file].reset();
    }
    return s;
}

const CachedTexture* ArtCache::uploadFromDisk(const std::string& key, const std::string& text,
                                              int w, int h) {
    if (!disk_.on()) return nullptr;
    if (!bandUploads_) {
        SDL_Surface* s = disk_.load(text, w, h);
        return s ? upload(key, s, w, h) : nullptr;
    }
    CachedTexture t;
    // Starts true and is and-ed with each band, so one transparent pixel settles it.
    t.opaque = true;
    const bool whole = disk_.loadBands(text, w, h, [&](const std::uint8_t* rows, int y, int n) {
        // Created at the first band, so a file that is absent or fails the checks in loadBands()
        // costs no texture. Returning false stops the reading.
        if (!t.tex)
            t.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      w, h);
        if (!t.tex) return false;
        t.opaque = t.opaque && rowsOpaque(rows, std::size_t(w) * n);
        const SDL_Rect band{0, y, w, n};
        return SDL_UpdateTexture(t.tex, &band, rows, w * 4) == 0;
    });
    // Some bands may already be in the texture when a later one fails. It is destroyed and nothing
    // is stored under the key, leaving the caller free to make the art another way.
    if (!whole) {
        if (t.tex) SDL_DestroyTexture(t.tex);
        return nullptr;
    }
    t.w = w;
    t.h = h;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    return &textures_.put(key, t);
}

// Takes ownership of `s`. A null surface, or a texture that cannot be created, is stored as an
// entry without a texture: that is how a failure is remembered, and later lookups find it instead
// of trying again.
const CachedTexture* ArtCache::upload(const std::string& key, SDL_Surface* s, int w, int h) {
    CachedTexture t;
    if (s) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = w;
        t.h = h;
        t.opaque = fullyOpaque(s);
        SDL_FreeSurface(s);
        if (t.tex) SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    }
    const CachedTexture& stored = textures_.put(key, t);
    return stored.tex ? &stored : nullptr;
}

// The cheapest form of a large picture: a quarter of its size, stretched when drawn.
const CachedTexture* ArtCache::standIn(const std::string& file, const std::string& text, int w,
                                       int h) {
    const std::string key = "low|" + file + "|" + std::to_string(w) + "x" + std::to_string(h);
    if (const CachedTexture* c = textures_.find(key)) return c->tex ? c : nullptr;
    // 1280 x 810 becomes 320 x 202; the lower limit keeps tiny art from asking for a side of 0.
    const int lw = std::max(1, w / 4), lh = std::max(1, h / 4);
    return upload(key, rasteriseSvg(text, lw, lh), lw, lh);
}

std::string ArtCache::artKey(const std::string& file, int w, int h) {
    return "art|" + file + "|" + std::to_string(w) + "x" + std::to_string(h);
}

void ArtCache::prefetch(const std::string& file, int w, int h) {
    if (!worker_ || w <= 0 || h <= 0) return;
    if (textures_.peek(artKey(file, w, h))) return;
    if (const std::string* text = source(file)) worker_->request(*text, w, h, false);
}

bool ArtCache::ready(const std::string& file, int w, int h) {
    if (w <= 0 || h <= 0) return true;
    const std::string key = artKey(file, w, h);
    if (textures_.find(key)) return true; // a remembered failure is ready too: the placeholder
    // With no worker to wait for, art() makes the picture on the spot or stores its failure.
    if (!worker_) {
        art(file, w, h);
        return true;
    }
    const std::string* text = source(file);
    if (!text) {
        // Stores the failure, so the next call stops at the lookup above.
        upload(key, nullptr, w, h);
        return true;
    }
    // Asked before the disk is tried, since reading a raster back also costs main-thread time. The
    // caller is expected to ask again in a later frame.
    if (budgetSpent()) {
        worker_->request(*text, w, h, true);
        return false;
    }
    const Uint64 t0 = SDL_GetPerformanceCounter();
    bool made = uploadFromDisk(key, *text, w, h) != nullptr;
    // Small art is made here; large art too once the worker has given up on it (art that
    // cannot be read, a full disk), which ends as the placeholder or a raster made here.
    if (!made && (long(w) * h < kStandInPixels || worker_->ready(*text, w, h))) {
        // On failure `s` is null and `text` is gone; upload() then records the failure and the art
        // counts as ready. The limit is strict: 255 x 257 is 65,535 pixels and is made here, while
        // 256 x 256 waits for the worker.
        SDL_Surface* s = rasterise(file, w, h);
        if (s) disk_.save(*text, w, h, s);
        upload(key, s, w, h);
        made = true;
    }
    frameRasterMs_ += msSince(t0);
    if (!made) worker_->request(*text, w, h, true);
    return made;
}

const CachedTexture* ArtCache::art(const std::string& file, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    std::string key = artKey(file, w, h);
    if (const CachedTexture* c = textures_.find(key)) return c->tex ? c : nullptr;
    const std::string* text = source(file);
    if (!text) return upload(key, nullptr, w, h);
    const Uint64 t0 = SDL_GetPerformanceCounter();
    if (const CachedTexture* t = uploadFromDisk(key, *text, w, h)) {
        frameRasterMs_ += msSince(t0);
        return t;
    }
    if (worker_ && (long(w) * h >= kStandInPixels || frameRasterMs_ >= kFrameRasterMs)) {
        worker_->request(*text, w, h, true);
        const CachedTexture* low = standIn(file, *text, w, h);
        frameRasterMs_ += msSince(t0);
        if (low) {
            standInShown_ = true;
            return low;
        }
    }
    SDL_Surface* s = rasterise(file, w, h);
    if (s) disk_.save(*text, w, h, s);
    frameRasterMs_ += msSince(t0);
    return upload(key, s, w, h);
}

std::string ArtCache::haloKey(const std::string& file, int w, int h, const Glow& g) {
    const HaloShape hs = haloShape(g);
    std::ostringstream k;
    // Radii and passes are the limited ones, so glows that end in the same shape share a texture.
    // Strength is kept to hundredths: 1.5 is written as 150.
    k << "halo|" << file << "|" << w << "x" << h << "|" << g.color << "|" << hs.rx << "|" << hs.ry
      << "|" << hs.passes << "|" << std::lround(hs.strength * 100);
    return k.str();
}

bool ArtCache::haloReady(const std::string& file, int w, int h, const Glow& g) {
    if (w <= 0 || h <= 0 || textures_.find(haloKey(file, w, h, g))) return true;
    // Halos are not handed to the worker; they wait for a frame with budget left. Without a worker
    // they are made at once.
    if (worker_ && budgetSpent()) return false;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    halo(file, w, h, g);
    frameRasterMs_ += msSince(t0);
    return true;
}

const CachedTexture* ArtCache::halo(const std::string& file, int w, int h, const Glow& g) {
    if (w <= 0 || h <= 0) return nullptr;
    const auto [rx, ry, passes, strength] = haloShape(g);
    const std::string key = haloKey(file, w, h, g);
    if (const CachedTexture* c = textures_.find(key)) return c->tex ? c : nullptr;

    CachedTexture t;
    // Each pass carries coverage one radius further, and the extra pixel leaves a clear border.
    // With rx = 4 and 2 passes the padding is 9, so art 100 wide gets a halo 118 wide.
    const int padX = rx * passes + 1, padY = ry * passes + 1;
    const int W = w + 2 * padX, H = h + 2 * padY;
    // The size is tested before rasterising. A halo over the limit is stored below without a
    // texture, so it is not attempted again while that entry is kept.
    SDL_Surface* s = long(W) * H <= kMaxHaloPixels ? rasterise(file, w, h) : nullptr;
    if (s) {
        std::vector<std::uint8_t> a(std::size_t(W) * H, 0);
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x)
                a[std::size_t(y + padY) * W + x + padX] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        boxBlurAlpha(a.data(), W, H, rx, ry, passes);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        if (out) {
            // The colour is 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
            const std::uint8_t r = (g.color >> 16) & 0xFF, gr = (g.color >> 8) & 0xFF,
                               b = g.color & 0xFF;
            SDL_LockSurface(out);
            for (int y = 0; y < H; ++y) {
                auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
                for (int x = 0; x < W; ++x) {
                    // With strength 2, coverage 100 becomes 200, while 200 would be 400 and stops
                    // at 255.
                    double v = a[std::size_t(y) * W + x] * strength;
                    // The colour is written even where alpha is 0, so linear scaling does not mix
                    // black into the soft edge.
                    row[x * 4 + 0] = r;
                    row[x * 4 + 1] = gr;
                    row[x * 4 + 2] = b;
                    row[x * 4 + 3] = static_cast<std::uint8_t>(std::min(255.0, v));
                }
            }
            SDL_UnlockSurface(out);
            t.tex = SDL_CreateTextureFromSurface(renderer_, out);
            SDL_FreeSurface(out);
            if (t.tex) {
                SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
                t.w = W;
                t.h = H;
                t.padX = padX;
                t.padY = padY;
            }
        }
    }
    const CachedTexture& stored = textures_.put(key, t);
    return stored.tex ? &stored : nullptr;
}

} // namespace bh
