// The explorer's search (see explorer.h): actions, playing one to rest, the forked expansion, the
// bookkeeping process and what it proves from the graph once the search is done.
#include "app/explorer.h"

#include "app/player_actions.h"
#include "app/progress_score.h"
#include "platform/driver.h"
#include "platform/script_host.h"
#include "runtime/explorable.h"
#include "runtime/level_api.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <limits>
#include <queue>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace bh {

namespace {

// --- actions and playing them -----------------------------------------------------------------

struct Step {
    std::string path;        // the control
    Point at;                // where it is tapped; resolved when played if `mechanism` is set
    ClipWeak mechanism;      // a mechanism's move: `path` is its piece, found when the step comes
    std::vector<Point> drag; // a drag instead, in the mechanism's coordinates
};

struct Action {
    std::vector<Step> steps;
};

struct Outcome {
    bool left = false;     // the level is gone without completing (a way out of it)
    bool goal = false;     // the level completed
    bool selected = false; // an item is selected afterwards
    long long selectedId = 0;
    TimeMs ms = 0; // game time until rest
    int taps = 0;
    std::string commands; // script lines
    std::string faults;   // one per line
};

Clip* runningLevelClip(Stage& s) {
    ScriptHost* host = scriptHostOf(s);
    return host ? host->scriptRoot("level") : nullptr;
}

// The selected item, 0 for none.
long long selectedItem(Stage& s) {
    ScriptHost* host = scriptHostOf(s);
    if (!host) return 0;
    nlohmann::json j;
    host->describe(j);
    auto it = j.find("selected");
    return it != j.end() && it->is_number() ? it->get<long long>() : 0;
}

// The level's flags and the items it holds (as a set): what a use of an item changes.
std::string progressMark(Stage& s) {
    ScriptHost* host = scriptHostOf(s);
    if (!host) return {};
    nlohmann::json j;
    host->describe(j);
    std::vector<long long> items;
    if (auto it = j.find("inventory"); it != j.end() && it->is_array())
        for (auto& e : *it)
            if (e.is_object() && e.contains("item") && e["item"].is_number())
                items.push_back(e["item"].get<long long>());
    std::sort(items.begin(), items.end());
    nlohmann::json mark;
    Clip* level = runningLevelClip(s);
    mark["flags"] = level ? lastingFlags(*level) : std::vector<std::string>{};
    mark["items"] = items;
    return mark.dump();
}

void explorables(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible) return;
    if (dynamic_cast<Explorable*>(&c)) {
        out.push_back(&c);
        return;
    }
    for (auto& ch : c.children())
        explorables(*ch, out);
}

// The script paths of the level's inventory bar and its arrows (ArrangedLevel).
std::vector<std::string> arrangementPaths(Stage& s) {
    std::vector<std::string> out;
    Clip* lv = runningLevelClip(s);
    if (auto* a = dynamic_cast<ArrangedLevel*>(lv))
        for (const Clip* c : a->arrangementClips())
            out.push_back(scriptPath(s, *c));
    return out;
}

// The shell's options panel and the sound switches change settings, not the level: searched in
// every state they would double the states once per switch. They are proven once, from the
// level's first view (optionsCheck), and left out of the search. So is the hint button, which
// only lays a mark over the picture (its tests prove it changes nothing).
bool settingsControl(const std::string& path) {
    auto last = path.rfind('.');
    std::string name = last == std::string::npos ? path : path.substr(last + 1);
    return path == "root.options" || path.rfind("root.optionsPanel", 0) == 0 ||
           name == "mute_btn" || name == "hint_btn";
}

