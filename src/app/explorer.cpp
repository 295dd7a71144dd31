// The explorer's search (see explorer.h): going back to a state (a snapshot put back, else a
// replay), the worker processes, the bookkeeping and what it proves from the graph once the
// search is done. The actions and playing them are level_actions.h's.
#include "app/explorer.h"

#include "app/explore_book.h"
#include "app/explore_store.h"
#include "app/gather_check.h"
#include "app/level_actions.h"
#include "app/player_actions.h"
#include "app/progress_score.h"
#include "app/take_in_reach.h"
#include "platform/driver.h"
#include "platform/script_host.h"
#include "runtime/bytes.h"
#include "runtime/explorable.h"
#include "runtime/level_api.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace bh {

namespace {

// One game that can be sent to any state found so far: by putting the state's snapshot back
// onto the running level (and checking the state key), else by a fresh game replaying the way.
struct Walker {
    const SessionFactory& make;
    const ExploreOptions& opt;
    std::unique_ptr<GameSession> game;
    bool usable = true; // the level is still running (not completed, not left)
    long restores = 0, replays = 0, misses = 0;
    std::string missWhy; // the first reason a restore was refused or came out wrong
    long moves = 0;      // plays and ways back so far: unchanged, the game stands where it stood

    Stage& stage() { return game->stage(); }

    void freshGame() {
        game = make();
        TimeMs spent = 0;
        settle(game->stage(), opt.quietLimitMs, spent);
        usable = runningLevelClip(game->stage()) != nullptr;
    }

    bool keyIs(const StateKey& key) {
        Clip* lv = runningLevelClip(stage());
        return lv && stateKey(stage(), *lv) == key;
    }

    bool replayTo(const StateKey& key, const std::string& path) {
        ++moves;
        ++replays;
        freshGame();
        Driver d(stage());
        std::ostringstream out, err;
        if (!d.runText(path, "replay", out, err)) return false;
        usable = true;
        return keyIs(key);
    }

    // False when neither way reaches the state (a fault of the search or of the game).
    bool goTo(const std::string& snap, const StateKey& key, const std::string& path) {
        ++moves;
        if (!opt.replayOnly && !snap.empty()) {
            if (!usable) freshGame();
            Clip* lv = runningLevelClip(stage());
            std::string why;
            if (lv && restoreSettled(stage(), *lv, snap, opt.quietLimitMs, why)) {
                if (keyIs(key)) {
                    ++restores;
                    return true;
                }
                why = "the state put back has another key";
                if (std::getenv("BH_EXPLORE_TRACE")) {
                    Clip* l2 = runningLevelClip(stage());
                    std::cerr << "RESTORED " << (l2 ? describeState(stage(), *l2) : "") << "\n";
                }
            }
            ++misses;
            if (missWhy.empty()) missWhy = why;
        }
        return replayTo(key, path);
    }

    void played(const Outcome& o) {
        ++moves;
        if (o.goal || o.left) usable = false;
    }
};

// --- messages between the processes -----------------------------------------------------------

// Each message is its length and its bytes, over a stream socket: a snapshot can be larger than
// any packet. A worker only writes while the bookkeeper waits for it, so neither side blocks
// the other for long.
enum Kind : long long { kJob = 1, kReply, kQuit, kReport, kSnap, kTrying, kDone };

void sendMsg(int fd, const std::string& m) {
    std::uint64_t n = m.size();
    std::string out(reinterpret_cast<const char*>(&n), sizeof n);
    out += m;
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
        ssize_t k = write(fd, p, left);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) _exit(3);
        p += k;
        left -= static_cast<std::size_t>(k);
    }
}

bool readAll(int fd, char* p, std::size_t n) {
    while (n > 0) {
        ssize_t k = read(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool recvMsg(int fd, std::string& m) {
    std::uint64_t n = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&n), sizeof n)) return false;
    if (n > (std::uint64_t{1} << 32)) return false;
    m.resize(static_cast<std::size_t>(n));
    return readAll(fd, m.data(), m.size());
}

// A step found by a worker: from a state, by an action, to a state (or a fault only).
struct Report {
    long long from = 0;
    long long depth = 0;
    long long score = 0; // the level's flags set
    bool hasState = false;
    bool goal = false;
    bool filled = false;  // a fill, its state's one step: the state's other actions were not tried
    bool inPanel = false; // its fold leaves out the view behind the open panel
    StateKey key, progress, fold;
    TimeMs ms = 0;
    int taps = 0;
    std::string commands, spot, then, faults;
    std::string encode() const {
        ByteWriter w;
        w.i64(kReport);
        for (long long v :
             {from, depth, score, static_cast<long long>(hasState), static_cast<long long>(goal),
              static_cast<long long>(filled), static_cast<long long>(inPanel)})
            w.i64(v);
        for (std::uint64_t v : {key.a, key.b, progress.a, progress.b, fold.a, fold.b})
            w.u64(v);
        w.i64(ms);
        w.i64(taps);
        for (const std::string* s : {&commands, &spot, &then, &faults})
            w.str(*s);
        return w.buf;
    }
    static Report decode(ByteReader& r) {
        Report x;
        x.from = r.i64();
        x.depth = r.i64();
        x.score = r.i64();
        x.hasState = r.i64() != 0;
        x.goal = r.i64() != 0;
        x.filled = r.i64() != 0;
        x.inPanel = r.i64() != 0;
        x.key.a = r.u64();
        x.key.b = r.u64();
        x.progress.a = r.u64();
        x.progress.b = r.u64();
        x.fold.a = r.u64();
        x.fold.b = r.u64();
        x.ms = r.i64();
        x.taps = static_cast<int>(r.i64());
        for (std::string* s : {&x.commands, &x.spot, &x.then, &x.faults})
            *s = r.str();
        return x;
    }
};

struct Job {
    long long id = 0, depth = 0;
    StateKey key;
    std::string snap, path;
    bool full = false; // every action tried, a fill or not
};

// --- the worker side --------------------------------------------------------------------------

struct Worker {
    Walker walk;
    int fd;
    const ExploreOptions& opt;
    long actions = 0, checks = 0;
    std::vector<std::string> checkFaults; // action lines, then "# what differs"

    Stage& stage() { return walk.stage(); }

    static std::string describeAction(const Action& a) {
        std::string s;
        for (auto& st : a.steps)
            s += "tap " + st.path + "\n";
        return s;
    }

