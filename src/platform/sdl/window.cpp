// The window's event loop. Real time enters the game only here: the loop measures how long it
// slept and advances the virtual clock by that much. It sleeps until the next timer when
// nothing moves, and only draws when something may have changed.
#include "window.h"

#include "platform/run_stats.h"
#include "platform/stage.h"
#include "sdl_services.h"
#include "window_play.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ostream>

namespace bh {

namespace {

// Mesa's own switch for a display without a GPU: GL would only be a software rasteriser.
bool softwareGlAsked() {
    const char* v = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

// Whether the GL behind an SDL renderer rasterises on the CPU (no GPU, or no driver for it).
bool onSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(n, soft)) return true;
    return false;
}

// SDL's own renderer, drawing into the window's shared-memory framebuffer. Without a GPU it is
// the cheapest there is: the art is made at the pixels it covers, so most of a frame is plain
// row copies, where software GL runs a shader for every pixel.
SDL_Renderer* softwareRenderer(SDL_Window* w) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // not a GL texture behind the surface
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* createRenderer(SDL_Window* w) {
#ifndef __EMSCRIPTEN__
    if (softwareGlAsked())
        if (SDL_Renderer* r = softwareRenderer(w)) return r;
#endif
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
#ifndef __EMSCRIPTEN__
    if (r && onSoftwareGl(r)) {
        SDL_DestroyRenderer(r);
        if ((r = softwareRenderer(w))) return r;
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    }
#endif
    if (!r) r = SDL_CreateRenderer(w, -1, 0);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

} // namespace

std::pair<int, int> fitWithin(int w, int h, int maxW, int maxH) {
    if (w <= maxW && h <= maxH) return {w, h};
    if (maxW <= 0 || maxH <= 0 || w <= 0 || h <= 0) return {w, h};
    const double scale = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
    return {std::clamp(static_cast<int>(w * scale), 1, maxW),
            std::clamp(static_cast<int>(h * scale), 1, maxH)};
}

std::pair<int, int> fitToDisplay(int w, int h) {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0)
        return {w, h};
    return fitWithin(w, h, area.w, area.h);
}

Window::Window(Stage& stage, const std::string& assetsDir, SdlAds* ads, std::ostream& log)
    : stage_(stage), assetsDir_(assetsDir), ads_(ads), log_(log) {}

Window::~Window() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
}

bool Window::open(const WindowConfig& cfg) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int w = cfg.width, h = cfg.height;
    if (cfg.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager (a kiosk, a bare X server) nobody enlarges the window for
        // us, so it starts at the screen's size.
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(0, &screen) == 0) w = screen.w, h = screen.h;
    }
    window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, w), std::max(1, h), flags);
    if (!window_) {
        log_ << "brimhollow: cannot open a window (" << SDL_GetError() << ")\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 203);
    renderer_ = createRenderer(window_);
    if (!renderer_) {
        log_ << "brimhollow: cannot draw in the window (" << SDL_GetError() << ")\n";
        return false;
    }
    drawer_ = std::make_unique<StageRenderer>(renderer_, assetsDir_, log_);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    hotspots_ = cfg.showHotspots;
    SDL_DisableScreenSaver();
    stage_.dirty = true;
    return true;
}

void Window::useArtCache(const std::string& dir) {
    if (!drawer_ || dir.empty()) return;
    if (!wakeEvent_) {
        const Uint32 t = SDL_RegisterEvents(1);
        wakeEvent_ = t == Uint32(-1) ? 0 : t;
    }
    drawer_->art().useBackground(dir, wakeEvent_);
}

bool Window::keepAspect() const {
    const Screen* s = stage_.services().screen;
    return s && s->keepAspect();
}

Point Window::toCanvas(double x, double y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToCanvas(x, y, w, h, keepAspect());
}

Point Window::touchToCanvas(double nx, double ny) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return bh::touchToCanvas(nx, ny, w, h, keepAspect());
}

bool Window::exited() const {
    const Lifecycle* lc = stage_.services().lifecycle;
    return quit_ || (lc && lc->exited());
}

bool Window::needsTicks() const {
    return stage_.animating() || stage_.clock().tickListeners() > 0;
}

