// The controls a tap reaches now, found from the display list the way a player finds them: by
// looking (shown, on the canvas) and by trying (the hit test at that point lands on them).
#include "app/player_actions.h"

#include "platform/stage.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {

bool listens(const Clip& c) {
    return c.hasListener(PointerType::Down) || c.hasListener(PointerType::Click) ||
           c.hasListener(PointerType::Up);
}

void collect(Stage& stage, Clip& c, std::vector<Offer>& out) {
    if (!c.visible || c.scaleX == 0 || c.scaleY == 0) return;
    if (listens(c))
        if (auto p = tapPoint(stage, c)) out.push_back({&c, *p});
    if (!c.mouseChildren) return;
    for (auto& ch : c.children())
        collect(stage, *ch, out);
}

} // namespace

bool within(const Clip* hit, const Clip& c) {
    for (const Clip* h = hit; h; h = h->parent())
        if (h == &c) return true;
    return false;
}

std::optional<Point> tapPoint(const Stage& stage, const Clip& c) {
    if (!c.effectivelyVisible() || !c.onStage()) return std::nullopt;
    Rect b = c.stageBounds();
    double x0 = std::max(b.x, 0.0), y0 = std::max(b.y, 0.0);
    double x1 = std::min(b.x + b.w, Stage::kWidth), y1 = std::min(b.y + b.h, Stage::kHeight);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const double fx[] = {0.5, 0.25, 0.75, 0.25, 0.75};
    const double fy[] = {0.5, 0.25, 0.25, 0.75, 0.75};
    for (int i = 0; i < 5; ++i) {
        // Whole canvas units, so a script written from the point replays it exactly.
        Point p{std::floor(x0 + (x1 - x0) * fx[i]), std::floor(y0 + (y1 - y0) * fy[i])};
        if (within(stage.hitTest(p), c)) return p;
    }
    return std::nullopt;
}

std::vector<Offer> tappableControls(Stage& stage) {
    std::vector<Offer> out;
    collect(stage, stage.root(), out);
    return out;
}

} // namespace bh