    Report reportOf(long long from, long long depth, const Outcome& o, const Action& a,
                    const Action* second) {
        Report r;
        r.from = from;
        r.depth = depth;
        r.goal = o.goal;
        r.hasState = true;
        r.ms = o.ms;
        r.taps = o.taps;
        r.commands = o.commands;
        r.faults = o.faults;
        r.spot = a.steps.empty() ? "" : a.steps.front().path;
        if (second && !second->steps.empty()) r.then = second->steps.front().path;
        if (!o.goal) {
            Clip* lv = runningLevelClip(stage());
            if (lv) {
                r.key = stateKey(stage(), *lv);
                if (std::getenv("BH_EXPLORE_TRACE"))
                    std::cerr << "DESC " << r.key.hex() << " " << describeState(stage(), *lv)
                              << "\n";
                r.progress = progressKey(*lv);
                r.fold = foldedKey(stage(), *lv);
                // Opening: a panel open in one view is the same panel open in another; what it
                // leads to when closed differs by the view only, and walks join the views.
                if (opt.open && !opt.guided)
                    if (StateKey p = inPanelKey(stage(), *lv); !(p == StateKey{})) {
                        r.fold = p;
                        r.inPanel = true;
                    }
                r.score = progressScore(*lv);
            }
        }
        return r;
    }

    // Where a state stands before an action: what the action is measured against.
    struct Before {
        std::string mark;           // progressMark
        StateKey key, fold;         // stateKey, foldedKey
        long long held = 0;         // the item selected
        int pickUps = 0;            // the things picked up so far
        std::set<std::string> taps; // the controls a tap reaches
        // Those whose tap never asks which item is selected and leaves the flags and the items
        // as they were (a walk): with an item in hand they do the same, so the item is not
        // tried on them.
        std::set<std::string> blind;
        Standing stand; // what a fill is told by
    };

    // Gathering: after a step that picked a thing up, the other things in reach are taken as
    // part of it, and after a fill what it laid bare (the slab's stone). Only then: the first thing
    // taken of those lying about is each of them in turn, and after it all the rest are taken in
    // one go; a step that opened a way or a box is followed by the taking of the first thing it
    // shows. (Whether a step is gathered after is told by the step alone, so a run comes out the
    // same whichever worker plays it.)
    // Opening too: a step that opened something (the trunk's lid) is gathered after like a
    // pick-up, and the gathering opens what else it can.
    void gather(const Job& job, Outcome& o, const Before& b, bool filled) {
        if (o.goal || o.left || !o.faults.empty()) return;
        auto* probe = dynamic_cast<LevelProbe*>(runningLevelClip(stage()));
        if (!probe) return;
        const bool took = filled || probe->probePickUps() > b.pickUps;
        if (!took && !(opt.open && opens(b.stand, stage(), o))) return;
        alongside(job, o, "taking the things in reach",
                  opt.open ? takeAndOpenInReach : takeInReach);
    }

    // A whole search filling expands a state by its fills where it can, unless the state is
    // expanded again in full.
    bool fillsIn(const Job& job) const { return opt.fill && !opt.guided && !job.full; }

    // Filling: after a use that filled something, the fills left where it stands, as part of
    // the same step.
    void fillRest(const Job& job, Outcome& o) {
        alongside(job, o, "filling what is in view", fillInView);
    }

    // Plays `take` from where the step `o` ended and adds what it played to the step. Where
    // neither a snapshot nor a replay leads back to a moment of it: as if nothing was taken,
    // from where the step ended, and said.
    void alongside(const Job& job, Outcome& o, const char* what,
                   Gathered (*take)(const GatherGame&, TimeMs)) {
        Clip* lv = runningLevelClip(stage());
        if (!lv) return;
        const StateKey ended = stateKey(stage(), *lv);
        const std::string way = job.path + o.commands;
        GatherGame g{[this]() -> Stage& { return walk.stage(); },
                     [&](const std::string& snap, const StateKey& key, const std::string& lines) {
                         return walk.goTo(snap, key, way + lines);
                     },
                     [this](const Outcome& x) { walk.played(x); }};
        Gathered got = take(g, opt.quietLimitMs);
        actions += got.taps;
        if (got.astray) {
            o.faults += std::string(what) + " went astray\n";
            if (!walk.replayTo(ended, way)) o.faults += "replaying the step went astray too\n";
            return;
        }
        o.commands += got.commands;
        o.ms += got.ms;
        o.taps += got.taps;
        o.faults += got.faults;
    }

    // Tells the bookkeeper; sends the snapshot of where the game stands when the state is new.
    void finish(const Job& job, const Outcome& played, const Action& a, const Action* second,
                const Before& b, bool filled = false) {
        Outcome o = played;
        if (opt.gather) gather(job, o, b, filled);
        Report r = reportOf(job.id, job.depth + 1, o, a, second);
        r.filled = filled;
        sendMsg(fd, r.encode());
        std::string m;
        if (!recvMsg(fd, m)) _exit(3);
        ByteReader rd{m};
        rd.i64(); // kReply
        rd.i64(); // the state's number
        if (rd.i64() != 0) {
            Clip* lv = runningLevelClip(stage());
            ByteWriter w;
            w.i64(kSnap);
            w.str(lv && !o.goal ? snapshotLevel(stage(), *lv) : std::string());
            sendMsg(fd, w.buf);
        }
    }

    // What an action leads to, as the check compares it: the state (or the completion, or the
    // level left) and the faults on the way.
    static std::string outcomeMark(Stage& s, const Outcome& o) {
        std::string m = o.goal ? "completed" : o.left ? "left" : "";
        if (m.empty()) {
            Clip* lv = runningLevelClip(s);
            m = lv ? stateKey(s, *lv).hex() : "no level";
        }
        return m + "|" + o.faults;
    }

    static std::string tapList(Stage& s) {
        std::string out;
        for (const Action& a : actionsAt(s))
            out += describeAction(a);
        return out;
    }

