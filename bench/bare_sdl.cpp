// The benchmark's reference: the least an SDL2 program can do to show one full-window picture.
// "still" draws it once and then only on expose; "animate" copies it every frame at 60 frames
// a second, sliding a little, for --seconds. Figures go to --stats FILE like the game's.
#include "platform/run_stats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Opens a resizable window, turns one picture into a texture and stretches it over the output
// through a single draw lambda, which both modes share and which hands each frame's work time to
// the run statistics. The first draw comes before the loop in either mode. After that, animate
// paces itself by its frame count against the clock, while the other mode sleeps inside SDL until
// an event arrives. The figures are written only once the loop has ended.
int main(int argc, char** argv) {
    std::string picture, statsFile, mode = "still";
    int w = 1280, h = 810;
    double seconds = 0;
    // Arguments are taken in pairs, so a last flag without its value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--picture")
            picture = v;
        else if (a == "--stats")
            statsFile = v;
        else if (a == "--mode")
            mode = v;
        else if (a == "--seconds")
            seconds = std::atof(v.c_str());
        else if (a == "--window-size")
            std::sscanf(v.c_str(), "%dx%d", &w, &h);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!r) return 1;
    SDL_Surface* s = IMG_Load(picture.c_str());
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t) {
        std::fprintf(stderr, "bare_sdl: cannot load %s\n", picture.c_str());
        return 1;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    bh::RunStats stats(statsFile);
    const bool animate = mode == "animate";
    int frame = 0;
    auto draw = [&](double workStart) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // In animate the left edge runs from -30 to 29 and starts over every 60 frames: frame 0
        // gives -30, frame 45 gives 15.
        SDL_Rect d{animate ? (frame % 60) - 30 : 0, 0, 0, 0};
        // Asked in pixels on every draw, as a high-DPI window can have more pixels than its size
        // says and the user may resize it.
        SDL_GetRendererOutputSize(r, &d.w, &d.h);
        SDL_RenderCopy(r, t, nullptr, &d);
        SDL_RenderPresent(r);
        stats.presented(bh::RunStats::sinceStartMs() - workStart);
        ++frame;
    };
    draw(bh::RunStats::sinceStartMs());
    const Uint64 start = SDL_GetTicks64();
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        if (animate) {
            // Due times count from the start, not from the last frame, so rounding never adds up:
            // frames 1, 2 and 3 are due at 16, 33 and 50 ms.
            const Uint64 next = start + Uint64(frame) * 1000 / 60;
            const Uint64 now = SDL_GetTicks64();
            if (next > now) SDL_Delay(Uint32(next - now));
            while (SDL_PollEvent(&e))
                quit = quit || e.type == SDL_QUIT;
            if (seconds > 0 && SDL_GetTicks64() - start >= seconds * 1000) quit = true;
            if (!quit) draw(bh::RunStats::sinceStartMs());
        } else if (SDL_WaitEvent(&e)) {
            // Read after the wait has returned, so idle time is not counted as work.
            const double t0 = bh::RunStats::sinceStartMs();
            if (e.type == SDL_QUIT)
                quit = true;
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                draw(t0);
        }
    }
    stats.write();
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