void Window::drawFrame() {
    if (!renderer_ || background_) return;
    Overlay o;
    o.hotspots = hotspots_;
    if (ads_) {
        o.banner = ads_->bannerRect();
        o.interstitial = ads_->showing();
    }
    if (const Screen* s = stage_.services().screen) {
        o.keepAspect = s->keepAspect();
        o.bandArt = s->bandArt();
    }
    int ow = kCanvasW, oh = kCanvasH;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A timer that only counts, a playing clip that stays on its picture: nothing to draw.
    // The hotspot overlay also follows listeners, so it is always drawn afresh.
    const std::uint64_t print = drawer_->fingerprint(stage_, o, ow, oh);
    stage_.dirty = false;
    if (!mustDraw_ && !owed_ && !hotspots_ && print == lastPrint_) return;
    // Straight into the back buffer, stretched to the whole output or fitted with bands: one pass,
    // with art rasterised at the pixels it covers. While the frame on screen is whole, a new
    // picture whose art is still being made waits for it rather than stall on making it here.
    const std::uint64_t now = SDL_GetTicks64();
    const bool mayWait =
        !mustDraw_ && frames_ > 0 && (!heldSince_ || now - heldSince_ < std::uint64_t(kMaxHoldMs));
    if (mayWait) {
        if (!drawer_->drawWhenReady(stage_, o, ow, oh)) {
            if (!heldSince_) heldSince_ = now;
            owed_ = true;
            stage_.dirty = true; // try again next frame, even if nothing else changes
            return;
        }
    } else {
        drawer_->draw(stage_, o, ow, oh);
    }
    if (heldSince_ && stats_) stats_->held(double(now - heldSince_));
    heldSince_ = 0;
    owed_ = false;
    mustDraw_ = false;
    lastPrint_ = print;
    SDL_RenderPresent(renderer_);
    if (stats_) stats_->presented(RunStats::sinceStartMs() - workStartMs_);
    ++frames_;
    drawer_->prefetchAhead(stage_, ow, oh);
    updateCursor(); // things may have moved under a still pointer
}

void Window::updateCursor() {
    bool hand = false;
    if (pointerInside_ && !(ads_ && ads_->showing())) {
        for (Clip* c = stage_.hitTest(stage_.pointer()); c; c = c->parent())
            if (c->buttonMode) {
                hand = true;
                break;
            }
    }
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void Window::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    stage_.app(on ? AppEvent::Activate : AppEvent::Deactivate);
}

// The close button leaves the way the close dialog's yes does: sounds stop, then the app ends.
void Window::quit() {
    Services& s = stage_.services();
    if (s.sound) s.sound->stopAll();
    if (s.lifecycle)
        s.lifecycle->exit();
    else
        quit_ = true;
}

void Window::back() {
    if (ads_ && ads_->showing()) {
        // As on a phone: the back key closes a full-screen ad and goes no further.
        ads_->close();
        stage_.dirty = true;
        return;
    }
    stage_.key(Key::Back);
}

// A tap on the advertising card closes it and a tap on the banner belongs to the banner:
// neither reaches the game, and neither does the release that ends it.
void Window::down(Point p) {
    if (ads_ && ads_->showing()) {
        ads_->close();
        swallowUp_ = true;
        stage_.dirty = true;
        return;
    }
    if (ads_ && ads_->bannerRect().contains(p)) {
        swallowUp_ = true;
        return;
    }
    stage_.pointerDown(p);
    updateCursor();
}

void Window::up(Point p) {
    if (swallowUp_) {
        swallowUp_ = false;
        return;
    }
    stage_.pointerUp(p);
    updateCursor();
}

void Window::move(Point p) {
    if (ads_ && ads_->showing()) return;
    stage_.pointerMove(p);
    // Over, out and move handlers may change what is shown without saying so.
    stage_.dirty = true;
    updateCursor();
}