    // The check: the same actions played on a fresh game that replayed its way to the state
    // give the same state and the same faults as they did after the restore.
    void check(const Job& job, const std::string& tapsThere, const std::vector<const Action*>& as,
               const std::string& mark) {
        ++checks;
        std::string acts;
        for (const Action* a : as)
            acts += describeAction(*a);
        Walker fresh{walk.make, opt, nullptr};
        if (!fresh.replayTo(job.key, job.path)) {
            if (std::getenv("BH_EXPLORE_TRACE")) {
                Clip* l = runningLevelClip(fresh.stage());
                std::cerr << "REPLAYED " << job.key.hex() << " "
                          << (l ? describeState(fresh.stage(), *l) : "") << "\n";
            }
            checkFaults.push_back("# replaying the way to this state does not reach it\n");
            return;
        }
        std::string tapsReplayed = tapsThere.empty() ? "" : tapList(fresh.stage());
        if (tapsReplayed != tapsThere) {
            checkFaults.push_back("# the state put back offers other taps than the state "
                                  "replayed\n");
            if (std::getenv("BH_EXPLORE_TRACE"))
                std::cerr << "TAPS restored:\n" << tapsThere << "replayed:\n" << tapsReplayed;
        }
        Outcome o;
        for (const Action* a : as) {
            o = play(fresh.stage(), *a, opt.quietLimitMs);
            if (o.goal || o.left) break;
        }
        std::string again = outcomeMark(fresh.stage(), o);
        if (again != mark)
            checkFaults.push_back(acts + "# played on the state put back it ends in " + mark +
                                  ", played after replaying the way in " + again + "\n");
    }

    Before before() {
        Before b;
        Stage& s = stage();
        b.mark = progressMark(s);
        b.held = selectedItem(s);
        if (Clip* lv = runningLevelClip(s)) {
            b.key = stateKey(s, *lv);
            b.fold = foldedKey(s, *lv);
            if (auto* probe = dynamic_cast<LevelProbe*>(lv)) b.pickUps = probe->probePickUps();
        }
        for (const Action& x : actionsAt(s))
            b.taps.insert(x.steps.front().path);
        if (opt.fill || opt.open) b.stand = standingNow(s);
        return b;
    }

    // Only the arrangement changed (an inventory page turned): the same state, folded.
    bool rearrangedOnly(const Before& b) {
        Clip* lv = runningLevelClip(stage());
        return lv && !(stateKey(stage(), *lv) == b.key) && foldedKey(stage(), *lv) == b.fold;
    }

    static bool plainTaps(const Action& a) {
        for (const Step& st : a.steps)
            if (!st.mechanism.expired() || !st.drag.empty()) return false;
        return true;
    }

    static Outcome joined(const Outcome& first, const Outcome& then) {
        Outcome both = then;
        both.commands = first.commands + then.commands;
        both.ms = first.ms + then.ms;
        both.taps = first.taps + then.taps;
        return both;
    }

    // A page of the inventory turns a few times at most before a player finds an item.
    static constexpr int kPageTurns = 8;

    // The plain taps here (not the bar's) that never ask which item is selected and change
    // neither the flags nor the items (Before::blind), each played once from the state to see.
    // False once going back went astray.
    bool findBlind(const Job& job, const std::vector<Action>& acts, Before& b, bool& atState) {
        const std::vector<std::string> bar = arrangementPaths(stage());
        for (const Action& a : acts) {
            if (!plainTaps(a) || underAny(a.steps.front().path, bar)) continue;
            if (!atState && !walk.goTo(job.snap, job.key, job.path)) return false;
            atState = false;
            const long asked = selectionAsks(stage());
            if (asked < 0) return true;
            Outcome o = play(walk.stage(), a, opt.quietLimitMs);
            ++actions;
            walk.played(o);
            if (!o.left && !o.goal && selectionAsks(stage()) == asked &&
                progressMark(stage()) == b.mark)
                b.blind.insert(a.steps.front().path);
        }
        return true;
    }

    void expand(const Job& job) {
        if (!walk.goTo(job.snap, job.key, job.path)) return astray(job);
        bool checking = opt.checkEvery > 0 && job.id % opt.checkEvery == 0;
        std::string tapsHere = checking ? tapList(stage()) : std::string();
        Before b = before();
        bool atState = true;
        std::vector<Action> acts = actionsAt(stage());
        if (!findBlind(job, acts, b, atState)) return astray(job);
        if (fillsIn(job)) {
            // The bar first: a fill found there is the state's one step.
            const std::vector<std::string> bar = arrangementPaths(stage());
            std::stable_partition(acts.begin(), acts.end(), [&](const Action& a) {
                return underAny(a.steps.front().path, bar);
            });
        }
        for (const Action& a : acts) {
            ByteWriter t;
            t.i64(kTrying);
            t.str(describeAction(a));
            sendMsg(fd, t.buf);
            if (!atState && !walk.goTo(job.snap, job.key, job.path)) return astray(job);
            atState = false;
            Outcome o = play(walk.stage(), a, opt.quietLimitMs);
            ++actions;
            walk.played(o);
            if (checking) check(job, tapsHere, {&a}, outcomeMark(stage(), o));
            if (!carryOn(job, b, a, o, {&a}, checking, kPageTurns)) return;
        }
    }

    // Plays each action from where the game stands now (put back there by `here` before each
    // but the first) and carries each on. False once going back went astray.
    template <typename Then> bool fromHere(const Job& job, const Outcome& o, Then then) {
        Clip* lv = runningLevelClip(stage());
        if (!lv) return true;
        Job here{job.id, job.depth, stateKey(stage(), *lv), snapshotLevel(stage(), *lv),
                 job.path + o.commands};
        bool atHere = true;
        std::vector<Action> next = actionsAt(stage());
        for (const Action& n : next) {
            if (!atHere && !walk.goTo(here.snap, here.key, here.path)) {
                astray(job);
                return false;
            }
            const long moved = walk.moves;
            if (!then(n)) return false;
            atHere = walk.moves == moved; // an action passed over leaves the game where it was
        }
        return true;
    }

