// Window coordinates to canvas units, through the one fit every backend uses (canvas_fit.h): the
// canvas stretched over the whole window, or scaled uniformly with bands when the aspect is kept.
// A pointer has to land on the same canvas point at any window size in either mode.
#pragma once

#include "platform/canvas_fit.h"

namespace bh {

// (x, y) as SDL reports mouse events, in the window's own units. On high-DPI screens the
// renderer's output has more pixels than the window has units, but mouse events and
// SDL_GetWindowSize share the window's units, so the window size is the right divisor and
// the drawable size (SDL_GetRendererOutputSize) only matters for drawing.
inline Point windowToCanvas(double x, double y, int windowW, int windowH, bool keepAspect = false) {
    if (windowW <= 0 || windowH <= 0) return {x, y};
    return fitCanvas(windowW, windowH, keepAspect).toCanvas(x, y);
}

// SDL finger events carry positions normalised to the window, 0..1 on each axis.
inline Point touchToCanvas(double nx, double ny, int windowW = kCanvasW, int windowH = kCanvasH,
                           bool keepAspect = false) {
    if (windowW <= 0 || windowH <= 0) return {nx * kCanvasW, ny * kCanvasH};
    return fitCanvas(windowW, windowH, keepAspect).toCanvas(nx * windowW, ny * windowH);
}

} // namespace bh
