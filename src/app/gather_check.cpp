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

// Whether a moment the search's states do not hold leads into them (or to the completion):
// breadth first over every action, a few hundred plays at most.
constexpr int kPlays = 400;

bool leadsIn(WalkGame& g, const std::unordered_set<StateKey, StateKeyHash>& met,
             const std::string& lead) {
    struct Node {
        std::string snap;
        StateKey key;
        std::string lines; // after the walk's
    };
    Clip* lv = runningLevelClip(g.stage());
    if (!lv) return false;
    std::vector<Node> nodes{{snapshotLevel(g.stage(), *lv), stateKey(g.stage(), *lv), lead}};
    std::unordered_set<StateKey, StateKeyHash> seen{foldedKey(g.stage(), *lv)};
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
            const StateKey f = foldedKey(g.stage(), *now);
            if (met.count(f)) return true;
            if (seen.insert(f).second)
                nodes.push_back({snapshotLevel(g.stage(), *now), stateKey(g.stage(), *now),
                                 nodes[v].lines + o.commands});
        }
    }
    return false;
}

// One moment of a walk with no panel open: an item in hand is put down on the side first (a
// player can always do that), then what is in reach is taken and the state it leads to looked
// up. The walk is put back where it stood; false when it cannot be.
bool checkMoment(WalkGame& g, const std::unordered_set<StateKey, StateKeyHash>& met,
                 const std::string& entry, TimeMs quiet, bool gather, bool fill, bool open,
                 GatherCheck& c) {
    Clip* lv = runningLevelClip(g.stage());
    auto* probe = dynamic_cast<LevelProbe*>(lv);
    const std::string snap = snapshotLevel(g.stage(), *lv);
    const StateKey key = stateKey(g.stage(), *lv);
    std::string lead; // the lines played on the side so far
    // Each part played on the side goes back to its own moments after the lines before it.
    auto onSide = [&](Gathered (*part)(const GatherGame&, TimeMs)) {
        GatherGame gg{
            [&]() -> Stage& { return g.stage(); },
            [&g, before = lead](const std::string& s, const StateKey& k, const std::string& l) {
                return g.putBack(s, k, before + l);
            },
            [](const Outcome&) {}};
        Gathered got = part(gg, quiet);
        lead += got.commands;
        return got;
    };
    if (probe->probeSelected() != 0) {
        Gathered down = onSide(putDown);
        if (down.astray) return false;
        if (down.commands.empty()) return true; // nothing puts it down here
    }
    auto take = open ? takeAndOpenInReach : takeInReach;
    if (gather && onSide(take).astray) return false;
    if (fill) {
        Gathered got = onSide(fillInView);
        if (got.astray) return false;
        // What the fills laid bare is taken too, as the search takes it.
        if (gather && got.taken > 0 && onSide(take).astray) return false;
    }
    ++c.checked;
    Clip* now = runningLevelClip(g.stage());
    const bool known = now && met.count(foldedKey(g.stage(), *now));
    if (!known) {
        // Outside the search's states: it must at least lead into them.
        if (leadsIn(g, met, lead))
            ++c.outside;
        else if (c.misses.size() < kMisses)
            c.misses.push_back({"taking the things in reach from here leads to a state the search "
                                "never met, and no way from it within a few hundred actions does",
                                entry + g.lines + "# taking what is in reach:\n" + lead});
    }
    return lead.empty() && known ? true : g.putBack(snap, key, "");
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
            if (!probe->openPanelClose() &&
                !checkMoment(g, met, entry, quiet, gather, fill, open, c))
                break;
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