    // What the taps so far (`done`, the actions `chain`, with outcome `o`) lead to: a state of
    // their own, or, when they only turned a page or selected an item, the taps that make
    // something of that. False once going back went astray.
    bool carryOn(const Job& job, const Before& b, const Action& done, const Outcome& o,
                 const std::vector<const Action*>& chain, bool checking, int turnsLeft,
                 StateKey last = {}) {
        if (o.left) return true;
        bool composed = turnsLeft < kPageTurns;
        StateKey now;
        if (Clip* lv = runningLevelClip(stage())) now = stateKey(stage(), *lv);
        // Turned back to where it began, or a turn that turned nothing (the last page): the
        // taps that follow are tried from there on their own.
        if (composed && o.faults.empty() && !o.goal && (now == b.key || now == last)) return true;
        auto played = [&](const Action& n) {
            Outcome o2 = play(walk.stage(), n, opt.quietLimitMs);
            ++actions;
            walk.played(o2);
            std::vector<const Action*> longer = chain;
            longer.push_back(&n);
            if (checking) check(job, "", longer, outcomeMark(stage(), o2));
            return std::pair{o2, longer};
        };
        // A page turn shows other items of the same bar: a state that differs only in the page
        // is the same state folded, so the turn is one action with what it brings into view
        // (an item's icon, tapped), or with a further turn the same way.
        if (!o.selected && !o.goal && o.faults.empty() && plainTaps(done) && rearrangedOnly(b)) {
            if (turnsLeft == 0) return true; // a page turned, and nothing found on it
            return fromHere(job, o, [&](const Action& next) {
                const std::string& first = next.steps.front().path;
                if (b.taps.count(first) && first != done.steps.back().path) return true;
                auto [o2, longer] = played(next);
                Action more = done;
                more.steps.insert(more.steps.end(), next.steps.begin(), next.steps.end());
                return carryOn(job, b, more, joined(o, o2), longer, checking, turnsLeft - 1, now);
            });
        }
        // A tap that selects an item and does more (a container's panel opens) is a state of
        // its own; one that only selects pairs with each tap that uses the item. A tap made
        // while an item stays selected (a way to another view) is a step of its own in a whole
        // search; the guided one, after the exit only, pairs it too and stays narrow.
        if (o.selected && plainTaps(done) && o.faults.empty() &&
            (opt.guided || o.selectedId != b.held) && progressMark(stage()) == b.mark) {
            // An item is held: each tap that uses it (ends the selection) makes one action
            // with the selection. A tap that keeps it selected is the same as doing that first.
            std::vector<std::string> bar = arrangementPaths(stage());
            return fromHere(job, o, [&](const Action& use) {
                // A tap on the bar (another item, a page) only changes what is selected.
                if (underAny(use.steps.front().path, bar)) return true;
                const bool blind = b.blind.count(use.steps.front().path) > 0;
                if (blind && !checking) return true;
                auto [o2, longer] = played(use);
                if (o2.left) return true;
                if (blind && (o2.goal || !o2.faults.empty() ||
                              (progressMark(stage()) != b.mark && o2.selectedId != o.selectedId))) {
                    std::string acts;
                    for (const Action* x : longer)
                        acts += describeAction(*x);
                    checkFaults.push_back(acts + "# a tap that never asks what is selected did "
                                                 "more with an item in hand\n");
                }
                // A tap that changes neither the level's flags nor the items it holds used
                // nothing: it is the same as that tap with nothing selected (tried on its own),
                // or as selecting afterwards. So is one that leaves the item selected (a pick-up
                // with an item in hand).
                if (!o2.goal && o2.faults.empty() &&
                    (progressMark(stage()) == b.mark || o2.selectedId == o.selectedId))
                    return true;
                if (fillsIn(job) && o2.faults.empty() &&
                    fills(b.stand, static_cast<int>(o.selectedId), stage(), o2)) {
                    // A fill: it and every fill left are this state's one step (false ends
                    // the state's actions).
                    Outcome both = joined(o, o2);
                    fillRest(job, both);
                    finish(job, both, done, &use, b, true);
                    return false;
                }
                finish(job, joined(o, o2), done, &use, b);
                return true;
            });
        }
        finish(job, o, done, nullptr, b);
        return true;
    }

    void astray(const Job& job) {
        Report r;
        r.from = job.id;
        r.faults = "going back to this state went astray\n";
        sendMsg(fd, r.encode());
        std::string m;
        if (!recvMsg(fd, m)) _exit(3);
    }

    [[noreturn]] void serve() {
        for (;;) {
            std::string m;
            if (!recvMsg(fd, m)) _exit(0);
            ByteReader r{m};
            if (r.i64() != kJob) _exit(0);
            Job job;
            job.id = r.i64();
            job.depth = r.i64();
            job.key.a = r.u64();
            job.key.b = r.u64();
            job.snap = r.str();
            job.path = r.str();
            job.full = r.i64() != 0;
            expand(job);
            ByteWriter d;
            d.i64(kDone);
            for (long v : {actions, walk.restores, walk.replays, walk.misses, checks})
                d.i64(v);
            d.str(walk.missWhy);
            d.i64(static_cast<long long>(checkFaults.size()));
            for (auto& f : checkFaults)
                d.str(f);
            sendMsg(fd, d.buf);
            actions = walk.restores = walk.replays = walk.misses = checks = 0;
            checkFaults.clear();
        }
    }
};

// --- the bookkeeping side ---------------------------------------------------------------------

// Worker processes: several on a machine with cores to spare, one where there are few. Each
// is a copy of the first game, forked once; a crashed one is replaced.
int workerCount(const ExploreOptions& opt) {
    if (opt.workers > 0) return opt.workers;
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores / 2, 1, 6));
}

struct WorkerProc {
    pid_t pid = -1;
    int fd = -1;
    long long job = -1; // the state it expands, -1 when idle
    std::string trying; // the action it said it plays
};

WorkerProc spawn(const SessionFactory& make, std::unique_ptr<GameSession>& start,
                 const ExploreOptions& opt, std::vector<WorkerProc>& others) {
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) throw std::runtime_error("socketpair");
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        close(sv[0]);
        for (auto& w : others)
            if (w.fd >= 0) close(w.fd);
        Worker w{Walker{make, opt, std::move(start)}, sv[1], opt};
        w.serve();
    }
    close(sv[1]);
    return {pid, sv[0], -1, {}};
}

