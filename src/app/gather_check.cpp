// Random walks checked against a gathering search's states (see gather_check.h). The walks'
// choices come from a fixed seed, so a check comes out the same every run.
#include "app/gather_check.h"

#include "app/take_in_reach.h"
#include "platform/driver.h"
#include "platform/random.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"

#include <sstream>

namespace bh {

namespace {

constexpr std::size_t kMisses = 5;

struct WalkGame {
    const SessionFactory& make;
    TimeMs quiet;
    std::unique_ptr<GameSession> game;
    std::string lines; // the walk so far, from the level's first view

    Stage& stage() { return game->stage(); }

    // A fresh game at the level's first view, then the walk so far and the lines after it.
    bool replay(const std::string& more) {
        game = make();
        TimeMs spent = 0;
        settle(stage(), quiet, spent);
        Driver d(stage());
        std::ostringstream out, err;
        return d.runText(lines + more, "walk", out, err);
    }

    // Back to a moment of the walk (a gathering tried on the side): its snapshot, else a replay.
    bool putBack(const std::string& snap, const StateKey& key, const std::string& more) {
        if (Clip* lv = runningLevelClip(stage())) {
            std::string why;
            if (restoreSettled(stage(), *lv, snap, quiet, why) && stateKey(stage(), *lv) == key)
                return true;
        }
        if (!replay(more)) return false;
        Clip* lv = runningLevelClip(stage());
        return lv && stateKey(stage(), *lv) == key;
    }
};

// What the check plays against: the walk's game, the search's states and what it did after its
// steps.
struct Against {
    WalkGame& g;
    const std::unordered_set<StateKey, StateKeyHash>& met;
    TimeMs quiet;
    bool gather, fill, open;

    // Whether the search met where the game stands. With openings, the search holds a state
    // with a panel open by the panel alone (the same panel open in another view is the same
    // state), so a moment with a panel open is looked up by that key.
    bool metHere() {
        Clip* lv = runningLevelClip(g.stage());
        if (!lv) return false;
        if (open)
            if (StateKey p = inPanelKey(g.stage(), *lv); !(p == StateKey{}))
                return met.count(p) > 0;
        return met.count(foldedKey(g.stage(), *lv)) > 0;
    }
};

// Parts of a gathering played on the side, one after another from a moment reached by `before`
// (lines after the walk's): each goes back to its own moments after the lines before it, and
// `lead` gathers what they played.
struct OnSide {
    Against& a;
    std::string before, lead;

    Gathered operator()(Gathered (*part)(const GatherGame&, TimeMs)) {
        GatherGame gg{
            [this]() -> Stage& { return a.g.stage(); },
            [this, at = before + lead](const std::string& s, const StateKey& k,
                                       const std::string& l) { return a.g.putBack(s, k, at + l); },
            [](const Outcome&) {}};
        Gathered got = part(gg, a.quiet);
        lead += got.commands;
        return got;
    }

