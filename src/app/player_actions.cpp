// Finding the player's possible taps (see player_actions.h).
#include "app/player_actions.h"

#include "platform/driver.h"
#include "platform/script_host.h"
#include "runtime/explorable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bh {

namespace {

// Climbs from the topmost hit through its parents, so a hit on a nested child counts for the
// control, while one on a clip laid over it does not.
bool reaches(Stage& stage, Point p, const Clip& control) {
    for (Clip* h = stage.hitTest(p); h; h = h->parent())
        if (h == &control) return true;
    return false;
}

bool takesTaps(const Clip& c) {
    return c.hasListener(PointerType::Down) || c.hasListener(PointerType::Click);
}

void collect(Stage& stage, Clip& c, const std::vector<const Clip*>& mechanisms,
             const Explorable* inside, std::vector<PlayerTap>& out) {
    // Returning here drops the whole subtree, so a control inside a hidden or zero-scaled parent
    // is not offered.
    if (!c.visible || c.scaleX == 0 || c.scaleY == 0) return;
    const bool mechanism = std::find(mechanisms.begin(), mechanisms.end(), &c) != mechanisms.end();
    if (mechanism) {
        // From here down, this mechanism decides through plays() which clips are left out; a
        // mechanism nested deeper takes over for its own subtree.
        inside = dynamic_cast<const Explorable*>(&c);
        if (!inside) return;
    } else if (inside && inside->plays(c)) {
        return;
    }
    if (!mechanism && takesTaps(c)) {
        if (auto p = tapPoint(stage, c)) out.push_back({&c, scriptPath(stage, c), *p});
    }
    for (auto& ch : c.children())
        collect(stage, *ch, mechanisms, inside, out);
}

} // namespace

std::string scriptPath(Stage& stage, const Clip& c) {
    std::vector<const Clip*> chain;
    for (const Clip* p = &c; p; p = p->parent())
        chain.push_back(p);
    // Stays null with no host, and then matches nothing in the chain, so paths start from the main
    // timeline.
    Clip* level = nullptr;
    if (ScriptHost* host = scriptHostOf(stage)) level = host->scriptRoot("level");
    std::string path;
    for (const Clip* p : chain) {
        // The chain runs from the clip upwards, so an unnamed clip directly in the level also
        // comes out as plain "level".
        if (p == level) return path.empty() ? "level" : "level." + path;
        if (p == stage.main()) return path.empty() ? "root" : "root." + path;
        path = path.empty() ? p->name() : p->name() + "." + path;
    }
    return {};
}

std::optional<Point> tapPoint(Stage& stage, Clip& control) {
    // Only the canvas can be touched: parts out of view (parked slots) take no taps.
    Rect full = control.stageBounds();
    // Bounds from x = -20 with width 50 are cut to 0..30, so the centre tried is x = 15.
    double l = std::max(full.x, 0.0), t = std::max(full.y, 0.0);
    double r = std::min(full.x + full.w, Stage::kWidth),
           btm = std::min(full.y + full.h, Stage::kHeight);
    Rect b{l, t, r - l, btm - t};
    if (b.empty()) return std::nullopt;
    if (reaches(stage, b.centre(), control)) return b.centre();
    constexpr int kGrid = 7;
    // Indices 1 to 6 of 7 keep the points off the edges: a width of 70 is tried at 10, 20, up to
    // 60, row by row from the top.
    for (int i = 1; i < kGrid; ++i)
        for (int j = 1; j < kGrid; ++j) {
            Point p{b.x + b.w * j / kGrid, b.y + b.h * i / kGrid};
            if (reaches(stage, p, control)) return p;
        }
    return std::nullopt;
}

std::vector<PlayerTap> playerTaps(Stage& stage, const std::vector<const Clip*>& mechanisms) {
    std::vector<PlayerTap> out;
    collect(stage, stage.root(), mechanisms, nullptr, out);
    return out;
}

std::string tapCommand(Stage& stage, const PlayerTap& t) {
    Rect b = t.control->stageBounds();
    // The path is used only when it names this very control (names may repeat or be empty).
    Driver d(stage);
    // This centre is of the uncut bounds, unlike tapPoint's, so a control partly off the canvas
    // may need coordinates.
    if (!t.path.empty() && d.tryResolve(t.path) == t.control &&
        reaches(stage, b.centre(), *t.control))
        return "tap " + t.path;
    char buf[96];
    std::snprintf(buf, sizeof buf, "tap %.1f %.1f", t.at.x, t.at.y);
    return std::string(buf) + (t.path.empty() ? "" : "  # " + t.path);
}

} // namespace bh