// From the level's first view, in a fork: the options panel opens, offers the level select, and
// closes again onto the very state it opened over; the sound switch turned twice changes nothing.
void optionsCheck(GameSession& g, const ExploreOptions& opt, ExploreReport& rep) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Stage& s = g.stage();
        std::string out;
        auto keyNow = [&] {
            Clip* l = runningLevelClip(s);
            return l ? stateKey(s, *l) : StateKey{};
        };
        StateKey before = keyNow();
        Driver d(s);
        auto tapped = [&](const std::string& path) {
            Clip* c = d.tryResolve(path);
            auto p = c ? tapPoint(s, *c) : std::nullopt;
            if (!p) return false;
            s.pointerDown(*p);
            s.pointerUp(*p);
            TimeMs spent = 0;
            settle(s, opt.quietLimitMs, spent);
            return true;
        };
        if (d.tryResolve("root.options") && d.tryResolve("root.optionsPanel")) {
            if (!tapped("root.options"))
                out += "the options button cannot be tapped\n";
            else {
                Clip* sel = d.tryResolve("root.optionsPanel.levelSelectBtn");
                if (!sel || !tapPoint(s, *sel)) out += "the options panel offers no level select\n";
                if (!tapped("root.optionsPanel.closeOp"))
                    out += "the options panel cannot be closed\n";
                else if (!(keyNow() == before))
                    out +=
                        "closing the options panel does not return to the state it opened over\n";
            }
        }
        for (const char* sw : {"level.menu_panel.mute_btn"}) {
            if (!d.tryResolve(sw)) continue;
            tapped(sw);
            tapped(sw);
            if (!(keyNow() == before))
                out += std::string("the sound switch turned twice changes the level: ") + sw + "\n";
        }
        if (write(fds[1], out.data(), out.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        got += "the game stopped while its options panel was tried\n";
    std::istringstream is(got);
    for (std::string line; std::getline(is, line);)
        if (!line.empty())
            rep.faults.push_back({line, g.entryScript() + "tap root.options\n# " + line + "\n"});
}

} // namespace

