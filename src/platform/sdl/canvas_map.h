// Window coordinates to canvas units. The 1280x810 canvas is stretched over the whole window
// (exact fit, aspect not kept), so each axis maps on its own, and a pointer has to land on the
// same canvas point at any window size.
#pragma once

#include "platform/geometry.h"

namespace bh {

inline constexpr int kCanvasW = 1280, kCanvasH = 810;

// (x, y) as SDL reports mouse events, in the window's own units. On high-DPI screens the
// renderer's output has more pixels than the window has units, but mouse events and
// SDL_GetWindowSize share the window's units, so the window size is the right divisor and
// the drawable size (SDL_GetRendererOutputSize) only matters for drawing.
inline Point windowToCanvas(double x, double y, int windowW, int windowH) {
    if (windowW <= 0 || windowH <= 0) return {x, y};
    return {x * kCanvasW / windowW, y * kCanvasH / windowH};
}

// SDL finger events carry positions normalised to the window, 0..1 on each axis.
inline Point touchToCanvas(double nx, double ny) {
    return {nx * kCanvasW, ny * kCanvasH};
}

} // namespace bh