std::vector<Action> actionsAt(Stage& s) {
    std::vector<Action> acts;
    std::vector<Clip*> mech;
    if (Clip* lv = runningLevelClip(s)) explorables(*lv, mech);
    std::vector<const Clip*> skip(mech.begin(), mech.end());
    for (auto& t : playerTaps(s, skip))
        if (!settingsControl(t.path)) acts.push_back({{Step{t.path, t.at, {}}}});
    for (Clip* m : mech) {
        for (auto& move : dynamic_cast<Explorable*>(m)->moves()) {
            // A move starts only where a finger reaches its first piece (not under a panel).
            Clip* first = move.empty() ? nullptr : m->tryFind(move.front());
            if (!first || !tapPoint(s, *first)) continue;
            Action a;
            for (auto& piece : move)
                a.steps.push_back({piece, {}, m->self(), {}});
            acts.push_back(a);
        }
        for (auto& way : dynamic_cast<Explorable*>(m)->drags()) {
            if (way.empty()) continue;
            Point p = m->localToStage(way.front());
            bool reached = false;
            for (Clip* h = s.hitTest(p); h && !reached; h = h->parent())
                reached = h == m;
            if (reached) acts.push_back({{Step{scriptPath(s, *m) + " (drag)", p, m->self(), way}}});
        }
    }
    return acts;
}

// Runs the clock until nothing of the game is pending but interval timers (the level clock),
// or the level has completed. False when it never comes to rest within the limit.
bool settle(Stage& s, TimeMs limit, TimeMs& spent) {
    spent = 0;
    while (spent <= limit) {
        Clip* lv = runningLevelClip(s);
        auto* api = lv ? dynamic_cast<LevelApi*>(lv) : nullptr;
        if (api && api->completed()) return true;
        TimeMs t = s.clock().untilNextTimeout();
        bool tweening = s.tweens().ending();
        if (t < 0 && !tweening) return true;
        TimeMs step = t < 0 ? Clock::kTickMs : std::max<TimeMs>(t, 1);
        if (tweening) step = std::min<TimeMs>(step, Clock::kTickMs);
        s.advance(step);
        spent += step;
    }
    return false;
}

std::string waitLine(TimeMs ms) {
    return ms > 0 ? "wait " + std::to_string(ms) + "\n" : "";
}

Outcome play(GameSession& g, const Action& a, TimeMs quietLimit) {
    Stage& s = g.stage();
    Outcome o;
    std::size_t misses = s.misses().size();
    Driver driver(s);
    try {
        for (const Step& st : a.steps) {
            Point at = st.at;
            std::string cmd;
            ClipPtr dragged = st.drag.empty() ? nullptr : st.mechanism.lock();
            if (dragged && !dragged->discarded()) {
                char buf[96];
                for (std::size_t k = 0; k < st.drag.size(); ++k) {
                    Point p = dragged->localToStage(st.drag[k]);
                    const char* verb = k == 0 ? "down" : "move";
                    std::snprintf(buf, sizeof buf, "%s %.3f %.3f\n", verb, p.x, p.y);
                    cmd += buf;
                    if (k == 0)
                        s.pointerDown(p);
                    else
                        s.pointerMove(p);
                }
                Point last = dragged->localToStage(st.drag.back());
                std::snprintf(buf, sizeof buf, "up %.3f %.3f", last.x, last.y);
                cmd += buf;
                s.pointerUp(last);
            } else if (!st.drag.empty()) {
                o.faults += "a mechanism's drag has no mechanism: " + st.path + "\n";
                break;
            } else if (ClipPtr mech = st.mechanism.lock()) {
                Clip* c = mech->discarded() ? nullptr : mech->tryFind(st.path);
                auto p = c ? tapPoint(s, *c) : std::nullopt;
                if (!p) {
                    o.faults += "a piece of a mechanism's move cannot be tapped: " + st.path + "\n";
                    break;
                }
                at = *p;
                cmd = tapCommand(s, {c, scriptPath(s, *c), at});
            } else {
                Clip* c = driver.tryResolve(st.path);
                char buf[96];
                std::snprintf(buf, sizeof buf, "tap %.1f %.1f  # ", at.x, at.y);
                cmd = c ? tapCommand(s, {c, st.path, at}) : buf + st.path;
            }
            if (st.drag.empty()) {
                s.pointerDown(at);
                s.pointerUp(at);
            }
            ++o.taps;
            TimeMs spent = 0;
            bool quiet = settle(s, quietLimit, spent);
            o.ms += spent;
            o.commands += cmd + "\n" + waitLine(spent);
            if (!quiet) o.faults += "the level never comes to rest after " + st.path + "\n";
            Clip* lv = runningLevelClip(s);
            auto* api = lv ? dynamic_cast<LevelApi*>(lv) : nullptr;
            if (api && api->completed()) {
                o.goal = true;
                break;
            }
            if (!lv) {
                o.left = true;
                break;
            }
        }
    } catch (const std::exception& e) {
        o.faults += std::string("threw: ") + e.what() + "\n";
    }
    for (std::size_t k = misses; k < s.misses().size(); ++k)
        o.faults += "looked up a missing child: " + s.misses()[k] + "\n";
    if (!o.goal && !o.left) {
        Clip* lv = runningLevelClip(s);
        auto* api = lv ? dynamic_cast<LevelApi*>(lv) : nullptr;
        Clip* blocker = api ? api->inputBlocker() : nullptr;
        if (blocker && blocker->effectivelyVisible() && s.clock().untilNextTimeout() < 0)
            o.faults += "the input blocker stays up with nothing pending to hide it\n";
        o.selectedId = selectedItem(s);
        o.selected = o.selectedId != 0;
    }
    return o;
}

