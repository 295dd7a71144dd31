// Taking what is in reach (see take_in_reach.h): breadth first over the walks from view to view,
// to the nearest pick-up, again until none is left, then back to the view it began in.
#include "app/take_in_reach.h"

#include "app/progress_score.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace bh {

namespace {

// A walk through every view of a level passes fewer places than this; a gathering that would
// need more stops short (it took less, which is still sound).
constexpr std::size_t kPlaces = 96;
constexpr int kTakes = 64;

LevelProbe* probeOf(Stage& s) {
    return dynamic_cast<LevelProbe*>(runningLevelClip(s));
}

Standing standingOf(Clip& lv, LevelProbe& probe) {
    Standing w;
    w.flags = lastingFlags(lv);
    std::sort(w.flags.begin(), w.flags.end());
    for (int id : probe.slotItems())
        if (id != 0) w.items.push_back(id);
    std::sort(w.items.begin(), w.items.end());
    w.pickUps = probe.probePickUps();
    w.view = lv.currentFrame();
    w.selected = probe.probeSelected();
    if (Clip* close = probe.openPanelClose())
        w.panel = close->parent() ? close->parent()->name() : close->name();
    return w;
}

// Free to walk: nothing selected, no panel open.
bool free(LevelProbe& probe) {
    return probe.probeSelected() == 0 && !probe.openPanelClose();
}

// Nothing gained or used up: the same flags, items held and things picked up.
bool sameProgress(const Standing& a, const Standing& b) {
    return a.flags == b.flags && a.items == b.items && a.pickUps == b.pickUps;
}

enum class Kind { Other, Walk, PickUp, Opening, PutDown, Fill };

// A walk keeps the selection as it was (an item in hand stays in hand); a pick-up is made with
// nothing in hand; an opening too, and it only adds to the flags (a lid raised, a box opened:
// nothing taken, no view left); a put-down ends the selection and changes nothing else; a fill
// uses up the item in hand where it stands and only adds to the flags.
Kind kindOf(const Standing& before, Stage& s, const Outcome& o) {
    if (o.goal || o.left || !o.faults.empty()) return Kind::Other;
    Clip* lv = runningLevelClip(s);
    LevelProbe* probe = probeOf(s);
    if (!lv || !probe) return Kind::Other;
    const Standing now = standingOf(*lv, *probe);
    // A panel opened or closed is never one of these; only a fill is made with a panel open
    // (the others begin with none).
    if (now.panel != before.panel) return Kind::Other;
    const bool same = sameProgress(now, before);
    if (now.selected != before.selected) {
        if (before.selected == 0 || now.selected != 0) return Kind::Other;
        if (same) return Kind::PutDown;
        std::vector<int> less = before.items;
        std::erase(less, before.selected);
        const bool fills = now.view == before.view && now.pickUps == before.pickUps &&
                           now.items == less && less.size() + 1 == before.items.size() &&
                           std::includes(now.flags.begin(), now.flags.end(), before.flags.begin(),
                                         before.flags.end());
        return fills ? Kind::Fill : Kind::Other;
    }
    if (same) return now.view != before.view ? Kind::Walk : Kind::Other;
    if (before.selected != 0 || now.view != before.view ||
        !std::includes(now.flags.begin(), now.flags.end(), before.flags.begin(),
                       before.flags.end()))
        return Kind::Other;
    if (now.pickUps > before.pickUps &&
        std::includes(now.items.begin(), now.items.end(), before.items.begin(), before.items.end()))
        return Kind::PickUp;
    if (now.pickUps == before.pickUps && now.items == before.items) return Kind::Opening;
    return Kind::Other;
}

// One tap, not a mechanism's move or a drag.
bool singleTap(const Action& a) {
    return a.steps.size() == 1 && a.steps[0].mechanism.expired() && a.steps[0].drag.empty();
}

bool plainTap(const Action& a, const std::vector<std::string>& bar) {
    return singleTap(a) && !underAny(a.steps[0].path, bar);
}

struct Place {
    std::string snap;
    StateKey key;
    std::string lines; // from where the gathering began
    TimeMs ms = 0;
    int taps = 0;
};

enum class Found { Yes, No, Astray };

// Breadth first over the walks from the moment `from` (where the game stands), until `wanted`
// takes a step: the game is left at its end and `at` set to it. No: nothing in reach is wanted
// (the game stands anywhere).
template <typename Wanted>
Found walkUntil(const GatherGame& g, TimeMs quiet, const Place& from, Place& at, Gathered& out,
                Wanted wanted) {
    std::vector<Place> places{from};
    Clip* lv = runningLevelClip(g.stage());
    std::unordered_set<StateKey, StateKeyHash> seen{foldedKey(g.stage(), *lv)};
    for (std::size_t v = 0; v < places.size(); ++v) {
        if (v > 0 && !g.putBack(places[v].snap, places[v].key, places[v].lines))
            return Found::Astray;
        bool here = true;
        Stage* s = &g.stage();
        lv = runningLevelClip(*s);
        LevelProbe* probe = probeOf(*s);
        if (!lv || !probe) return Found::Astray;
        const Standing before = standingOf(*lv, *probe);
        const std::vector<std::string> bar = arrangementPaths(*s);
        for (const Action& a : actionsAt(*s)) {
            if (!plainTap(a, bar)) continue;
            if (!here && !g.putBack(places[v].snap, places[v].key, places[v].lines))
                return Found::Astray;
            here = false;
            s = &g.stage();
            Outcome o = play(*s, a, quiet);
            g.played(o);
            Place next{
                {}, {}, places[v].lines + o.commands, places[v].ms + o.ms, places[v].taps + o.taps};
            if (!o.faults.empty()) out.faults += o.faults;
            const Kind k = kindOf(before, *s, o);
            if (wanted(k, *s)) {
                at = std::move(next);
                return Found::Yes;
            }
            lv = runningLevelClip(*s);
            if (k != Kind::Walk || !lv || places.size() >= kPlaces) continue;
            if (!seen.insert(foldedKey(*s, *lv)).second) continue;
            next.snap = snapshotLevel(*s, *lv);
            next.key = stateKey(*s, *lv);
            places.push_back(std::move(next));
        }
    }
    return Found::No;
}

bool barTap(const Action& a, const std::vector<std::string>& bar) {
    return singleTap(a) && underAny(a.steps[0].path, bar);
}

// The taps off the bar at `from` (where the game stands, nothing in hand) that never ask which
// item is selected, each played once to see: with an item in hand they do what they do without
// one, so none of them fills. `all`: every one of the taps is blind. None is when the level
// does not count its asks; the game is left anywhere.
Found blindTaps(const GatherGame& g, TimeMs quiet, const Place& from,
                std::unordered_set<std::string>& blind, bool& all) {
    const std::vector<std::string> bar = arrangementPaths(g.stage());
    const std::vector<Action> taps = actionsAt(g.stage());
    all = false;
    std::size_t offBar = 0;
    bool here = true;
    for (const Action& t : taps) {
        if (!plainTap(t, bar)) continue;
        ++offBar;
        if (!here && !g.putBack(from.snap, from.key, from.lines)) return Found::Astray;
        here = false;
        const long asked = selectionAsks(g.stage());
        if (asked < 0) {
            blind.clear();
            return Found::No;
        }
        Outcome o = play(g.stage(), t, quiet);
        g.played(o);
        if (!o.left && selectionAsks(g.stage()) == asked) blind.insert(t.steps[0].path);
    }
    all = blind.size() == offBar;
    return Found::Yes;
}

// The item in hand at `holding` (where the game stands) tried on each tap off the bar but the
// blind ones, until one fills: the game left there and `at` set to it.
Found tryUses(const GatherGame& g, TimeMs quiet, const Place& holding, const Standing& held,
              const std::unordered_set<std::string>& blind, Place& at) {
    const std::vector<std::string> bar = arrangementPaths(g.stage());
    bool here = true;
    for (const Action& t : actionsAt(g.stage())) {
        if (!plainTap(t, bar) || blind.count(t.steps[0].path)) continue;
        if (!here && !g.putBack(holding.snap, holding.key, holding.lines)) return Found::Astray;
        here = false;
        Outcome o = play(g.stage(), t, quiet);
        g.played(o);
        if (kindOf(held, g.stage(), o) == Kind::Fill) {
            at = {{}, {}, holding.lines + o.commands, holding.ms + o.ms, holding.taps + o.taps};
            return Found::Yes;
        }
    }
    return Found::No;
}

// Breadth first over the bar's pages from `from` (turns that change nothing else): each tap on
// the bar that changes nothing but the item in hand or the open panel goes to `tapped` (where
// it stood, where it stands, and the moment after it, the game left there), until one is found.
template <typename Tapped>
Found overPages(const GatherGame& g, TimeMs quiet, const Place& from, Gathered& out,
                Tapped tapped) {
    std::vector<Place> pages{from};
    std::unordered_set<StateKey, StateKeyHash> seen{from.key};
    for (std::size_t v = 0; v < pages.size(); ++v) {
        if (!g.putBack(pages[v].snap, pages[v].key, pages[v].lines)) return Found::Astray;
        Stage* s = &g.stage();
        Clip* lv = runningLevelClip(*s);
        LevelProbe* probe = probeOf(*s);
        if (!lv || !probe) return Found::Astray;
        const Standing before = standingOf(*lv, *probe);
        const std::vector<std::string> bar = arrangementPaths(*s);
        bool here = true;
        for (const Action& a : actionsAt(*s)) {
            if (!barTap(a, bar)) continue;
            if (!here && !g.putBack(pages[v].snap, pages[v].key, pages[v].lines))
                return Found::Astray;
            here = false;
            s = &g.stage();
            Outcome o = play(*s, a, quiet);
            g.played(o);
            if (!o.faults.empty()) out.faults += o.faults;
            lv = runningLevelClip(*s);
            probe = probeOf(*s);
            if (o.goal || o.left || !o.faults.empty() || !lv || !probe) continue;
            const Standing now = standingOf(*lv, *probe);
            if (!sameProgress(now, before) || now.view != before.view) continue;
            Place next{snapshotLevel(*s, *lv), stateKey(*s, *lv), pages[v].lines + o.commands,
                       pages[v].ms + o.ms, pages[v].taps + o.taps};
            if (now.selected == 0 && now.panel == before.panel) { // a page turned
                if (pages.size() < kPlaces && seen.insert(next.key).second)
                    pages.push_back(std::move(next));
                continue;
            }
            const Found f = tapped(before, now, next);
            if (f != Found::No) return f;
        }
    }
    return Found::No;
}

// Each item on the bar's pages from `from` taken in hand and tried, until a use fills: the game
// left there, `at` set to it.
Found fillFrom(const GatherGame& g, TimeMs quiet, const Place& from, Place& at, Gathered& out) {
    std::unordered_set<std::string> blind;
    bool allBlind = false;
    if (blindTaps(g, quiet, from, blind, allBlind) == Found::Astray) return Found::Astray;
    if (allBlind) return Found::No; // no tap here takes an item
    return overPages(g, quiet, from, out,
                     [&](const Standing& before, const Standing& now, const Place& held) {
                         if (now.panel != before.panel) return Found::No;
                         return tryUses(g, quiet, held, now, blind, at);
                     });
}

// A tap off the bar at `from` (where the game stands, a panel open) that closes the panel and
// changes nothing else: the game left there, `at` set to it.
Found closePanel(const GatherGame& g, TimeMs quiet, const Place& from, const Standing& before,
                 Place& at) {
    const std::vector<std::string> bar = arrangementPaths(g.stage());
    bool here = true;
    for (const Action& t : actionsAt(g.stage())) {
        if (!plainTap(t, bar)) continue;
        if (!here && !g.putBack(from.snap, from.key, from.lines)) return Found::Astray;
        here = false;
        Outcome o = play(g.stage(), t, quiet);
        g.played(o);
        Clip* lv = runningLevelClip(g.stage());
        LevelProbe* probe = probeOf(g.stage());
        if (o.goal || o.left || !o.faults.empty() || !lv || !probe) continue;
        const Standing now = standingOf(*lv, *probe);
        if (now.panel.empty() && now.selected == 0 && sameProgress(now, before) &&
            now.view == before.view) {
            at = {{}, {}, from.lines + o.commands, from.ms + o.ms, from.taps + o.taps};
            return Found::Yes;
        }
    }
    return Found::No;
}

// From `from` (nothing in hand, no panel open), each tap on the bar's pages that opens a panel
// and nothing else, the panel filled there as fillInView fills and closed again, until one
// takes a fill: the game left where it closed, `at` set to it.
Found fillPanelFrom(const GatherGame& g, TimeMs quiet, const Place& from, Place& at,
                    Gathered& out) {
    return overPages(
        g, quiet, from, out, [&](const Standing&, const Standing& now, const Place& opened) {
            if (now.selected != 0 || now.panel.empty()) return Found::No;
            // Filled as a panel open in the search is, from its opening.
            GatherGame inPanel{
                g.stage,
                [&g, &opened](const std::string& sn, const StateKey& k, const std::string& l) {
                    return g.putBack(sn, k, opened.lines + l);
                },
                g.played};
            Gathered f = fillInView(inPanel, quiet);
            out.faults += f.faults;
            if (f.astray) return Found::Astray;
            if (f.taken == 0) return Found::No;
            Clip* lv = runningLevelClip(g.stage());
            if (!lv) return Found::Astray;
            const Place filled{snapshotLevel(g.stage(), *lv), stateKey(g.stage(), *lv),
                               opened.lines + f.commands, opened.ms + f.ms, opened.taps + f.taps};
            return closePanel(g, quiet, filled, standingNow(g.stage()), at);
        });
}

// Finds the next thing to do from where the last one left the game, until `next` finds none
// (or kTakes were done): `here` ends at the last one, `out.taken` counts them. False when the
// game could not be brought back.
template <typename Next> bool repeat(const GatherGame& g, Place& here, Gathered& out, Next next) {
    for (int n = 0; n < kTakes; ++n) {
        Place done;
        const Found f = next(here, done);
        if (f == Found::Astray) return false;
        if (f == Found::No) break;
        ++out.taken;
        Clip* now = runningLevelClip(g.stage());
        done.snap = snapshotLevel(g.stage(), *now);
        done.key = stateKey(g.stage(), *now);
        here = std::move(done);
    }
    return true;
}

// `next` made again and again from where the game stands (see repeat), the game left where the
// last one left it.
template <typename Next> Gathered repeatHere(const GatherGame& g, Next next) {
    Gathered out;
    Clip* lv = runningLevelClip(g.stage());
    if (!lv) return out;
    Place here{snapshotLevel(g.stage(), *lv), stateKey(g.stage(), *lv), "", 0, 0};
    if (!repeat(g, here, out,
                [&](const Place& from, Place& done) { return next(from, done, out); }) ||
        !g.putBack(here.snap, here.key, here.lines)) {
        out.astray = true;
        return out;
    }
    out.commands = here.lines;
    out.ms = here.ms;
    out.taps = here.taps;
    return out;
}

Gathered gatherFrom(const GatherGame& g, TimeMs quiet, bool open) {
    Gathered out;
    Stage& s = g.stage();
    Clip* lv = runningLevelClip(s);
    LevelProbe* probe = probeOf(s);
    if (!lv || !probe || !free(*probe)) return out;
    const Place start{snapshotLevel(s, *lv), stateKey(s, *lv), "", 0, 0};
    const int view = lv->currentFrame();
    Place here = start;
    if (!repeat(g, here, out, [&](const Place& from, Place& took) {
            return walkUntil(g, quiet, from, took, out, [open](Kind k, Stage&) {
                return k == Kind::PickUp || (open && k == Kind::Opening);
            });
        })) {
        out.astray = true;
        return out;
    }
    if (out.taken > 0 && !g.putBack(here.snap, here.key, here.lines)) {
        out.astray = true;
        return out;
    }
    Place back = here;
    Clip* now = runningLevelClip(g.stage());
    if (out.taken > 0 && now && now->currentFrame() != view) {
        Found f = walkUntil(g, quiet, here, back, out, [&](Kind k, Stage& st) {
            Clip* l = runningLevelClip(st);
            return k == Kind::Walk && l && l->currentFrame() == view;
        });
        if (f == Found::Astray) {
            out.astray = true;
            return out;
        }
        if (f == Found::No) out.taken = 0; // no way back to where it stood: nothing taken
    }
    if (out.taken == 0) {
        // As it was: the search walked about.
        if (!g.putBack(start.snap, start.key, start.lines)) out.astray = true;
        return out;
    }
    out.commands = back.lines;
    out.ms = back.ms;
    out.taps = back.taps;
    return out;
}

} // namespace

