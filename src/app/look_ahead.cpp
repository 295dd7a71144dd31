// The hints' search ahead on a copy of the game (see look_ahead.h).
#include "app/look_ahead.h"

#include "app/level_actions.h"
#include "app/player_actions.h"
#include "app/progress_score.h"
#include "app/shipped_game.h"
#include "runtime/level_api.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"
#include "shell/shell_api.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bh {

namespace {

// A state the search reached: how to go back to it and the action that first led there.
struct Reached {
    // What is tried from it: every action; after a page turn, the taps on the bar (the rest
    // play as from the state before); with an item just selected, the taps that may use it.
    enum Kind { Whole, PageTurned, Holding };
    std::string snap;
    long long from = -1; // the state it was reached from, -1 for the start
    Action via;
    Outcome outcome;
    long long held = 0; // the item selected there
    Kind kind = Whole;
    StateKey fold;
};

// The first action of the way to `to`, as a hint table holds it: a tap that only selects an
// item is told together with the tap after it that uses the item (spot, then, both lines).
HintAction firstAction(const std::vector<Reached>& states, long long to,
                       const std::vector<std::string>& bar) {
    std::vector<long long> way;
    for (long long v = to; v > 0; v = states[static_cast<std::size_t>(v)].from)
        way.insert(way.begin(), v);
    const Reached& first = states[static_cast<std::size_t>(way.front())];
    HintAction a{first.via.steps.front().path, "", first.outcome.commands};
    const bool selects = first.held != 0 && first.held != states[0].held && underAny(a.spot, bar);
    if (selects && way.size() > 1) {
        const Reached& use = states[static_cast<std::size_t>(way[1])];
        if (!underAny(use.via.steps.front().path, bar)) {
            a.then = use.via.steps.front().path;
            a.lines += use.outcome.commands;
        }
    }
    return a;
}

} // namespace

LookAhead::LookAhead() = default;
LookAhead::~LookAhead() = default;

// Sends the copy to the moment `snap` holds: the copy is made (and entered into the level) the
// first time, and again after a search completed or left its level. False when it cannot be
// made or the state put back is not `key` (checked for the player's moment; the copy's own
// snapshots go back as the explorer's do).
bool LookAhead::copyAt(Clip& level, const std::string& snap, const StateKey* key) {
    Stage& player = level.stage();
    if (!usable_) {
        ShellApi* shell = shellOf(player);
        if (cannotCopy_ || !shell || !player.settings) return false;
        copy_ = std::make_unique<ShippedGame>(Options{}, player.assetsDir, *player.settings);
        TimeMs spent = 0;
        usable_ = copy_->enter(shell->chosenLevel()) && settle(copy_->stage(), kQuietMs, spent) &&
                  runningLevelClip(copy_->stage());
        // A game that cannot be made or entered once (its files gone) is not tried at every ask.
        if (!usable_) {
            cannotCopy_ = true;
            return false;
        }
    }
    Stage& s = copy_->stage();
    Clip* lv = runningLevelClip(s);
    if (!lv) {
        usable_ = false; // gone while a snapshot was put back: made anew next time
        return false;
    }
    std::string why;
    if (lv->className() != level.className() || !restoreSettled(s, *lv, snap, kQuietMs, why))
        return false;
    return !key || stateKey(s, *lv) == *key;
}

std::optional<HintAction> LookAhead::wayOn(Clip& level, const HintTable& table) {
    std::string snap = snapshotLevel(level.stage(), level);
    if (!lastSnap_.empty() && snap == lastSnap_) {
        lastActions_ = 0;
        return lastFound_;
    }
    lastActions_ = 0;
    const StateKey key = stateKey(level.stage(), level);
    // What lies a tap or two away is found by a plain search; further on, by the one along the
    // table's way, which passes over the taps near the moment that lead nowhere new.
    lastFound_ = search(level, table, snap, key, false, kNearActions);
    if (!lastFound_) lastFound_ = search(level, table, snap, key, true, kActions);
    lastSnap_ = std::move(snap);
    return lastFound_;
}