// --- messages between the processes -----------------------------------------------------------

struct Writer {
    std::string buf;
    void i64(long long v) { buf.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void u64(std::uint64_t v) { buf.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void str(const std::string& s) {
        i64(static_cast<long long>(s.size()));
        buf += s;
    }
};

struct Reader {
    const std::string& buf;
    std::size_t at = 0;
    long long i64() {
        long long v = 0;
        if (at + sizeof v <= buf.size()) std::memcpy(&v, buf.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    std::uint64_t u64() { return static_cast<std::uint64_t>(i64()); }
    std::string str() {
        auto n = static_cast<std::size_t>(i64());
        if (at + n > buf.size()) n = buf.size() > at ? buf.size() - at : 0;
        std::string s = buf.substr(at, n);
        at += n;
        return s;
    }
};

constexpr std::size_t kMaxMessage = 1 << 18;
// Received into once per process: a fresh buffer each time would copy its pages in every fork.
char gInbox[kMaxMessage];

void sendAll(int fd, const std::string& m) {
    if (send(fd, m.data(), m.size(), 0) < 0) _exit(3);
}

std::string receive(int fd) {
    ssize_t n = recv(fd, gInbox, sizeof gInbox, 0);
    if (n <= 0) return {};
    return std::string(gInbox, static_cast<std::size_t>(n));
}

// A step found by a worker: from a state, by an action, to a state (or a fault only).
struct Report {
    long long from = 0;
    long long depth = 0;
    long long score = 0; // the level's flags set
    bool hasState = false;
    bool goal = false;
    StateKey key, progress, fold;
    TimeMs ms = 0;
    int taps = 0;
    std::string commands, spot, then, faults;
    std::string encode() const {
        Writer w;
        w.i64(from);
        w.i64(depth);
        w.i64(score);
        w.i64(hasState);
        w.i64(goal);
        w.u64(key.a);
        w.u64(key.b);
        w.u64(progress.a);
        w.u64(progress.b);
        w.u64(fold.a);
        w.u64(fold.b);
        w.i64(ms);
        w.i64(taps);
        w.str(commands);
        w.str(spot);
        w.str(then);
        w.str(faults);
        return w.buf;
    }
    static Report decode(const std::string& b) {
        Reader r{b};
        Report x;
        x.from = r.i64();
        x.depth = r.i64();
        x.score = r.i64();
        x.hasState = r.i64() != 0;
        x.goal = r.i64() != 0;
        x.key.a = r.u64();
        x.key.b = r.u64();
        x.progress.a = r.u64();
        x.progress.b = r.u64();
        x.fold.a = r.u64();
        x.fold.b = r.u64();
        x.ms = r.i64();
        x.taps = static_cast<int>(r.i64());
        x.commands = r.str();
        x.spot = r.str();
        x.then = r.str();
        x.faults = r.str();
        return x;
    }
};

constexpr long long kRoundDone = -2; // a worker's last message: its expansion is over

struct Reply {
    long long id = -1;
    bool expand = false;
};

// --- the worker side --------------------------------------------------------------------------

struct Worker {
    GameSession& game;
    int fd;
    const ExploreOptions& opt;

    Reply ask(const Report& r) {
        sendAll(fd, r.encode());
        std::string b = receive(fd);
        if (b.size() < 2 * sizeof(long long)) _exit(3);
        Reader rd{b};
        Reply rep;
        rep.id = rd.i64();
        rep.expand = rd.i64() != 0;
        return rep;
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
            Clip* lv = runningLevelClip(game.stage());
            if (lv) {
                r.key = stateKey(game.stage(), *lv);
                if (std::getenv("BH_EXPLORE_TRACE"))
                    std::cerr << "DESC " << r.key.hex() << " " << describeState(game.stage(), *lv)
                              << "\n";
                r.progress = progressKey(*lv);
                r.fold = foldedKey(game.stage(), *lv);
                r.score = progressScore(*lv);
            }
        }
        return r;
    }

    void crashed(long long from, const std::string& commands, int status) {
        Report r;
        r.from = from;
        r.commands = commands;
        r.faults = WIFSIGNALED(status)
                       ? "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ")\n"
                       : "the game stopped (exit " + std::to_string(WEXITSTATUS(status)) + ")\n";
        ask(r);
    }

    static std::string describeAction(const Action& a) {
        std::string s;
        for (auto& st : a.steps)
            s += "tap " + st.path + "\n";
        return s;
    }

    // Where a state stands before an action: what the action is measured against.
    struct Before {
        std::string mark;           // progressMark
        StateKey key, fold;         // stateKey, foldedKey
        std::set<std::string> taps; // the controls a tap reaches
    };

    Before before() {
        Before b;
        Stage& s = game.stage();
        b.mark = progressMark(s);
        if (Clip* lv = runningLevelClip(s)) {
            b.key = stateKey(s, *lv);
            b.fold = foldedKey(s, *lv);
        }
        for (const Action& x : actionsAt(s))
            b.taps.insert(x.steps.front().path);
        return b;
    }

    // Only the arrangement changed (an inventory page turned): the same state, folded.
    bool rearrangedOnly(const Before& b) {
        Stage& s = game.stage();
        Clip* lv = runningLevelClip(s);
        return lv && !(stateKey(s, *lv) == b.key) && foldedKey(s, *lv) == b.fold;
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

    // In a fresh child: the action played from the state this process stands in.
    void tryAction(long long from, long long depth, const Action& a, const Before& b) {
        Outcome o = play(game, a, opt.quietLimitMs);
        carryOn(from, depth, b, a, o, kPageTurns);
    }

    // What the taps so far (`done`, with outcome `o`) lead to: a state of their own, or, when
    // they only turned a page or selected an item, the taps that make something of that.
    [[noreturn]] void carryOn(long long from, long long depth, const Before& b, const Action& done,
                              const Outcome& o, int turnsLeft, StateKey last = {}) {
        if (o.left) _exit(0);
        bool composed = turnsLeft < kPageTurns;
        StateKey now;
        if (Clip* lv = runningLevelClip(game.stage())) now = stateKey(game.stage(), *lv);
        // Turned back to where it began, or a turn that turned nothing (the last page): the
        // taps that follow are tried from there on their own.
        if (composed && o.faults.empty() && !o.goal && (now == b.key || now == last)) _exit(0);
        // A page turn shows other items of the same bar: a state that differs only in the page
        // is the same state folded, so the turn is one action with what it brings into view
        // (an item's icon, tapped), or with a further turn the same way.
        if (!o.selected && !o.goal && o.faults.empty() && plainTaps(done) && rearrangedOnly(b)) {
            if (turnsLeft == 0) _exit(0); // a page turned, and nothing found on it
            for (const Action& next : actionsAt(game.stage())) {
                const std::string& first = next.steps.front().path;
                if (b.taps.count(first) && first != done.steps.back().path) continue;
                std::cout.flush();
                pid_t pid = fork();
                if (pid == 0) {
                    Outcome o2 = play(game, next, opt.quietLimitMs);
                    Action more = done;
                    more.steps.insert(more.steps.end(), next.steps.begin(), next.steps.end());
                    carryOn(from, depth, b, more, joined(o, o2), turnsLeft - 1, now);
                }
                int status = 0;
                waitpid(pid, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    crashed(from, o.commands + describeAction(next), status);
            }
            _exit(0);
        }
        // A tap that selects an item and does more (a container's panel opens) is a state of
        // its own; one that only selects pairs with each tap that uses the item.
        if (o.selected && plainTaps(done) && o.faults.empty() &&
            progressMark(game.stage()) == b.mark) {
            // An item is held: each tap that uses it (ends the selection) makes one action
            // with the selection. A tap that keeps it selected is the same as doing that first.
            std::vector<std::string> bar = arrangementPaths(game.stage());
            for (const Action& use : actionsAt(game.stage())) {
                // A tap on the bar (another item, a page) only changes what is selected.
                const std::string& at = use.steps.front().path;
                if (std::any_of(bar.begin(), bar.end(), [&](const std::string& p) {
                        return at == p || at.rfind(p + ".", 0) == 0;
                    }))
                    continue;
                std::cout.flush();
                pid_t pid = fork();
                if (pid == 0) {
                    Outcome o2 = play(game, use, opt.quietLimitMs);
                    if (o2.left) _exit(0);
                    // A tap that changes neither the level's flags nor the items it holds used
                    // nothing: it is the same as that tap with nothing selected (tried on its
                    // own), or as selecting afterwards. So is one that leaves the item
                    // selected (a pick-up with an item in hand).
                    if (!o2.goal && o2.faults.empty() &&
                        (progressMark(game.stage()) == b.mark || o2.selectedId == o.selectedId))
                        _exit(0);
                    finish(from, depth, joined(o, o2), done, &use);
                }
                int status = 0;
                waitpid(pid, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    crashed(from, o.commands + describeAction(use), status);
            }
            _exit(0);
        }
        finish(from, depth, o, done, nullptr);
    }

    [[noreturn]] void finish(long long from, long long depth, const Outcome& o, const Action& a,
                             const Action* second) {
        Reply rep = ask(reportOf(from, depth + 1, o, a, second));
        if (rep.expand && !o.goal) expand(rep.id, depth + 1);
        _exit(0);
    }

    void expand(long long id, long long depth) {
        Before b = before();
        for (const Action& a : actionsAt(game.stage())) {
            std::cout.flush();
            pid_t pid = fork();
            if (pid == 0) tryAction(id, depth, a, b);
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                crashed(id, describeAction(a), status);
        }
    }
};

// --- the bookkeeping side ---------------------------------------------------------------------

struct Edge {
    long long from, to;
    TimeMs ms;
    int taps;
    std::string commands, spot, then;
};

struct StateRec {
    StateKey key, progress;
    long long via = -1; // the edge that first reached it (-1 for the start)
    bool expanded = false;
    long long score = 0;
};

struct Book {
    std::vector<StateRec> states;
    std::unordered_map<StateKey, long long, StateKeyHash> index;
    std::vector<Edge> edges;
    std::unordered_map<std::string, bool> edgeSeen;
    std::priority_queue<std::pair<long long, long long>> queue; // (priority, -state)
    // Guided: the folded keys of the states expanded or waiting. A state folded like one of
    // them plays on alike and is left unexpanded.
    std::unordered_set<StateKey, StateKeyHash> folds;
    long long goal = -1;
    std::vector<std::pair<long long, std::string>> faults; // state, action lines + message
    std::vector<std::string> faultActions;
};

std::string pathScript(const Book& b, long long state) {
    std::vector<const Edge*> chain;
    for (long long s = state; s >= 0 && b.states[static_cast<std::size_t>(s)].via >= 0;) {
        const Edge& e =
            b.edges[static_cast<std::size_t>(b.states[static_cast<std::size_t>(s)].via)];
        chain.push_back(&e);
        s = e.from;
    }
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out += (*it)->commands;
    return out;
}

// Replays the discovery path of a state on a fresh copy of the start. The actions are the
// script lines the workers recorded, run through the driver as a player's taps.
bool replay(GameSession& g, const Book& b, long long state) {
    Driver d(g.stage());
    std::ostringstream out, err;
    return d.runText(pathScript(b, state), "replay", out, err);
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
    b.states.push_back({stateKey(s, *lv), progressKey(*lv), -1, false, progressScore(*lv)});
    b.index[b.states[0].key] = 0;
    b.folds.insert(foldedKey(s, *lv));
    b.queue.push({0, 0});

    int sv[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv) != 0) throw std::runtime_error("socketpair");
    int master = sv[0], workerEnd = sv[1];
    int sndbuf = static_cast<int>(kMaxMessage);
    setsockopt(master, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
    setsockopt(workerEnd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);

    bool stopAtRound = false; // guided: the exit is found; the round in hand ends the search
    auto handle = [&](const Report& r) -> Reply {
        Reply out;
        if (!r.faults.empty()) {
            std::istringstream is(r.faults);
            for (std::string line; std::getline(is, line);)
                if (!line.empty()) b.faults.push_back({r.from, r.commands + "# " + line + "\n"});
        }
        if (!r.hasState) return out;
        long long to;
        bool fresh = false;
        if (r.goal) {
            if (opt.guided) stopAtRound = true;
            if (b.goal < 0) {
                b.goal = static_cast<long long>(b.states.size());
                b.states.push_back({{~0ULL, ~0ULL}, {}, -1, true});
                fresh = true;
            }
            to = b.goal;
        } else {
            auto it = b.index.find(r.key);
            if (it != b.index.end()) {
                to = it->second;
            } else if (b.states.size() >= opt.budgetStates) {
                rep.budgetHit = true;
                return out;
            } else {
                to = static_cast<long long>(b.states.size());
                b.states.push_back({r.key, r.progress, -1, false, r.score});
                b.index[r.key] = to;
                fresh = true;
                if (std::getenv("BH_EXPLORE_TRACE"))
                    std::cerr << "NEW " << to << " s" << r.score << " d" << r.depth << " from "
                              << r.from << ": " << r.commands;
            }
        }
        std::string ek = std::to_string(r.from) + ">" + std::to_string(to) + ">" + r.commands;
        if (!b.edgeSeen.count(ek)) {
            b.edgeSeen[ek] = true;
            b.edges.push_back({r.from, to, r.ms, r.taps, r.commands, r.spot, r.then});
            if (fresh)
                b.states[static_cast<std::size_t>(to)].via =
                    static_cast<long long>(b.edges.size()) - 1;
        }
        out.id = to;
        if (fresh && !r.goal) {
            if (stopAtRound) {
                rep.budgetHit = true; // left unexpanded: the search stops here
            } else if (b.states.size() >= opt.budgetStates) {
                rep.budgetHit = true;
            } else if (opt.guided && !b.folds.insert(r.fold).second) {
                // folded like a state already tried or waiting: it plays on alike
            } else if (opt.guided ? r.depth < opt.guidedDepth &&
                                        r.score > b.states[static_cast<std::size_t>(r.from)].score
                                  : r.depth < opt.forkDepth) {
                out.expand = true;
                b.states[static_cast<std::size_t>(to)].expanded = true;
            } else {
                // Breadth first by default (the order of arrival); guided, the most flags first.
                b.queue.push({opt.guided ? r.score : 0, -to});
            }
        }
        return out;
    };

    while (!b.queue.empty() && !stopAtRound) {
        long long next = -b.queue.top().second;
        b.queue.pop();
        auto& rec = b.states[static_cast<std::size_t>(next)];
        rec.expanded = true;
        std::cout.flush();
        std::cerr.flush();
        pid_t pid = fork();
        if (pid == 0) {
            close(master);
            if (next != 0) {
                if (!replay(*start, b, next)) _exit(4);
                Clip* l = runningLevelClip(start->stage());
                if (!l || !(stateKey(start->stage(), *l) == rec.key)) _exit(5);
            }
            Worker w{*start, workerEnd, opt};
            w.expand(next, 0);
            Report done;
            done.from = kRoundDone;
            w.ask(done);
            _exit(0);
        }
        ++rep.replays;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            int n = poll(&p, 1, 50);
            if (n > 0 && (p.revents & POLLIN)) {
                std::string m = receive(master);
                if (m.empty()) continue;
                Report r = Report::decode(m);
                bool done = r.from == kRoundDone;
                Reply out = done ? Reply{} : handle(r);
                if (!done) ++rep.forks;
                Writer w;
                w.i64(out.id);
                w.i64(out.expand);
                sendAll(master, w.buf);
                if (!done) continue;
            }
            int status = 0;
            if (waitpid(pid, &status, n > 0 ? 0 : WNOHANG) == pid) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    b.faults.push_back(
                        {next, "# replaying the way to this state went astray (status " +
                                   std::to_string(status) + ")\n"});
                break;
            }
        }
    }
    close(master);
    close(workerEnd);
    if (!b.queue.empty()) rep.budgetHit = true; // stopped at the exit with states still to try

    // --- what the graph proves ---
    const std::size_t n = b.states.size();
    constexpr long long kInf = std::numeric_limits<long long>::max();
    std::vector<std::vector<std::size_t>> in(n), out(n);
    for (std::size_t e = 0; e < b.edges.size(); ++e) {
        out[static_cast<std::size_t>(b.edges[e].from)].push_back(e);
        in[static_cast<std::size_t>(b.edges[e].to)].push_back(e);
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
            text += b.edges[*it].commands;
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
    for (auto& [state, text] : b.faults) {
        if (rep.faults.size() >= 20) break;
        std::string lead =
            state >= 0 && static_cast<std::size_t>(state) < n
                ? shortestScript(static_cast<std::size_t>(state), nullptr, nullptr).first
                : std::string();
        auto hash = text.rfind("# ");
        rep.faults.push_back({text.substr(hash + 2), lead + text});
    }
    // The hints: from every state that can still finish, the first action of a shortest way.
    for (std::size_t v = 0; v < n; ++v) {
        if (static_cast<long long>(v) == b.goal || toGoal[v] == kInf) continue;
        const Edge* best = nullptr;
        for (std::size_t e : out[v]) {
            const Edge& ed = b.edges[e];
            if (toGoal[static_cast<std::size_t>(ed.to)] != toGoal[v] - 1) continue;
            if (!best || ed.taps < best->taps) best = &ed;
        }
        if (best)
            rep.hints.push_back(
                {b.states[v].key, b.states[v].progress, best->spot, best->then, best->commands});
    }
    rep.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return rep;
}

std::string reportJson(const ExploreReport& r, const std::string& level) {
    nlohmann::json j;
    j["level"] = level;
    j["states"] = r.states;
    j["transitions"] = r.transitions;
    j["complete"] = !r.budgetHit;
    j["exit_found"] = r.exitFound;
    j["dead_states"] = r.deadStates;
    j["solution"] = {{"actions", r.solutionActions},
                     {"taps", r.solutionTaps},
                     {"game_ms", r.solutionMs},
                     {"script", r.solutionScript}};
    nlohmann::json dead = nlohmann::json::array(), faults = nlohmann::json::array();
    for (auto& d : r.deadEnds)
        dead.push_back({{"what", d.what}, {"script", d.script}});
    for (auto& f : r.faults)
        faults.push_back({{"what", f.what}, {"script", f.script}});
    j["dead_ends"] = dead;
    j["faults"] = faults;
    j["forks"] = r.forks;
    j["replays"] = r.replays;
    j["seconds"] = r.seconds;
    j["ok"] = r.ok();
    return j.dump(2);
}

std::string reportText(const ExploreReport& r, const std::string& level) {
    std::ostringstream o;
    o << level << ": " << r.states << " states, " << r.transitions << " transitions";
    if (r.budgetHit) o << " (stopped at the budget: a bounded run, dead ends not proven)";
    o << "\n";
    if (r.exitFound)
        o << "  shortest solution: " << r.solutionActions << " actions, " << r.solutionTaps
          << " taps, " << r.solutionMs << " ms of game time\n";
    else
        o << "  the completion was never reached\n";
    if (r.deadStates == 0 && r.exitFound && !r.budgetHit)
        o << "  no dead end: the completion can be reached from every state\n";
    else if (r.deadStates)
        o << "  " << r.deadStates << " dead-end states; the nearest:\n";
    for (auto& d : r.deadEnds)
        o << "----\n" << d.script << "# " << d.what << "\n";
    if (!r.faults.empty()) o << "  " << r.faults.size() << " faults:\n";
    for (auto& f : r.faults)
        o << "----\n" << f.script;
    o << "  (" << r.forks << " actions played in forks, " << r.replays << " replays, " << r.seconds
      << " s)\n";
    return o.str();
}

} // namespace bh