    // The fills the search would have made where the game stands, and what they laid bare;
    // with openings, a panel left unfilled is filled too (the search fills a panel it opened
    // before anything else there). False when the game could not be brought back.
    bool fills(bool panels) {
        Gathered got = (*this)(fillInView);
        if (got.astray) return false;
        auto take = a.open ? takeAndOpenInReach : takeInReach;
        if (a.gather && got.taken > 0 && (*this)(take).astray) return false;
        return !(panels && a.open && (*this)(fillPanels).astray);
    }
};

// Whether a moment the search's states do not hold leads into them (or to the completion):
// breadth first over every action, a few hundred plays at most. A player who walked away from
// what the search fills at once (a row of sockets, a panel) leads in by going back and filling
// it: in each view the look ahead reaches, the fills are made on the side once.
constexpr int kPlays = 400;

bool leadsIn(Against& in, const std::string& lead) {
    WalkGame& g = in.g;
    struct Node {
        std::string snap;
        StateKey key;
        std::string lines; // after the walk's
    };
    Clip* lv = runningLevelClip(g.stage());
    if (!lv) return false;
    std::vector<Node> nodes{{snapshotLevel(g.stage(), *lv), stateKey(g.stage(), *lv), lead}};
    std::unordered_set<StateKey, StateKeyHash> seen{foldedKey(g.stage(), *lv)};
    std::unordered_set<int> filledIn{lv->currentFrame()}; // the moment's own view was filled
    int plays = 0;
    for (std::size_t v = 0; v < nodes.size() && plays < kPlays; ++v) {
        if (v > 0 && !g.putBack(nodes[v].snap, nodes[v].key, nodes[v].lines)) return false;
        bool here = true;
        for (const Action& a : actionsAt(g.stage())) {
            if (plays >= kPlays) break;
            if (!here && !g.putBack(nodes[v].snap, nodes[v].key, nodes[v].lines)) return false;
            here = false;
            Outcome o = play(g.stage(), a, g.quiet);
            ++plays;
            if (o.goal) return true;
            Clip* now = runningLevelClip(g.stage());
            if (o.left || !o.faults.empty() || !now) continue;
            if (in.metHere()) return true;
            if (!seen.insert(foldedKey(g.stage(), *now)).second) continue;
            nodes.push_back({snapshotLevel(g.stage(), *now), stateKey(g.stage(), *now),
                             nodes[v].lines + o.commands});
            auto* probe = dynamic_cast<LevelProbe*>(now);
            if (in.fill && probe && probe->probeSelected() == 0 && !probe->openPanelClose() &&
                filledIn.insert(now->currentFrame()).second) {
                OnSide side{in, nodes.back().lines, ""};
                if (!side.fills(true)) return false;
                if (!side.lead.empty() && in.metHere()) return true;
            }
        }
    }
    return false;
}

// One moment of a walk with no panel open: an item in hand is put down on the side first (a
// player can always do that), then what is in reach is taken and the state it leads to looked
// up. The walk is put back where it stood; false when it cannot be.
bool checkMoment(Against& in, const std::string& entry, GatherCheck& c) {
    WalkGame& g = in.g;
    Clip* lv = runningLevelClip(g.stage());
    auto* probe = dynamic_cast<LevelProbe*>(lv);
    const std::string snap = snapshotLevel(g.stage(), *lv);
    const StateKey key = stateKey(g.stage(), *lv);
    OnSide side{in, "", ""};
    if (probe->probeSelected() != 0) {
        Gathered down = side(putDown);
        if (down.astray) return false;
        if (down.commands.empty()) return true; // nothing puts it down here
    }
    auto take = in.open ? takeAndOpenInReach : takeInReach;
    if (in.gather && side(take).astray) return false;
    if (in.fill && !side.fills(false)) return false;
    ++c.checked;
    const bool known = in.metHere();
    if (!known) {
        // Outside the search's states: it must at least lead into them, first by the panels'
        // fills the search makes once a panel is open.
        bool filledIn = false;
        if (in.fill && in.open) {
            Gathered got = side(fillPanels);
            if (got.astray) return false;
            filledIn = got.taken > 0 && in.metHere();
        }
        if (filledIn || leadsIn(in, side.lead))
            ++c.outside;
        else if (++c.missed <= static_cast<long>(kMisses))
            c.misses.push_back({"taking the things in reach from here leads to a state the search "
                                "never met, and no way from it within a few hundred actions does",
                                entry + g.lines + "# taking what is in reach:\n" + side.lead});
    }
    return side.lead.empty() && known ? true : g.putBack(snap, key, "");
}

} // namespace

GatherCheck checkGathering(const SessionFactory& make,
                           const std::unordered_set<StateKey, StateKeyHash>& met,
                           const std::vector<std::string>& starts, int steps, TimeMs quiet,
                           bool gather, bool fill, bool open) {
    GatherCheck c;
    Random rng(0x67617468ull);
    for (const std::string& from : starts) {
        WalkGame g{make, quiet, nullptr, from};
        if (!g.replay("")) continue;
        const std::string entry = g.game->entryScript();
        for (int n = 0; n < steps; ++n) {
            Clip* lv = runningLevelClip(g.stage());
            auto* probe = dynamic_cast<LevelProbe*>(lv);
            if (!lv || !probe) break;
            Against in{g, met, quiet, gather, fill, open};
            if (!probe->openPanelClose() && !checkMoment(in, entry, c)) break;
            std::vector<Action> acts = actionsAt(g.stage());
            // A walk stays in the level: its menu's ways out lead nowhere a check can follow.
            const std::vector<std::string> out = waysOutOfLevel(g.stage());
            std::erase_if(acts, [&](const Action& a) { return underAny(a.steps[0].path, out); });
            if (acts.empty()) break;
            const Action& a = acts[static_cast<std::size_t>(rng.next() * acts.size())];
            Outcome o = play(g.stage(), a, quiet);
            g.lines += o.commands;
            if (o.goal || o.left || !o.faults.empty()) break;
        }
    }
    return c;
}

} // namespace bh
