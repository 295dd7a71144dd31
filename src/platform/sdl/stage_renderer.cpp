// The display-list walk. Transforms are translate and scale only, so every clip's placement is
// one scale and one offset per axis, accumulated down the tree together with alpha.
#include "stage_renderer.h"

#include "canvas_map.h"
#include "platform/stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace bh {

namespace {

// Where a piece of art lands on the canvas and the pixel size to rasterise it at.
struct Placed {
    SDL_Rect dst{};
    int flip = SDL_FLIP_NONE;
    int rw = 0, rh = 0;
};

// While a scale animates, the shown size changes every frame. Rounding it up to one of
// sixteen sizes per octave lets those frames share rasters (drawn very slightly shrunk).
int rasterStep(int n) {
    if (n <= 16) return n;
    int p = 1;
    while (p * 2 <= n)
        p *= 2;
    int step = p / 16;
    return (n + step - 1) / step * step;
}

bool placeSpan(double a, double b, int& start, int& len, bool& flipped) {
    flipped = b < a;
    if (flipped) std::swap(a, b);
    start = static_cast<int>(std::lround(a));
    len = static_cast<int>(std::lround(b)) - start;
    if (len <= 0 && b - a > 0) len = 1;
    return len > 0;
}

template <class Xf>
bool place(const Rect& r, const Xf& xf, bool scaling, double kx, double ky, Placed& out) {
    bool fx = false, fy = false;
    if (!placeSpan(xf.tx + xf.sx * r.x, xf.tx + xf.sx * (r.x + r.w), out.dst.x, out.dst.w, fx) ||
        !placeSpan(xf.ty + xf.sy * r.y, xf.ty + xf.sy * (r.y + r.h), out.dst.y, out.dst.h, fy))
        return false;
    out.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    const int w = kx == 1 ? out.dst.w : std::max(1, static_cast<int>(std::lround(out.dst.w * kx)));
    const int h = ky == 1 ? out.dst.h : std::max(1, static_cast<int>(std::lround(out.dst.h * ky)));
    out.rw = scaling ? rasterStep(w) : w;
    out.rh = scaling ? rasterStep(h) : h;
    return true;
}

bool offOutput(const SDL_Rect& d, int w, int h) {
    return d.x + d.w <= 0 || d.y + d.h <= 0 || d.x >= w || d.y >= h;
}

Uint8 toByte(double a) {
    return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

// Art is rasterised at the pixels it covers, so most copies are one texel to one pixel: a
// linear filter would only read four texels to give back one, at several times the cost on a
// software rasteriser. Stretched copies (stand-ins, halos, scale animations) keep it.
void setFilter(SDL_Texture* t, int texW, int texH, const SDL_Rect& dst) {
    SDL_SetTextureScaleMode(t, dst.w == texW && dst.h == texH ? SDL_ScaleModeNearest
                                                              : SDL_ScaleModeLinear);
}

void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& dst, int flip) {
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(r, t, nullptr, &dst);
    else
        SDL_RenderCopyEx(r, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

double rasterK(int out, int canvas) {
    return out <= canvas ? 1.0 : double(canvas) / out;
}

TextAlign alignOf(const std::string& a) {
    return a == "center" ? TextAlign::Center : a == "right" ? TextAlign::Right : TextAlign::Left;
}

// FNV-1a over the values that decide a picture.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

// How strongly a spot mark shows, `phase` 0 to 1 through it: two soft swells, from nothing
// and back to nothing, never quite gone between them.
double markStrength(double phase) {
    const double swell = 0.3 + 0.7 * std::pow(std::sin(phase * 2 * std::numbers::pi), 2);
    const double edge = std::clamp(std::min(phase, 1 - phase) * 8, 0.0, 1.0);
    return swell * edge;
}

// The same walk as drawing: what is shown, where, how transparent, with which art and text.
void printOf(Stage& stage, const Clip& c, Fnv& f) {
    if (!c.visible) return;
    f.add(&c);
    f.add(c.x);
    f.add(c.y);
    f.add(c.scaleX);
    f.add(c.scaleY);
    f.add(c.alpha);
    if (const FrameArt* a = c.currentArt()) {
        f.add(a->svg);
        f.add(a->rect);
    }
    if (c.def() && c.def()->text) f.add(c.text);
    if (const auto& g = c.glow) {
        f.add(g->color);
        f.add(g->alpha);
        f.add(g->blurX);
        f.add(g->blurY);
        f.add(g->strength);
        f.add(g->quality);
    }
    // The raster size follows whether a scale is being animated.
    f.add(stage.tweens().running(c, Prop::ScaleX) || stage.tweens().running(c, Prop::ScaleY));
    f.add(c.children().size());
    for (const ClipPtr& child : c.children())
        printOf(stage, *child, f);
}

} // namespace

std::uint64_t StageRenderer::fingerprint(Stage& stage, const Overlay& o, int outW, int outH) const {
    Fnv f;
    f.add(outW);
    f.add(outH);
    f.add(o.hotspots);
    f.add(o.banner);
    f.add(o.interstitial);
    f.add(o.keepAspect);
    f.add(o.bandArt);
    double phase = 0;
    if (const Clip* m = stage.spotMark(&phase)) {
        f.add(m->stageBounds());
        f.add(std::lround(markStrength(phase) * 64)); // steps finer than the eye sees
    }
    printOf(stage, stage.root(), f);
    return f.h;
}

StageRenderer::StageRenderer(SDL_Renderer* renderer, const std::string& assetsDir,
                             std::ostream& log)
    : r_(renderer), art_(renderer, assetsDir + "/art", log),
      text_(renderer, TextCache::defaultFontDirs(assetsDir), log) {}

// The output's size and the canvas's place on it; art is rasterised for the canvas's share.
void StageRenderer::setOutput(int outW, int outH, bool keepAspect) {
    outW_ = std::max(1, outW);
    outH_ = std::max(1, outH);
    keepAspect_ = keepAspect;
    art_.fitBudget(outW_, outH_);
    fit_ = fitCanvas(outW_, outH_, keepAspect);
    rasterKx_ = rasterK(static_cast<int>(std::lround(fit_.sx * kCanvasW)), kCanvasW);
    rasterKy_ = rasterK(static_cast<int>(std::lround(fit_.sy * kCanvasH)), kCanvasH);
}

void StageRenderer::prefetchAhead(Stage& stage, int outW, int outH) {
    lib_ = &stage.library();
    setOutput(outW, outH, keepAspect_);
    Fnv f;
    f.add(outW_);
    f.add(outH_);
    f.add(keepAspect_);
    // First only the fingerprint of which timeline shows which frame, then the real walk.
    std::uint64_t print = f.h;
    const Xf root{fit_.sx, fit_.sy, fit_.ox, fit_.oy};
    prefetchTimelines(stage.root(), root, print);
    if (print == aheadPrint_) return;
    aheadPrint_ = print;
    std::uint64_t walk = 0;
    for (Ahead pass : {Ahead::Views, Ahead::Placed, Ahead::Others}) {
        ahead_ = pass;
        prefetchTimelines(stage.root(), root, walk);
    }
    ahead_ = Ahead::Print;
}

void StageRenderer::prefetchTimelines(const Clip& c, const Xf& p, std::uint64_t& print) {
    if (!c.visible && ahead_ != Ahead::Placed) return;
    const Xf xf{p.sx * c.scaleX, p.sy * c.scaleY, p.tx + p.sx * c.x, p.ty + p.sy * c.y};
    const ClassDef* def = c.def();
    // What is placed but not shown (hidden, faded out, waiting off the canvas like a panel
    // that slides in) is asked for at the size it has now.
    if (ahead_ == Ahead::Placed) {
        Placed pl;
        if (const FrameArt* a = c.currentArt();
            a && !a->svg.empty() && place(a->rect, xf, false, rasterKx_, rasterKy_, pl))
            art_.prefetch(a->svg, pl.rw, pl.rh);
        for (const ClipPtr& child : c.children())
            prefetchTimelines(*child, xf, print);
        return;
    }
    // A timeline with labels holds views: the print follows which one is shown. Any other
    // timeline (an animation, an object's states) is asked for whole once, when it appears: a
    // frame that waited for its art each time would hide an animation's first play.
    if (def && def->frames > 1) {
        const bool views = !def->labels.empty();
        if (ahead_ == Ahead::Print) {
            Fnv f;
            f.h = print;
            f.add(&c);
            if (views) f.add(c.currentFrame());
            print = f.h;
        } else if (views == (ahead_ == Ahead::Views)) {
            // Nearest frames first: the views next to this one are the likeliest next.
            const int cur = c.currentFrame();
            for (int d = 1; d < def->frames; ++d)
                for (int frame : {cur + d, cur - d})
                    if (frame >= 1 && frame <= def->frames) prefetchFrame(*def, frame, xf, 0);
        }
    }
    for (const ClipPtr& child : c.children())
        prefetchTimelines(*child, xf, print);
}

void StageRenderer::prefetchFrame(const ClassDef& def, int frame, const Xf& xf, int depth) {
    if (frame - 1 < int(def.art.size())) {
        const FrameArt& a = def.art[frame - 1];
        Placed pl;
        if (!a.svg.empty() && place(a.rect, xf, false, rasterKx_, rasterKy_, pl) &&
            !offOutput(pl.dst, outW_, outH_))
            art_.prefetch(a.svg, pl.rw, pl.rh);
    }
    if (depth >= 2) return;
    for (const ChildDef& ch : def.children) {
        if (!ch.covers(frame) || !ch.visible || ch.className.empty()) continue;
        const ClassDef* cd = lib_ ? lib_->find(ch.className) : nullptr;
        if (!cd) continue;
        const Xf cx{xf.sx * ch.scaleX, xf.sy * ch.scaleY, xf.tx + xf.sx * ch.x,
                    xf.ty + xf.sy * ch.y};
        prefetchFrame(*cd, 1, cx, depth + 1);
    }
}

void StageRenderer::dropTextures() {
    art_.clear();
    text_.clear();
}

void StageRenderer::draw(Stage& stage, const Overlay& overlay, int outW, int outH) {
    drawOrWait(stage, overlay, outW, outH, false);
}

bool StageRenderer::drawWhenReady(Stage& stage, const Overlay& overlay, int outW, int outH) {
    return drawOrWait(stage, overlay, outW, outH, true);
}

bool StageRenderer::drawOrWait(Stage& stage, const Overlay& overlay, int outW, int outH,
                               bool mayWait) {
    setOutput(outW, outH, overlay.keepAspect);
    art_.beginFrame();
    const Xf root{fit_.sx, fit_.sy, fit_.ox, fit_.oy};
    if (mayWait && art_.inBackground()) {
        // The same walk without drawing, before anything is drawn: a frame given up leaves
        // nothing queued on the renderer.
        preparing_ = true;
        waiting_ = false;
        collectHotspots_ = false;
        drawClip(stage, stage.root(), root, 1.0, false);
        if (fit_.hasBands() && !overlay.bandArt.empty()) {
            const SDL_Point t = bandTile(fit_);
            if (t.x >= 1 && t.y >= 1 && !art_.ready(overlay.bandArt, t.x, t.y)) waiting_ = true;
        }
        preparing_ = false;
        if (waiting_) {
            art_.endFrame();
            text_.endFrame();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    hotspots_.clear();
    collectHotspots_ = overlay.hotspots;
    drawClip(stage, stage.root(), root, 1.0, false);
    // Art reaching past the canvas (a panel sliding in) is covered by the bands.
    if (fit_.hasBands()) drawBands(fit_, overlay.bandArt);
    // The overlays are laid out in canvas units and drawn at the same fit, inside the canvas.
    const bool moved = outW_ != kCanvasW || outH_ != kCanvasH;
    if (moved) {
        const Rect area = fit_.canvasArea();
        const SDL_Rect view{
            static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
            static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
        SDL_RenderSetViewport(r_, &view);
        SDL_RenderSetScale(r_, float(fit_.sx), float(fit_.sy));
    }
    if (!overlay.banner.empty()) drawBanner(overlay.banner);
    double phase = 0;
    if (const Clip* m = stage.spotMark(&phase)) drawSpotMark(m->stageBounds(), markStrength(phase));
    if (overlay.hotspots) drawHotspots();
    if (overlay.interstitial) drawInterstitial();
    if (moved) {
        SDL_RenderSetScale(r_, 1, 1);
        SDL_RenderSetViewport(r_, nullptr);
    }
    art_.endFrame();
    text_.endFrame();
    return true;
}

void StageRenderer::drawClip(Stage& stage, const Clip& c, const Xf& p, double parentAlpha,
                             bool scaling) {
    if (!c.visible) return;
    Xf xf{p.sx * c.scaleX, p.sy * c.scaleY, p.tx + p.sx * c.x, p.ty + p.sy * c.y};
    double a = parentAlpha * std::clamp(c.alpha, 0.0, 1.0);
    scaling = scaling || stage.tweens().running(c, Prop::ScaleX) ||
              stage.tweens().running(c, Prop::ScaleY);
    // An object at alpha 0 still takes taps, so it is listed even though nothing is drawn.
    if (collectHotspots_ && (c.hasListener(PointerType::Down) || c.hasListener(PointerType::Click)))
        hotspots_.push_back({c.stageBounds(), c.name().empty() ? c.className() : c.name()});
    if (a > 0) {
        if (c.glow && c.glow->alpha > 0)
            drawHalos(stage, c, xf, *c.glow, a * std::min(1.0, c.glow->alpha), scaling);
        drawArt(c, xf, a, scaling);
        drawText(c, xf, a);
    }
    for (const ClipPtr& child : c.children())
        drawClip(stage, *child, xf, a, scaling);
}

// A glow belongs to the whole object, so every piece of art under it casts the halo.
void StageRenderer::drawHalos(Stage& stage, const Clip& c, const Xf& xf, const Glow& g,
                              double alpha, bool scaling) {
    if (const FrameArt* art = c.currentArt()) {
        Placed pl;
        if (place(art->rect, xf, scaling, rasterKx_, rasterKy_, pl)) {
            if (preparing_) {
                if (!art_.haloReady(art->svg, pl.rw, pl.rh, g)) waiting_ = true;
            } else if (const CachedTexture* h = art_.halo(art->svg, pl.rw, pl.rh, g)) {
                double kx = double(pl.dst.w) / pl.rw, ky = double(pl.dst.h) / pl.rh;
                int px = static_cast<int>(std::lround(h->padX * kx));
                int py = static_cast<int>(std::lround(h->padY * ky));
                SDL_Rect d{pl.dst.x - px, pl.dst.y - py, pl.dst.w + 2 * px, pl.dst.h + 2 * py};
                if (!offOutput(d, outW_, outH_)) copyTexture(*h, d, pl.flip, alpha);
            }
        }
    }
    for (const ClipPtr& child : c.children()) {
        if (!child->visible || child->alpha <= 0) continue;
        Xf cx{xf.sx * child->scaleX, xf.sy * child->scaleY, xf.tx + xf.sx * child->x,
              xf.ty + xf.sy * child->y};
        drawHalos(stage, *child, cx, g, alpha, scaling);
    }
}

void StageRenderer::drawArt(const Clip& c, const Xf& xf, double alpha, bool scaling) {
    const FrameArt* art = c.currentArt();
    if (!art) return;
    Placed pl;
    if (!place(art->rect, xf, scaling, rasterKx_, rasterKy_, pl) || offOutput(pl.dst, outW_, outH_))
        return;
    if (preparing_) {
        if (!art_.ready(art->svg, pl.rw, pl.rh)) waiting_ = true;
        return;
    }
    const CachedTexture* t = art_.art(art->svg, pl.rw, pl.rh);
    if (!t) {
        drawPlaceholder(pl.dst);
        return;
    }
    copyTexture(*t, pl.dst, pl.flip, alpha);
}

// Opaque art at full alpha replaces what is under it: no blending, the cheapest copy there is.
void StageRenderer::copyTexture(const CachedTexture& t, const SDL_Rect& dst, int flip,
                                double alpha) {
    const Uint8 a = toByte(alpha);
    SDL_SetTextureBlendMode(t.tex, t.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t.tex, a);
    setFilter(t.tex, t.w, t.h, dst);
    copy(r_, t.tex, dst, flip);
}

void StageRenderer::drawText(const Clip& c, const Xf& xf, double alpha) {
    const ClassDef* def = c.def();
    if (!def || !def->text || c.text.empty()) return;
    const TextStyle& st = *def->text;
    const double ax = std::abs(xf.sx), ay = std::abs(xf.sy);
    const int px = static_cast<int>(std::lround(st.size * ay));
    const TextAlign align = alignOf(st.align);
    if (preparing_) {
        if (text_.has(c.text, px, st.bold, align)) return;
        if (art_.budgetSpent()) {
            waiting_ = true;
            return;
        }
        const Uint64 t0 = SDL_GetPerformanceCounter();
        text_.text(c.text, px, st.bold, align);
        art_.spend(double(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                   double(SDL_GetPerformanceFrequency()));
        return;
    }
    const CachedTexture* t = text_.text(c.text, px, st.bold, align);
    if (!t) return;
    Rect box = c.ownRect();
    double x0 = xf.tx + xf.sx * box.x, x1 = xf.tx + xf.sx * (box.x + box.w);
    double y0 = xf.ty + xf.sy * box.y;
    if (x1 < x0) std::swap(x0, x1);
    if (xf.sy < 0) y0 = xf.ty + xf.sy * (box.y + box.h);
    // A field keeps a two-unit margin inside its box; text is set from the top.
    const double gutterX = 2 * ax, gutterY = 2 * ay;
    const double w = ay > 0 ? t->w * ax / ay : t->w;
    double x = align == TextAlign::Center  ? x0 + (x1 - x0 - w) / 2
               : align == TextAlign::Right ? x1 - gutterX - w
                                           : x0 + gutterX;
    SDL_Rect d{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y0 + gutterY)),
               static_cast<int>(std::lround(w)), t->h};
    if (offOutput(d, outW_, outH_)) return;
    SDL_SetTextureColorMod(t->tex, (st.color >> 16) & 0xFF, (st.color >> 8) & 0xFF,
                           st.color & 0xFF);
    SDL_SetTextureAlphaMod(t->tex, toByte(alpha));
    setFilter(t->tex, t->w, t->h, d);
    SDL_RenderCopy(r_, t->tex, nullptr, &d);
}

// The bands beside or above a canvas that keeps its shape: the tile laid on the canvas's own grid
// (so it runs on from the canvas's edges), then a soft shadow where the picture begins.
void StageRenderer::drawBands(const CanvasFit& fit, const std::string& art) {
    const Rect area = fit.canvasArea();
    const int ax = static_cast<int>(std::lround(area.x)),
              ay = static_cast<int>(std::lround(area.y));
    const int aw = static_cast<int>(std::lround(area.w)),
              ah = static_cast<int>(std::lround(area.h));
    // Black first, under the tiles: art that reached past the canvas must not show through
    // a tile still being made.
    std::vector<SDL_Rect> bands;
    if (ax > 0)
        bands.push_back({0, 0, ax, outH_}), bands.push_back({ax + aw, 0, outW_ - ax - aw, outH_});
    if (ay > 0)
        bands.push_back({0, 0, outW_, ay}), bands.push_back({0, ay + ah, outW_, outH_ - ay - ah});
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    for (const SDL_Rect& b : bands)
        SDL_RenderFillRect(r_, &b);
    const double tw = kBandTileW * fit.sx, th = kBandTileH * fit.sy;
    const SDL_Point tile = bandTile(fit);
    const CachedTexture* t =
        art.empty() || tw < 1 || th < 1 ? nullptr : art_.art(art, tile.x, tile.y);
    if (t) {
        const int k0 = static_cast<int>(std::floor(-fit.ox / tw)),
                  k1 = static_cast<int>(std::ceil((outW_ - fit.ox) / tw));
        const int m0 = static_cast<int>(std::floor(-fit.oy / th)),
                  m1 = static_cast<int>(std::ceil((outH_ - fit.oy) / th));
        for (int m = m0; m < m1; ++m)
            for (int k = k0; k < k1; ++k) {
                const double x = fit.ox + k * tw, y = fit.oy + m * th;
                // Tiles wholly inside the canvas are hidden under the picture.
                if (x >= area.x - 0.5 && x + tw <= area.x + area.w + 0.5 && y >= area.y - 0.5 &&
                    y + th <= area.y + area.h + 0.5)
                    continue;
                const int x0 = static_cast<int>(std::lround(x)),
                          y0 = static_cast<int>(std::lround(y));
                SDL_Rect d{x0, y0, static_cast<int>(std::lround(x + tw)) - x0,
                           static_cast<int>(std::lround(y + th)) - y0};
                // Clipped to the bands, so a tile on the canvas's edge leaves the picture alone.
                for (const SDL_Rect& b : bands) {
                    SDL_Rect part;
                    if (!SDL_IntersectRect(&d, &b, &part)) continue;
                    SDL_RenderSetClipRect(r_, &part);
                    copyTexture(*t, d, SDL_FLIP_NONE, 1.0);
                }
            }
        SDL_RenderSetClipRect(r_, nullptr);
    }
    // A soft shadow, eight canvas units deep, where the picture meets the bands.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    const int depth = std::max(2, static_cast<int>(std::lround(8 * fit.sx)));
    for (int i = 0; i < depth; ++i) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, static_cast<Uint8>(150 * (depth - i) / depth));
        if (ax > 0) {
            SDL_RenderDrawLine(r_, ax - 1 - i, 0, ax - 1 - i, outH_);
            SDL_RenderDrawLine(r_, ax + aw + i, 0, ax + aw + i, outH_);
        }
        if (ay > 0) {
            SDL_RenderDrawLine(r_, 0, ay - 1 - i, outW_, ay - 1 - i);
            SDL_RenderDrawLine(r_, 0, ay + ah + i, outW_, ay + ah + i);
        }
    }
}

SDL_Point StageRenderer::bandTile(const CanvasFit& fit) const {
    return {static_cast<int>(std::lround(kBandTileW * fit.sx)),
            static_cast<int>(std::lround(kBandTileH * fit.sy))};
}

// Missing art must not pass unnoticed or stop the game: a magenta box with a cross.
void StageRenderer::drawPlaceholder(const SDL_Rect& d) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 255, 0, 255, 255);
    for (int i = 0; i < 2; ++i) {
        SDL_Rect o{d.x + i, d.y + i, d.w - 2 * i, d.h - 2 * i};
        if (o.w > 0 && o.h > 0) SDL_RenderDrawRect(r_, &o);
    }
    SDL_RenderDrawLine(r_, d.x, d.y, d.x + d.w - 1, d.y + d.h - 1);
    SDL_RenderDrawLine(r_, d.x + d.w - 1, d.y, d.x, d.y + d.h - 1);
}

