// Points and axis-aligned rectangles in design-canvas units (the 1280x810 canvas).
#pragma once

#include <algorithm>

namespace bh {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so of two
    // that share an edge only one holds a point on it.
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    Rect united(const Rect& o) const {
        // An empty rectangle adds nothing, not even its position, so a default Rect can start a
        // running union.
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
        return {l, t, r - l, b - t};
    }
};

} // namespace bh