ExploreReport explore(const SessionFactory& makeSession, const ExploreOptions& opt) {
    auto t0 = std::chrono::steady_clock::now();
    ExploreReport rep;
    std::unique_ptr<GameSession> start = makeSession();
    Stage& s = start->stage();
    TimeMs spent = 0;
    settle(s, opt.quietLimitMs, spent);
    Clip* lv = runningLevelClip(s);
    if (!lv) {
        rep.faults.push_back({"no level is running after the entry", start->entryScript()});
        return rep;
    }
    optionsCheck(*start, opt, rep);
    lv = runningLevelClip(s);
    if (!lv) return rep;
    Book b;
    const BookSearch search{opt.fold, opt.gather,     opt.fill,
                            opt.open, opt.checkFolds, stateKey(s, *lv)};
    const bool written = !opt.savePath.empty() || !opt.resumePath.empty();
    if (written && opt.guided)
        throw std::runtime_error("only a whole search is written down and gone on with");
    BookCounts carried;
    if (!opt.resumePath.empty()) {
        std::string why;
        if (!loadBook(opt.resumePath, b, search, carried, why)) throw std::runtime_error(why);
        rep.actionsPlayed = carried.actionsPlayed;
        rep.actionsTried = carried.actionsTried;
        rep.restores = carried.restores;
        rep.replays = carried.replays;
        rep.restoreMisses = carried.restoreMisses;
        rep.restoreMissWhy = carried.restoreMissWhy;
        rep.checks = carried.checks;
    } else {
        const StateKey startFold = foldedKey(s, *lv);
        b.add({stateKey(s, *lv), progressKey(*lv), startFold, -1, false, progressScore(*lv)});
        b.index[b.states[0].key] = 0;
        b.folds.insert(startFold);
        b.foldIndex[startFold] = 0;
        b.queue.push({0, 0});
        b.snaps.put(0, snapshotLevel(s, *lv));
    }
    auto elapsed = [&] {
        return carried.seconds +
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    // Written with no jobs out: every step of every job handed out is in the book.
    auto save = [&] {
        BookCounts c{rep.actionsPlayed, rep.actionsTried, rep.restores,       rep.replays,
                     rep.restoreMisses, rep.checks,       rep.restoreMissWhy, elapsed()};
        std::string why;
        if (saveBook(opt.savePath, b, search, c, why))
            std::cerr << "book written: " << b.states.size() << " states, " << b.queue.size()
                      << " waiting\n";
        else
            std::cerr << "brimhollow: explorer: " << why << "\n";
    };
    std::size_t nextSave = b.states.size() + opt.saveEvery;
    bool saving = false; // the jobs out are let finish, then the book is written

    bool stopAtRound = false; // guided: the exit is found; the jobs in hand end the search
    auto handle = [&](const Report& r) -> std::pair<long long, bool> {
        if (!r.faults.empty()) {
            std::istringstream is(r.faults);
            for (std::string line; std::getline(is, line);)
                if (!line.empty()) b.faults.push_back({r.from, r.commands + "# " + line + "\n"});
        }
        if (r.filled) b.states[static_cast<std::size_t>(r.from)].fillOnly = true;
        if (!r.hasState) return {-1, false};
        ++rep.actionsPlayed;
        long long to;
        bool fresh = false;
        if (r.goal) {
            if (b.goal < 0) {
                b.goal = b.add({{~0ULL, ~0ULL}, {}, {}, -1, true});
                fresh = true;
                b.finishes(b.goal);
                if (opt.guided && opt.resolve) {
                    // On to the states found so far whose way to the exit is not known yet.
                    b.phaseOne = b.goal;
                    b.unresolved = 0;
                    for (long long v = 0; v < b.goal; ++v)
                        b.unresolved += b.counts(v) && !b.fin[static_cast<std::size_t>(v)];
                }
            }
            if (opt.guided && !opt.resolve) stopAtRound = true;
            to = b.goal;
        } else {
            auto it = b.index.find(r.key);
            auto fit = opt.fold && !opt.guided ? b.foldIndex.find(r.fold) : b.foldIndex.end();
            if (it != b.index.end()) {
                to = it->second;
            } else if (fit != b.foldIndex.end() &&
                       (r.inPanel || opt.checkFolds <= 0 || ++b.foldHits % opt.checkFolds != 0 ||
                        b.states.size() >= opt.budgetStates)) {
                // (A state folded in its panel is never checked beside its stand-in: closing the
                // panel leads each back to its own view.)
                to = fit->second;
            } else if (fit != b.foldIndex.end()) {
                // Expanded too: afterwards its steps are compared with its stand-in's.
                to = b.add({r.key, r.progress, r.fold, -1, false, r.score, r.depth});
                b.index[r.key] = to;
                b.standIn[to] = fit->second;
                fresh = true;
            } else if (b.states.size() >= opt.budgetStates) {
                rep.budgetHit = true;
                b.cutShort.insert(r.from);
                return {-1, false};
            } else {
                to = b.add({r.key, r.progress, r.fold, -1, false, r.score, r.depth});
                b.index[r.key] = to;
                b.foldIndex.emplace(r.fold, to);
                fresh = true;
                if (std::getenv("BH_EXPLORE_TRACE"))
                    std::cerr << "NEW " << to << " s" << r.score << " d" << r.depth << " from "
                              << r.from << ": " << r.commands;
            }
        }
        const std::uint32_t commands = b.text.id(r.commands);
        if (b.edgeSeen.insert({r.from, to, commands}).second) {
            b.edges.push_back({r.from, to, r.ms, r.taps, commands, b.text.id(r.spot),
                               b.text.id(r.then), r.filled});
            if (fresh)
                b.states[static_cast<std::size_t>(to)].via =
                    static_cast<long long>(b.edges.size()) - 1;
            b.step(r.from, to);
        }
        bool queued = false;
        if (fresh && b.states.size() % 100000 == 0) {
            // A whole search runs for minutes: say how far it has come.
            std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
            std::cerr << "explored " << b.states.size() << " states, " << b.queue.size()
                      << " waiting, " << static_cast<long long>(t.count()) << " s\n";
        }
        if (fresh && !r.goal) {
            if (stopAtRound) {
                rep.budgetHit = true; // left unexpanded: the search stops here
            } else if (opt.guided && !b.folds.insert(r.fold).second) {
                // folded like a state already tried or waiting: it plays on alike
                b.foldedAway[static_cast<std::size_t>(to)] = 1;
                if (auto st = b.foldIndex.find(r.fold); st != b.foldIndex.end() && st->second != to)
                    b.step(to, st->second);
            } else {
                // Breadth first by default (the order of arrival); guided, the most flags first.
                b.queue.push({opt.guided ? r.score : 0, -to});
                queued = true;
            }
        }
        if (b.phaseOne >= 0 && b.unresolved == 0) stopAtRound = true; // all resolved
        return {to, queued};
    };

    // Filling: a state expanded by its fills alone that does not finish may have had a way on
    // that a fill closed (a socket that takes a second gem another place needs), so it is
    // expanded again with every action, until each state that does not finish was expanded in
    // full. Then a dead end found is one a player can reach and never leave.
    auto refill = [&] {
        if (!opt.fill || opt.guided || rep.budgetHit) return false;
        bool again = false;
        for (std::size_t v = 0; v < b.states.size(); ++v) {
            StateRec& st = b.states[v];
            if (!st.fillOnly || b.fin[v]) continue;
            st.fillOnly = false;
            st.refilled = true;
            b.queue.push({0, -static_cast<long long>(v)});
            again = true;
        }
        return again;
    };

    std::vector<WorkerProc> workers;
    const int nWorkers = workerCount(opt);
    rep.workers = nWorkers;
    for (int k = 0; k < nWorkers; ++k)
        workers.push_back(spawn(makeSession, start, opt, workers));
    // Resolving, a state is worth expanding only while a step into it comes from a state not
    // yet known to finish.
    auto helps = [&](long long v) {
        if (b.fin[static_cast<std::size_t>(v)]) return false;
        for (long long p : b.preds[static_cast<std::size_t>(v)])
            if (!b.fin[static_cast<std::size_t>(p)]) return true;
        return b.counts(v);
    };
    auto dispatch = [&](WorkerProc& w) {
        if (stopAtRound || saving) return;
        while (b.phaseOne >= 0 && !b.queue.empty() && !helps(-b.queue.top().second)) {
            b.snaps.drop(-b.queue.top().second);
            b.queue.pop();
        }
        if (b.queue.empty()) return;
        long long next = -b.queue.top().second;
        b.queue.pop();
        auto& rec = b.states[static_cast<std::size_t>(next)];
        rec.expanded = true;
        ByteWriter m;
        m.i64(kJob);
        m.i64(next);
        m.i64(rec.depth);
        m.u64(rec.key.a);
        m.u64(rec.key.b);
        m.str(b.snaps.take(next));
        m.str(pathScript(b, next));
        m.i64(rec.refilled);
        w.job = next;
        w.trying.clear();
        sendMsg(w.fd, m.buf);
    };
    // Workers finish their jobs in any order; their steps are taken in the order the jobs were
    // handed out, so a run with the same number of workers finds the same states, in the same
    // order, every time. A whole search hands out its states in the order they were found and
    // takes them in that order too, so it comes out as on one worker, whatever the number. A
    // guided one hands out a round of jobs, a job to each worker, and waits for the round: what
    // it hands out next depends on all that the round found.
    struct Arrived {
        Report r;
        std::string snap; // of the state it reached, when it may be new
    };
    struct JobIn {
        std::vector<Arrived> steps;
        std::vector<std::string> faults;
        bool done = false;
    };
    std::deque<long long> inFlight; // jobs handed out, in that order
    std::unordered_map<long long, JobIn> jobsIn;
    std::vector<char> waitingSnap(workers.size(), 0);
    auto takeDone = [&] {
        while (!inFlight.empty() && jobsIn[inFlight.front()].done) {
            const long long job = inFlight.front();
            JobIn& in = jobsIn[job];
            for (Arrived& a : in.steps) {
                auto [to, queued] = handle(a.r);
                if (queued && !a.snap.empty()) b.snaps.put(to, std::move(a.snap));
            }
            for (auto& f : in.faults)
                b.faults.push_back({job, std::move(f)});
            jobsIn.erase(job);
            inFlight.pop_front();
        }
    };
    for (;;) {
        takeDone();
        const bool pause = opt.pauseAt > 0 && b.states.size() >= opt.pauseAt;
        if (!opt.savePath.empty() && (b.states.size() >= nextSave || pause)) saving = true;
        if (saving && inFlight.empty()) {
            save();
            saving = false;
            nextSave = b.states.size() + opt.saveEvery;
            if (pause) {
                rep.paused = rep.budgetHit = true;
                break;
            }
        }
        bool idle = true;
        for (auto& w : workers)
            idle = idle && w.job < 0;
        for (auto& w : workers)
            if (w.job < 0 && (idle || !opt.guided)) {
                dispatch(w);
                if (w.job >= 0) inFlight.push_back(w.job);
            }
        bool busy = false;
        for (auto& w : workers)
            busy = busy || w.job >= 0;
        if (!busy) {
            if (!refill()) break;
            continue;
        }
        std::vector<pollfd> fds;
        for (auto& w : workers)
            fds.push_back({w.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), 1000) <= 0) continue;
        for (std::size_t k = 0; k < workers.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            WorkerProc& w = workers[k];
            std::string m;
            if (!recvMsg(w.fd, m)) {
                // The worker is gone: the game crashed on the action it said it played.
                int status = 0;
                waitpid(w.pid, &status, 0);
                std::string what =
                    WIFSIGNALED(status)
                        ? "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                        : "the game stopped (exit " + std::to_string(WEXITSTATUS(status)) + ")";
                if (w.job >= 0) {
                    jobsIn[w.job].faults.push_back(w.trying + "# " + what + "\n");
                    jobsIn[w.job].done = true;
                }
                close(w.fd);
                w.fd = -1;
                w = spawn(makeSession, start, opt, workers);
                waitingSnap[k] = 0;
                continue;
            }
            ByteReader r{m};
            long long kind = r.i64();
            if (kind == kTrying) {
                w.trying = r.str();
            } else if (kind == kReport) {
                Report rp = Report::decode(r);
                // A snapshot is wanted of any state not known yet (its job's steps are taken
                // later).
                bool want = rp.hasState && !rp.goal && !b.index.count(rp.key);
                ByteWriter out;
                out.i64(kReply);
                out.i64(-1);
                out.i64(want);
                sendMsg(w.fd, out.buf);
                waitingSnap[k] = want;
                jobsIn[w.job].steps.push_back({std::move(rp), {}});
            } else if (kind == kSnap) {
                if (waitingSnap[k] && w.job >= 0) jobsIn[w.job].steps.back().snap = r.str();
                waitingSnap[k] = 0;
            } else if (kind == kDone) {
                rep.actionsTried += r.i64();
                rep.restores += r.i64();
                rep.replays += r.i64();
                rep.restoreMisses += r.i64();
                rep.checks += r.i64();
                std::string why = r.str();
                if (rep.restoreMissWhy.empty()) rep.restoreMissWhy = why;
                for (long long n = r.i64(); n > 0 && r.ok(); --n)
                    jobsIn[w.job].faults.push_back(r.str());
                jobsIn[w.job].done = true;
                w.job = -1;
            }
        }
    }
    for (auto& w : workers) {
        ByteWriter q;
        q.i64(kQuit);
        sendMsg(w.fd, q.buf);
        close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    if (!opt.savePath.empty() && !rep.budgetHit) save();
    // Stopped at the exit with states still to try, or guided at all (states folded away and
    // states passed over unexpanded): nothing is proven of the states not tried.
    if (!b.queue.empty() || opt.guided) rep.budgetHit = true;

    // --- what the graph proves ---
    const std::size_t n = b.states.size();
    constexpr long long kInf = std::numeric_limits<long long>::max();
    std::vector<std::vector<std::size_t>> in(n), out(n);
    for (std::size_t e = 0; e < b.edges.size(); ++e) {
        out[static_cast<std::size_t>(b.edges[e].from)].push_back(e);
        in[static_cast<std::size_t>(b.edges[e].to)].push_back(e);
    }
    // The fold checked: a state expanded beside its stand-in must lead where the stand-in leads
    // (each step's end taken by its folded key, through the stand-ins).
    if (opt.fold && !opt.guided) {
        rep.folded = true;
        auto classOf = [&](long long v) {
            auto it = b.standIn.find(v);
            return it == b.standIn.end() ? v : it->second;
        };
        // A state expanded by its fills alone (filling) counts only its fill: the steps it met
        // before the fill in the bar's order (an item shown on the page in view that opens a
        // panel) depend on the page, and the fill is the step the search goes on by.
        auto byFill = [&](long long v) {
            if (!b.states[static_cast<std::size_t>(v)].fillOnly) return false;
            for (std::size_t e : out[static_cast<std::size_t>(v)])
                if (b.edges[e].filled) return true;
            return false;
        };
        // A step that stays in the state's own class (a page turn that turns nothing on the
        // first or the last page of a bar whose arrows never dim) leads nowhere: one of the two
        // may have it where the other has none.
        auto compared = [&](long long v, std::size_t e, bool fillsOnly) {
            return classOf(b.edges[e].to) != classOf(v) && (!fillsOnly || b.edges[e].filled);
        };
        auto ends = [&](long long v, bool fillsOnly) {
            std::set<long long> to;
            for (std::size_t e : out[static_cast<std::size_t>(v)])
                if (compared(v, e, fillsOnly)) to.insert(classOf(b.edges[e].to));
            return to;
        };
        auto covers = [](const std::set<long long>& all, const std::set<long long>& some) {
            return std::includes(all.begin(), all.end(), some.begin(), some.end());
        };
        for (auto [member, stand] : b.standIn) {
            if (!b.states[static_cast<std::size_t>(member)].expanded ||
                !b.states[static_cast<std::size_t>(stand)].expanded || b.cutShort.count(member) ||
                b.cutShort.count(stand))
                continue;
            ++rep.foldChecks;
            const bool memberByFill = byFill(member), standByFill = byFill(stand);
            std::set<long long> mine = ends(member, memberByFill),
                                theirs = ends(stand, standByFill);
            // One expanded by its fill, the other in full: the fill leads where the other can go.
            const bool alike = memberByFill == standByFill ? mine == theirs
                               : memberByFill              ? covers(theirs, mine)
                                                           : covers(mine, theirs);
            if (alike) continue;
            // What one of them does that the other does not, as a comment on the script.
            auto only = [&](long long v, bool fillsOnly, const std::set<long long>& other) {
                std::string lines;
                for (std::size_t e : out[static_cast<std::size_t>(v)])
                    if (compared(v, e, fillsOnly) && !other.count(classOf(b.edges[e].to)) &&
                        lines.size() < 600)
                        lines += "#   (" +
                                 b.states[static_cast<std::size_t>(b.edges[e].to)].key.hex() +
                                 ") " + b.text[b.edges[e].commands];
                return lines;
            };
            std::string why = "# this state is folded with state " + std::to_string(stand) +
                              " (alike but for the bar's order and page), but their actions "
                              "lead to different states\n# only here:\n" +
                              only(member, memberByFill, theirs) + "# only there:\n" +
                              only(stand, standByFill, mine);
            b.foldStand[b.faults.size()] = stand;
            b.faults.push_back({member, why});
        }
    }
    std::vector<long long> toGoal(n, kInf);
    if (b.goal >= 0) {
        std::deque<long long> q{b.goal};
        toGoal[static_cast<std::size_t>(b.goal)] = 0;
        while (!q.empty()) {
            long long v = q.front();
            q.pop_front();
            for (std::size_t e : in[static_cast<std::size_t>(v)]) {
                auto u = static_cast<std::size_t>(b.edges[e].from);
                if (toGoal[u] == kInf) {
                    toGoal[u] = toGoal[static_cast<std::size_t>(v)] + 1;
                    q.push_back(static_cast<long long>(u));
                }
            }
        }
    }
    // Shortest ways from the start, for the scripts.
    std::vector<long long> byEdge(n, -1), dist(n, kInf);
    dist[0] = 0;
    std::deque<std::size_t> q{0};
    std::vector<std::size_t> order;
    while (!q.empty()) {
        std::size_t v = q.front();
        q.pop_front();
        order.push_back(v);
        for (std::size_t e : out[v]) {
            auto u = static_cast<std::size_t>(b.edges[e].to);
            if (dist[u] == kInf) {
                dist[u] = dist[v] + 1;
                byEdge[u] = static_cast<long long>(e);
                q.push_back(u);
            }
        }
    }
    auto shortestScript = [&](std::size_t v, int* taps, TimeMs* ms) {
        std::vector<std::size_t> chain;
        for (std::size_t s2 = v; byEdge[s2] >= 0;) {
            chain.push_back(static_cast<std::size_t>(byEdge[s2]));
            s2 = static_cast<std::size_t>(b.edges[chain.back()].from);
        }
        std::string text = start->entryScript();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            text += b.text[b.edges[*it].commands];
            if (taps) *taps += b.edges[*it].taps;
            if (ms) *ms += b.edges[*it].ms;
        }
        if (taps) *taps += 0;
        return std::make_pair(text, static_cast<int>(chain.size()));
    };

    rep.states = n;
    rep.transitions = b.edges.size();
    rep.exitFound = b.goal >= 0;
    if (rep.exitFound) {
        auto [text, steps] =
            shortestScript(static_cast<std::size_t>(b.goal), &rep.solutionTaps, &rep.solutionMs);
        rep.solutionScript = text;
        rep.solutionActions = steps;
    }
    // What a bounded run shows all the same: the states found whose way to the exit it knows.
    for (std::size_t v = 0; v < n; ++v)
        if (static_cast<long long>(v) != b.goal && b.fin[v]) ++rep.finishable;
    rep.resolved = b.phaseOne >= 0 && b.unresolved == 0;
    // The nearest states found before the completion whose way to it stayed unknown.
    for (long long v = 0; b.phaseOne >= 0 && v < b.phaseOne && rep.unresolved.size() < 3; ++v)
        if (b.counts(v) && !b.fin[static_cast<std::size_t>(v)])
            rep.unresolved.push_back(
                {"no way to the completion found from here",
                 shortestScript(static_cast<std::size_t>(v), nullptr, nullptr).first});
    // States the budget left unexpanded have ways on that were never tried: dead ends are
    // counted only of a whole search.
    for (std::size_t v : order) {
        if (rep.budgetHit) break;
        if (static_cast<long long>(v) == b.goal || toGoal[v] != kInf) continue;
        ++rep.deadStates;
        if (rep.deadEnds.size() < 3)
            rep.deadEnds.push_back({"the completion cannot be reached from here",
                                    shortestScript(v, nullptr, nullptr).first});
    }
    for (std::size_t f = 0; f < b.faults.size() && rep.faults.size() < 20; ++f) {
        auto& [state, text] = b.faults[f];
        std::string lead =
            state >= 0 && static_cast<std::size_t>(state) < n
                ? shortestScript(static_cast<std::size_t>(state), nullptr, nullptr).first
                : std::string();
        auto hash = text.rfind("# ");
        std::string what = text.substr(hash + 2), script = lead + text;
        // A fold fault is looked into by playing both ways: the stand-in's follows as comments.
        if (auto it = b.foldStand.find(f); it != b.foldStand.end()) {
            std::istringstream way(
                shortestScript(static_cast<std::size_t>(it->second), nullptr, nullptr).first);
            script += "# the way to state " + std::to_string(it->second) + ":\n";
            for (std::string line; std::getline(way, line);)
                script += "#  " + line + "\n";
        }
        rep.faults.push_back({what, script});
    }
    // The hints: from every state that can still finish, the first action of a shortest way.
    // They are told by the folded key: a bar in another order plays on alike, and a state
    // expanded only to check the fold has its stand-in's hint.
    for (std::size_t v = 0; v < n; ++v) {
        if (static_cast<long long>(v) == b.goal || toGoal[v] == kInf) continue;
        if (b.standIn.count(static_cast<long long>(v))) continue;
        const Edge* best = nullptr;
        for (std::size_t e : out[v]) {
            const Edge& ed = b.edges[e];
            if (toGoal[static_cast<std::size_t>(ed.to)] != toGoal[v] - 1) continue;
            // Ties go the same way on every run, whichever worker found an edge first.
            if (!best || ed.taps < best->taps ||
                (ed.taps == best->taps && b.text[ed.commands] < b.text[best->commands]))
                best = &ed;
        }
        if (best)
            rep.hints.push_back({b.states[v].fold, b.states[v].progress, b.text[best->spot],
                                 b.text[best->then], b.text[best->commands]});
    }
    // Only a proof is checked: where a dead end was found, gathering may have left out states
    // beyond it (a close-up with no way back holds what was not taken yet), but nothing rests
    // on what it did not meet.
    if ((opt.gather || opt.fill) && opt.checkGathers > 0 && !rep.budgetHit && rep.deadStates == 0 &&
        rep.exitFound) {
        std::unordered_set<StateKey, StateKeyHash> met;
        for (const StateRec& st : b.states)
            met.insert(st.fold);
        // The first walk from the first view, the others from states spread over the search.
        std::vector<std::string> starts{""};
        const std::size_t count = b.states.size();
        for (int w = 1; w < opt.checkGathers; ++w) {
            auto v = static_cast<long long>(count * static_cast<std::size_t>(w) /
                                            static_cast<std::size_t>(opt.checkGathers));
            if (v != b.goal) starts.push_back(pathScript(b, v));
        }
        GatherCheck g = checkGathering(makeSession, met, starts, 60, opt.quietLimitMs, opt.gather,
                                       opt.fill, opt.open);
        rep.gatherChecks = g.checked;
        rep.gatherOutside = g.outside;
        rep.gatherMissed = g.missed;
        rep.gatherMisses = std::move(g.misses);
    }
    rep.seconds = elapsed();
    return rep;
}

} // namespace bh