void StageRenderer::label(const std::string& s, int px, bool bold, unsigned color, double cx,
                          double top, TextAlign align) {
    const CachedTexture* t = text_.text(s, px, bold, align);
    if (!t) return;
    double x = align == TextAlign::Center ? cx - t->w / 2.0 : cx;
    SDL_Rect d{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), t->w, t->h};
    SDL_SetTextureColorMod(t->tex, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    SDL_SetTextureAlphaMod(t->tex, 255);
    setFilter(t->tex, t->w, t->h, d);
    SDL_RenderCopy(r_, t->tex, nullptr, &d);
}

// The hotspot overlay's mark of one spot, `strength` 1 at full: a light wash over the area
// (blockers that cover the screen get only the outline) and a double outline round it.
void StageRenderer::outlineSpot(const Rect& b, double strength) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    auto alpha = [&](double a) { return static_cast<Uint8>(std::lround(a * strength)); };
    SDL_FRect f{float(b.x), float(b.y), float(b.w), float(b.h)};
    if (b.w * b.h < kCanvasW * kCanvasH / 2) {
        SDL_SetRenderDrawColor(r_, 255, 214, 0, alpha(40));
        SDL_RenderFillRectF(r_, &f);
    }
    SDL_SetRenderDrawColor(r_, 255, 214, 0, alpha(255));
    SDL_RenderDrawRectF(r_, &f);
    SDL_FRect in{f.x + 1, f.y + 1, f.w - 2, f.h - 2};
    if (in.w > 0 && in.h > 0) SDL_RenderDrawRectF(r_, &in);
}