Gathered takeInReach(const GatherGame& g, TimeMs quiet) {
    return gatherFrom(g, quiet, false);
}

Gathered takeAndOpenInReach(const GatherGame& g, TimeMs quiet) {
    return gatherFrom(g, quiet, true);
}

bool opens(const Standing& before, Stage& s, const Outcome& o) {
    return kindOf(before, s, o) == Kind::Opening;
}

Gathered fillInView(const GatherGame& g, TimeMs quiet) {
    LevelProbe* probe = probeOf(g.stage());
    if (!probe || probe->probeSelected() != 0) return {};
    return repeatHere(g, [&](const Place& from, Place& filled, Gathered& out) {
        return fillFrom(g, quiet, from, filled, out);
    });
}

Gathered fillPanels(const GatherGame& g, TimeMs quiet) {
    LevelProbe* probe = probeOf(g.stage());
    if (!probe || !free(*probe)) return {};
    return repeatHere(g, [&](const Place& from, Place& filled, Gathered& out) {
        return fillPanelFrom(g, quiet, from, filled, out);
    });
}

bool fills(const Standing& before, int item, Stage& s, const Outcome& o) {
    Standing held = before;
    held.selected = item;
    return kindOf(held, s, o) == Kind::Fill;
}

Standing standingNow(Stage& s) {
    Clip* lv = runningLevelClip(s);
    LevelProbe* probe = probeOf(s);
    return lv && probe ? standingOf(*lv, *probe) : Standing{};
}

Gathered putDown(const GatherGame& g, TimeMs quiet) {
    Gathered out;
    Stage& s = g.stage();
    Clip* lv = runningLevelClip(s);
    LevelProbe* probe = probeOf(s);
    if (!lv || !probe || probe->probeSelected() == 0 || probe->openPanelClose()) return out;
    const Place start{snapshotLevel(s, *lv), stateKey(s, *lv), "", 0, 0};
    Place down;
    Found f =
        walkUntil(g, quiet, start, down, out, [](Kind k, Stage&) { return k == Kind::PutDown; });
    if (f == Found::Yes) {
        out.commands = down.lines;
        out.ms = down.ms;
        out.taps = down.taps;
    } else if (f == Found::Astray || !g.putBack(start.snap, start.key, start.lines)) {
        out.astray = true;
    }
    return out;
}

} // namespace bh