void Window::handle(const SDL_Event& e) {
    if (wakeEvent_ && e.type == wakeEvent_) {
        // A raster is ready; it matters at once only if a stand-in is on screen.
        if (drawer_ && drawer_->art().standInShown()) stage_.dirty = owed_ = true;
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        background_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        setActive(true);
        stage_.dirty = true;
        mustDraw_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true);
            stage_.dirty = true;
            mustDraw_ = true;
            break;
        case SDL_WINDOWEVENT_ENTER:
            pointerInside_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            pointerInside_ = false;
            updateCursor();
            break;
        default:
            stage_.dirty = true; // resized, exposed, shown: draw again
            mustDraw_ = true;
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
        stage_.dirty = true;
        mustDraw_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (drawer_) drawer_->dropTextures();
        stage_.dirty = true;
        mustDraw_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointerInside_ = true;
        down(toCanvas(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        up(toCanvas(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointerInside_ = true;
        move(toCanvas(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        down(touchToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerDown_ || e.tfinger.fingerId != finger_)
            break;
        move(touchToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerDown_ || e.tfinger.fingerId != finger_)
            break;
        fingerDown_ = false;
        up(touchToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            back();
        } else if (e.key.keysym.sym == SDLK_h) {
            stage_.key(Key::H);
        } else if (e.key.keysym.sym == SDLK_F1) {
            hotspots_ = !hotspots_;
            stage_.dirty = true;
        }
        break;
    default:
        break;
    }
}

void Window::pump() {
    SDL_Event e;
    while (!exited() && SDL_PollEvent(&e))
        handle(e);
    if (stage_.dirty || needsTicks()) drawFrame();
}

int Window::waitTimeout(std::uint64_t now) const {
    TimeMs t = -1;
    if (stage_.dirty || needsTicks())
        t = std::max<TimeMs>(0, Clock::kTickMs - static_cast<TimeMs>(now - lastDraw_));
    TimeMs next = stage_.clock().untilNextTimer();
    if (next >= 0) t = t < 0 ? next : std::min(t, next);
    if (playDueMs_ >= 0) t = t < 0 ? playDueMs_ : std::min(t, playDueMs_);
    return static_cast<int>(std::min<TimeMs>(t, INT_MAX));
}

void Window::catchUp(TimeMs elapsed) {
    if (elapsed <= 0) return;
    const bool ticks = needsTicks();
    const TimeMs next = stage_.clock().untilNextTimer();
    const bool due = next >= 0 && elapsed >= next;
    const bool wasDirty = stage_.dirty;
    stage_.advance(elapsed);
    // Nothing moving and no timer due: the picture cannot have changed, so no redraw.
    if (!ticks && !due) stage_.dirty = wasDirty;
}

void Window::begin() {
    drawFrame();
    lastDraw_ = SDL_GetTicks64();
    lastPass_ = lastDraw_;
}

void Window::pass(const SDL_Event* waited, TimeMs maxElapsed, TimeMs minFrameGap) {
    const std::uint64_t now = SDL_GetTicks64();
    workStartMs_ = RunStats::sinceStartMs();
    const TimeMs elapsed = static_cast<TimeMs>(now - lastPass_);
    lastPass_ = now;
    catchUp(std::min<TimeMs>(elapsed, maxElapsed));
    if (waited) handle(*waited);
    SDL_Event e;
    while (!exited() && SDL_PollEvent(&e))
        handle(e);
    if (exited()) return;
    if ((stage_.dirty || needsTicks()) && now - lastDraw_ >= std::uint64_t(minFrameGap)) {
        drawFrame();
        lastDraw_ = now; // the next frame is due a tick after this one began
    }
}

void Window::step(TimeMs sleptMs) {
    if (play_) play_->step(SDL_GetTicks64());
    // The host paces the frames to the display; the picture's fingerprint skips repeats.
    pass(nullptr, std::max<TimeMs>(sleptMs, 0) + kMaxJumpMs, 0);
}

int Window::run() {
    begin();
    while (!exited()) {
        std::uint64_t now = SDL_GetTicks64();
        // The played script's commands run like input, between frames.
        playDueMs_ = play_ ? play_->step(now) : -1;
        const int timeout = waitTimeout(now);
        SDL_Event e;
        const bool got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
        // Sleeping until a timer is expected to take as long as the timer; only a stall
        // beyond that is cut short.
        pass(got ? &e : nullptr, std::max(timeout, 0) + kMaxJumpMs, Clock::kTickMs);
    }
    return 0;
}

} // namespace bh