// A hint's mark: the overlay's outline on the one spot, and round it a soft warm halo a few
// units wide that fades outwards, so it reads against dark stone and bright art alike.
void StageRenderer::drawSpotMark(const Rect& b, double strength) {
    if (b.empty() || strength <= 0) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    constexpr int kHalo = 6;
    for (int i = 1; i <= kHalo; ++i) {
        const double a = 150.0 * strength * (kHalo + 1 - i) / (kHalo + 1);
        SDL_SetRenderDrawColor(r_, 255, 200, 80, static_cast<Uint8>(std::lround(a)));
        SDL_FRect o{float(b.x - 1 - i), float(b.y - 1 - i), float(b.w + 2 + 2 * i),
                    float(b.h + 2 + 2 * i)};
        SDL_RenderDrawRectF(r_, &o);
    }
    outlineSpot(b, strength);
}

void StageRenderer::drawHotspots() {
    for (const Hotspot& h : hotspots_)
        if (!h.bounds.empty()) outlineSpot(h.bounds, 1.0);
    // Names last, so no outline crosses one.
    for (const Hotspot& h : hotspots_) {
        if (h.bounds.empty() || h.name.empty()) continue;
        const CachedTexture* t = text_.text(h.name, 14, true, TextAlign::Left);
        if (!t) continue;
        double top = h.bounds.y >= t->h + 2 ? h.bounds.y - t->h - 2 : h.bounds.y + 2;
        SDL_Rect bg{static_cast<int>(std::lround(h.bounds.x)), static_cast<int>(std::lround(top)),
                    t->w + 6, t->h};
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 190);
        SDL_RenderFillRect(r_, &bg);
        label(h.name, 14, true, 0xFFE680, bg.x + 3, bg.y, TextAlign::Left);
    }
}

void StageRenderer::drawBanner(const Rect& b) {
    SDL_Rect d{static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
               static_cast<int>(std::lround(b.w)), static_cast<int>(std::lround(b.h))};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 226, 226, 220, 255);
    SDL_RenderFillRect(r_, &d);
    SDL_SetRenderDrawColor(r_, 120, 120, 116, 255);
    SDL_RenderDrawRect(r_, &d);
    label("Advertisement", 20, false, 0x505050, b.x + b.w / 2, b.y + b.h / 2 - 12,
          TextAlign::Center);
}

void StageRenderer::drawInterstitial() {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 24, 26, 30, 255);
    SDL_RenderClear(r_);
    SDL_Rect card{240, 135, 800, 540};
    SDL_SetRenderDrawColor(r_, 236, 236, 230, 255);
    SDL_RenderFillRect(r_, &card);
    SDL_SetRenderDrawColor(r_, 120, 120, 116, 255);
    SDL_RenderDrawRect(r_, &card);
    label("Advertisement", 56, true, 0x404040, kCanvasW / 2.0, 320, TextAlign::Center);
    label("tap to close", 28, false, 0x707070, kCanvasW / 2.0, 420, TextAlign::Center);
}

} // namespace bh
