// Marks that mean something: a spot (a navigation hotspot or a view button) wears corner marks
// and a twinkle only while it leads to something new, a view the player has not seen yet or an
// item still to take there or in a view beyond it. Worked out on every arrival from the views'
// hotspot tables, their pick-ups and the offers their scene clips made, so no view lists marks.
#include "runtime/explorable.h"
#include "runtime/level_runtime.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {

constexpr const char* kMarkNames[] = {"mark_tl", "mark_tr", "mark_bl", "mark_br", "twinkle"};
constexpr double kInset = 4;                     // canvas units from the spot's edge
constexpr double kTwinkleX = 30, kTwinkleY = 20; // in from its top right corner

// Sets `mark` as a child of `spot` at a canvas offset from the spot's top left corner, at its
// own size whatever the spot's scale; `fx`, `fy` mirror it.
void place(Clip& spot, Clip& mark, Point offset, double fx, double fy) {
    const Rect r = spot.ownRect();
    const Point a = spot.localToStage({r.x, r.y}), b = spot.localToStage({r.x + r.w, r.y + r.h});
    const double kx = r.w > 0 ? (b.x - a.x) / r.w : 1, ky = r.h > 0 ? (b.y - a.y) / r.h : 1;
    if (kx == 0 || ky == 0) return;
    mark.x = r.x + offset.x / kx;
    mark.y = r.y + offset.y / ky;
    mark.scaleX = fx / kx;
    mark.scaleY = fy / ky;
    mark.mouseEnabled = mark.mouseChildren = false; // the spot keeps its own hit area
}

void unmark(Clip& spot) {
    for (const char* n : kMarkNames)
        if (Clip* m = spot.tryChild(n)) spot.removeChild(m);
}

void mark(Clip& spot) {
    unmark(spot);
    const Rect r = spot.stageBounds();
    if (r.empty()) return;
    struct Corner {
        const char* name;
        double x, y, fx, fy;
    } corners[] = {{"mark_tl", kInset, kInset, 1, 1},
                   {"mark_tr", r.w - kInset, kInset, -1, 1},
                   {"mark_bl", kInset, r.h - kInset, 1, -1},
                   {"mark_br", r.w - kInset, r.h - kInset, -1, -1}};
    Stage& s = spot.stage();
    for (const Corner& c : corners) {
        ClipPtr m = s.instantiate("rt_mark_corner");
        if (!m) return;
        m->setName(c.name);
        spot.addChild(m);
        m->enterFirstFrame();
        place(spot, *m, {c.x, c.y}, c.fx, c.fy);
    }
    if (ClipPtr t = s.instantiate("rt_twinkle")) {
        t->setName("twinkle");
        spot.addChild(t);
        t->enterFirstFrame();
        place(spot, *t, {r.w - kTwinkleX, kTwinkleY}, 1, 1);
    }
}

} // namespace

bool isSpotMark(const Clip& c) {
    for (const char* n : kMarkNames)
        if (c.name() == n) return true;
    return false;
}

void LevelRuntime::noteOffer(Clip& thing) {
    const int id = numberAfter(thing.name(), "thing");
    if (id <= 0) return;
    // What a panel offers belongs to the item examined, not to the view behind it.
    for (const PanelDef& p : config_.panels)
        if (const Clip* panel = tryChild(p.clipName()))
            for (const Clip* c = &thing; c; c = c->parent())
                if (c == panel) return;
    offered_[currentLabel()].insert(id);
}

bool LevelRuntime::leadsToNews(const std::string& label, std::vector<std::string_view>& path) {
    if (label.empty() || label == config_.homeView) return false;
    if (std::find(path.begin(), path.end(), label) != path.end()) return false;
    path.push_back(label);
    if (!seen_.count(label)) return true;
    for (int id : offered_[label])
        if (!itemTaken(id)) return true;
    const ViewDef& v = viewDef(label);
    for (const std::string& t : v.things) {
        const std::size_t dot = t.rfind('.');
        const int id = numberAfter(dot == std::string::npos ? t : t.substr(dot + 1), "thing");
        if (id > 0 && !itemTaken(id)) return true;
    }
    const std::vector<std::string>& table = tableOf(label);
    for (int n : v.hotspots)
        if (n > 0 && n < static_cast<int>(table.size()) && leadsToNews(table[n], path)) return true;
    for (const auto& [button, to] : v.buttons)
        if (leadsToNews(to, path)) return true;
    return false;
}

void LevelRuntime::markSpots(const std::string& label) {
    seen_.insert(label);
    const ViewDef& v = viewDef(label);
    auto consider = [&](Clip* spot, const std::string& to) {
        if (!spot) return;
        std::vector<std::string_view> path{label};
        if (spot->visible && leadsToNews(to, path))
            mark(*spot);
        else
            unmark(*spot);
    };
    const std::vector<std::string>& table = tableOf(label);
    for (int n : v.hotspots)
        if (n > 0 && n < static_cast<int>(table.size()))
            consider(tryChild("hit" + std::to_string(n)), table[n]);
    for (const auto& [button, to] : v.buttons)
        consider(shownPart(button), to);
}

} // namespace bh