// Breadth first from the player's moment, over states told apart as the explorer's fold tells
// them (states alike but for the bar's page and order play on alike): a page turned is followed
// only by taps on the bar it brings into view, and an item selected only by the taps that use
// it (a tap that keeps it, or does nothing with it, is the same as that tap first). So each
// action spent goes to a way a player could mean. With `byTheWay`, the controls the table's way
// to the exit taps (a view's door, an item to take) are tried first and the states they lead to
// expanded first: a player who took things in another order is mostly a few such taps from the
// next thing to take, deeper than a plain breadth-first search gets within its bound.
std::optional<HintAction> LookAhead::search(Clip& level, const HintTable& table,
                                            const std::string& snap, const StateKey& key,
                                            bool byTheWay, int bound) {
    if (!copyAt(level, snap, &key)) return std::nullopt;
    // (The copy may be made anew on the way: its stage is taken again after each return.)
    Stage* s = &copy_->stage();
    const long long score = progressScore(level);
    const StateKey startFold = foldedKey(level.stage(), level);
    const std::vector<std::string> bar = arrangementPaths(*s), out = waysOutOfLevel(*s);
    std::vector<Reached> states{{snap, -1, {}, {}, selectedItem(*s), Reached::Whole, startFold}};
    std::unordered_set<StateKey, StateKeyHash> seen{key}, folds{startFold};
    // The table's way to the exit: the controls it taps off the bar (a view's door, a thing to
    // take) and, for each item it selects, the spots it uses it on.
    std::unordered_set<std::string> route, usedOn;
    std::unordered_map<std::string, std::vector<std::string>> usesOf;
    for (const HintAction& h : table.actions) {
        if (!underAny(h.spot, bar)) route.insert(h.spot);
        if (!h.then.empty()) {
            usedOn.insert(h.then);
            usesOf[h.spot].push_back(h.then);
        }
    }
    // What is left to expand: a state and which of its taps, the first pass (the taps off the
    // bar, and selecting an item the way uses on a spot in view) or the rest (each other item
    // selected and tried everywhere would spend the bound near the start). The states the way's
    // taps lead to come first.
    using Expansion = std::pair<std::size_t, bool>;
    std::deque<Expansion> sooner{{0, false}}, later;
    while ((!sooner.empty() || !later.empty()) && lastActions_ < bound) {
        std::deque<Expansion>& q = sooner.empty() ? later : sooner;
        const auto [v, rest] = q.front();
        q.pop_front();
        const Reached::Kind kind = states[v].kind;
        if (v > 0 && !copyAt(level, states[v].snap, nullptr)) return std::nullopt;
        bool atState = true; // the copy stands at the state being expanded
        s = &copy_->stage();
        std::vector<Action> acts = actionsAt(*s);
        std::unordered_set<std::string> inView;
        for (const Action& a : acts)
            inView.insert(a.steps.front().path);
        auto onRoute = [&](const Action& a) {
            if (!byTheWay) return false;
            const std::string& p = a.steps.front().path;
            if (kind == Reached::Holding) return usedOn.count(p) > 0;
            if (!underAny(p, bar)) return route.count(p) > 0;
            auto u = usesOf.find(p);
            return u != usesOf.end() && std::any_of(u->second.begin(), u->second.end(),
                                                    [&](auto& h) { return inView.count(h) > 0; });
        };
        // A spot the way only uses items on does nothing with none selected: it waits too.
        auto firstPass = [&](const Action& a) {
            if (!byTheWay) return true;
            const std::string& p = a.steps.front().path;
            if (underAny(p, bar)) return onRoute(a);
            return route.count(p) > 0 || !usedOn.count(p);
        };
        std::stable_partition(acts.begin(), acts.end(), onRoute);
        bool restLeft = false;
        for (const Action& a : acts) {
            if (lastActions_ >= bound) break;
            const std::string& path = a.steps.front().path;
            if (underAny(path, out) || (kind == Reached::PageTurned && !underAny(path, bar)) ||
                (kind == Reached::Holding && underAny(path, bar)))
                continue;
            if (kind == Reached::Whole && firstPass(a) == rest) {
                restLeft = restLeft || !rest;
                continue;
            }
            if (!atState && !copyAt(level, states[v].snap, nullptr)) return std::nullopt;
            atState = false;
            s = &copy_->stage();
            Outcome o = play(*s, a, kQuietMs);
            ++lastActions_;
            Clip* lv = runningLevelClip(*s);
            // A way out of the level, or the completion: the copy is made anew to go on.
            if (o.left || o.goal || !lv) usable_ = false;
            if (!o.faults.empty() || o.left || (!lv && !o.goal)) continue;
            const auto from = static_cast<long long>(v);
            if (o.goal) {
                states.push_back({{}, from, a, o, 0, Reached::Whole, {}});
                return firstAction(states, static_cast<long long>(states.size()) - 1, bar);
            }
            // The exact key tells apart only what the fold does not: the bar's page and order.
            const bool onBar = underAny(path, bar);
            const StateKey k = onBar ? stateKey(*s, *lv) : StateKey{};
            if (onBar && seen.count(k)) continue;
            const StateKey fold = foldedKey(*s, *lv);
            const bool further =
                (!(fold == startFold) && table.byState(fold)) || progressScore(*lv) > score;
            Reached next{{}, from, a, o, o.selectedId, Reached::Whole, fold};
            if (further) {
                states.push_back(std::move(next));
                return firstAction(states, static_cast<long long>(states.size()) - 1, bar);
            }
            if (kind == Reached::Holding) continue; // the item was not used
            if (onBar && o.selectedId && o.selectedId != states[v].held)
                next.kind = Reached::Holding;
            else if (onBar && fold == states[v].fold)
                next.kind = Reached::PageTurned;
            else if (!folds.insert(fold).second)
                continue; // plays on like a state reached already
            if (onBar) seen.insert(k);
            next.snap = snapshotLevel(*s, *lv);
            (onRoute(a) ? sooner : later).push_back({states.size(), false});
            states.push_back(std::move(next));
        }
        if (restLeft) later.push_back({v, true});
    }
    return std::nullopt;
}

} // namespace bh
