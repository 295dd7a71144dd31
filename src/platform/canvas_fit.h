// How the 1280x810 canvas sits on an output of any shape, and where a point of that output lands
// on the canvas. Exact fit stretches each axis on its own; keeping the aspect scales both axes
// alike and centres the canvas, leaving bands at the sides or at the top and bottom. Pure, so
// every backend (the SDL window, a browser page) maps drawing and pointers the same way.
#pragma once

#include "geometry.h"

#include <algorithm>

namespace bh {

inline constexpr int kCanvasW = 1280, kCanvasH = 810;

struct CanvasFit {
    double sx = 1, sy = 1; // output units per canvas unit
    double ox = 0, oy = 0; // where the canvas's top left corner is on the output

    Point toCanvas(double x, double y) const { return {(x - ox) / sx, (y - oy) / sy}; }
    Point toOutput(double cx, double cy) const { return {ox + cx * sx, oy + cy * sy}; }
    // The canvas's own area on the output; the rest are the bands.
    Rect canvasArea() const { return {ox, oy, kCanvasW * sx, kCanvasH * sy}; }
    bool hasBands() const { return ox > 0 || oy > 0; }
};

// The fit of the canvas on an output of `w` x `h` units (any unit: window units for pointers,
// pixels for drawing; the two only differ by a common factor). A degenerate output maps one to one.
inline CanvasFit fitCanvas(double w, double h, bool keepAspect) {
    if (w <= 0 || h <= 0) return {};
    CanvasFit f{w / kCanvasW, h / kCanvasH, 0, 0};
    if (!keepAspect) return f;
    const double s = std::min(f.sx, f.sy);
    return {s, s, (w - kCanvasW * s) / 2, (h - kCanvasH * s) / 2};
}

} // namespace bh
