// Finding and playing a player's actions (see level_actions.h).
#include "app/level_actions.h"

#include "app/player_actions.h"
#include "app/progress_score.h"
#include "platform/driver.h"
#include "platform/script_host.h"
#include "runtime/explorable.h"
#include "runtime/level_api.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace bh {

namespace {

// Where a mechanism lies in the level, by child indexes: names may be empty or repeat, and a
// game put back to a state has the same tree (its key says so) with the clips made anew.
std::vector<std::size_t> indexesOf(const Clip& c) {
    std::vector<std::size_t> out;
    // The walk goes upwards and stops at the level, whose own index is not recorded. Each index
    // goes in front, so a clip that is child 2 of the level's child 0 gives {0, 2}, read from the
    // level down.
    for (const Clip* p = &c; p->parent() && !dynamic_cast<const LevelApi*>(p); p = p->parent()) {
        const auto& kids = p->parent()->children();
        for (std::size_t k = 0; k < kids.size(); ++k)
            if (kids[k].get() == p) out.insert(out.begin(), k);
    }
    return out;
}

// An index past the end gives null, since the tree may have changed. An empty list would give the
// level itself, which is why the caller tests for that first.
Clip* byIndexes(Stage& s, const std::vector<std::size_t>& at) {
    Clip* c = runningLevelClip(s);
    for (std::size_t k : at) {
        if (!c || k >= c->children().size()) return nullptr;
        c = c->children()[k].get();
    }
    return c;
}

// Collects the outermost mechanisms only: the walk does not go into one it has found, nor into a
// hidden clip, so anything nested in either is not listed apart.
void explorables(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible) return;
    if (dynamic_cast<Explorable*>(&c)) {
        out.push_back(&c);
        return;
    }
    for (auto& ch : c.children())
        explorables(*ch, out);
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

std::string waitLine(TimeMs ms) {
    return ms > 0 ? "wait " + std::to_string(ms) + "\n" : "";
}

// A clip of the level playing on its timeline keeps the level busy until it stops (a chest's
// hand reaching out stops on the last frame of its movement); one that has played through all
// its frames without stopping loops for good and does not. Counts each playing clip's ticks.
bool playingToAStop(const Clip& c, std::unordered_map<const Clip*, int>& ticks) {
    // The count is compared before it is raised, so a clip of 10 frames is busy for 11 looks
    // (counts 0 to 10) and is then taken for a loop.
    bool busy = c.isPlaying() && c.totalFrames() > 1 && ticks[&c]++ <= c.totalFrames();
    // The recursive call stands first in the "or" on purpose: the other way round, a busy parent
    // would cut it short and its children's ticks would not be counted.
    for (auto& ch : c.children())
        busy = playingToAStop(*ch, ticks) || busy;
    return busy;
}

} // namespace

Clip* runningLevelClip(Stage& s) {
    ScriptHost* host = scriptHostOf(s);
    return host ? host->scriptRoot("level") : nullptr;
}

long selectionAsks(Stage& s) {
    auto* probe = dynamic_cast<LevelProbe*>(runningLevelClip(s));
    return probe ? probe->probeSelectionAsks() : -1;
}

long long selectedItem(Stage& s) {
    // The level's probe says it without a dump of the whole game (what a dump shows, too).
    if (auto* probe = dynamic_cast<LevelProbe*>(runningLevelClip(s))) return probe->probeSelected();
    ScriptHost* host = scriptHostOf(s);
    if (!host) return 0;
    nlohmann::json j;
    host->describe(j);
    auto it = j.find("selected");
    return it != j.end() && it->is_number() ? it->get<long long>() : 0;
}

// Items are sorted, so the same things held in another slot order give the same mark. Without a
// script host the mark is an empty string.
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

std::vector<std::string> arrangementPaths(Stage& s) {
    std::vector<std::string> out;
    Clip* lv = runningLevelClip(s);
    if (auto* a = dynamic_cast<ArrangedLevel*>(lv))
        for (const Clip* c : a->arrangementClips())
            out.push_back(scriptPath(s, *c));
    return out;
}

// The dot keeps names with a common beginning apart: root "a.bar" covers "a.bar.slot" but not
// "a.bar2".
bool underAny(const std::string& path, const std::vector<std::string>& roots) {
    for (const std::string& r : roots)
        if (path == r || path.rfind(r + ".", 0) == 0) return true;
    return false;
}

std::vector<std::string> waysOutOfLevel(Stage& s) {
    std::vector<std::string> out;
    Clip* lv = runningLevelClip(s);
    auto* probe = dynamic_cast<LevelProbe*>(lv);
    auto* api = dynamic_cast<LevelApi*>(lv);
    if (!probe || !api) return out;
    // Back buttons are matched by clip, not by path, and dropped from the ways on; what remains
    // leaves the level.
    std::vector<const Clip*> back;
    for (const std::string& n : api->backButtonNames())
        back.push_back(lv->tryChild(n));
    for (const Clip* c : probe->waysOn())
        if (std::find(back.begin(), back.end(), c) == back.end()) out.push_back(scriptPath(s, *c));
    return out;
}

std::vector<Action> actionsAt(Stage& s) {
    std::vector<Action> acts;
    std::vector<Clip*> mech;
    // The mechanisms are found before the taps, because the tap search is handed them as clips to
    // skip. Their pieces come in below, as moves and drags.
    if (Clip* lv = runningLevelClip(s)) explorables(*lv, mech);
    std::vector<const Clip*> skip(mech.begin(), mech.end());
    for (auto& t : playerTaps(s, skip))
        if (!settingsControl(t.path)) acts.push_back({{Step{t.path, t.at, {}}}});
    for (Clip* m : mech) {
        for (auto& move : dynamic_cast<Explorable*>(m)->moves()) {
            // A move starts only where a finger reaches its first piece (not under a panel).
            Clip* first = move.empty() ? nullptr : m->tryFind(move.front());
            if (!first || !tapPoint(s, *first)) continue;
            // Only the first piece is tested for reach here. Later ones may come into reach as the
            // move goes on, so each step keeps the piece's name and the mechanism, and its point
            // is found when it is played.
            Action a;
            for (auto& piece : move)
                a.steps.push_back({piece, {}, m->self(), {}, indexesOf(*m)});
            acts.push_back(a);
        }
        for (auto& way : dynamic_cast<Explorable*>(m)->drags()) {
            if (way.empty()) continue;
            Point p = m->localToStage(way.front());
            bool reached = false;
            // The topmost clip under the drag's start must be the mechanism or lie inside it;
            // otherwise something covers it and a finger could not begin the drag.
            for (Clip* h = s.hitTest(p); h && !reached; h = h->parent())
                reached = h == m;
            if (reached)
                acts.push_back(
                    {{Step{scriptPath(s, *m) + " (drag)", p, m->self(), way, indexesOf(*m)}}});
        }
    }
    return acts;
}

bool settle(Stage& s, TimeMs limit, TimeMs& spent) {
    spent = 0;
    std::unordered_map<const Clip*, int> ticksPlaying;
    while (spent <= limit) {
        Clip* lv = runningLevelClip(s);
        auto* api = lv ? dynamic_cast<LevelApi*>(lv) : nullptr;
        // Completion ends the wait at once, even with delays still pending.
        if (api && api->completed()) return true;
        TimeMs t = s.clock().untilNextTimeout();
        bool tweening = s.tweens().ending();
        bool playing = lv && playingToAStop(*lv, ticksPlaying);
        if (t < 0 && !tweening && !playing) return true;
        // With only a delay pending the clock jumps straight to it: 500 ms away is one step of
        // 500. A tween or a playing clip caps the step at one tick, so that its end is noticed
        // when it comes. A delay due now still advances 1 ms, which keeps the loop moving towards
        // its limit.
        TimeMs step = t < 0 ? Clock::kTickMs : std::max<TimeMs>(t, 1);
        if (tweening || playing) step = std::min<TimeMs>(step, Clock::kTickMs);
        s.advance(step);
        spent += step;
    }
    return false;
}

Outcome play(Stage& s, const Action& a, TimeMs quietLimit) {
    Outcome o;
    // Remembers how many misses there were, so that only those this action causes are charged to
    // it.
    std::size_t misses = s.misses().size();
    Driver driver(s);
    try {
        for (const Step& st : a.steps) {
            Point at = st.at;
            std::string cmd;
            // A game put back to a state (or another game) has its mechanism made anew.
            ClipPtr mech = st.mechanism.lock();
            // The weak pointer may be empty, or name a clip that was discarded or belongs to
            // another stage. The recorded indexes then find the same mechanism in this stage's
            // level.
            if ((!mech || mech->discarded() || &mech->stage() != &s) && !st.mechanismAt.empty())
                if (Clip* m = byIndexes(s, st.mechanismAt)) mech = m->self();
            ClipPtr dragged = st.drag.empty() ? nullptr : mech;
            if (dragged && !dragged->discarded()) {
                char buf[96];
                for (std::size_t k = 0; k < st.drag.size(); ++k) {
                    // Each point is converted just before it is used, as the drag so far may have
                    // moved the mechanism and with it the coordinates. A path of one point becomes
                    // a press and release.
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
            } else if (mech) {
                // The piece is looked up only now, since the steps before may have moved or
                // covered it. If it cannot be tapped the rest of the move is dropped, but what was
                // played stays in the outcome.
                Clip* c = mech->discarded() ? nullptr : mech->tryFind(st.path);
                auto p = c ? tapPoint(s, *c) : std::nullopt;
                if (!p) {
                    o.faults += "a piece of a mechanism's move cannot be tapped: " + st.path + "\n";
                    break;
                }
                at = *p;
                cmd = tapCommand(s, {c, scriptPath(s, *c), at});
            } else {
                // The tap goes to the recorded point either way. The path only decides how the
                // script line is written: by the control if it resolves, else by coordinates with
                // the path as a remark.
                Clip* c = driver.tryResolve(st.path);
                char buf[96];
                std::snprintf(buf, sizeof buf, "tap %.1f %.1f  # ", at.x, at.y);
                cmd = c ? tapCommand(s, {c, st.path, at}) : buf + st.path;
            }
            // A drag has already sent its own press and release above.
            if (st.drag.empty()) {
                s.pointerDown(at);
                s.pointerUp(at);
            }
            ++o.taps;
            TimeMs spent = 0;
            bool quiet = settle(s, quietLimit, spent);
            o.ms += spent;
            // The time spent is written as a wait after the command, so a replay gives the level
            // the same time before the next step.
            o.commands += cmd + "\n" + waitLine(spent);
            if (!quiet) o.faults += "the level never comes to rest after " + st.path + "\n";
            Clip* lv = runningLevelClip(s);
            auto* api = lv ? dynamic_cast<LevelApi*>(lv) : nullptr;
            // Completion is tested before the level's absence, and either one ends the action with
            // its remaining steps unplayed.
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
    // The blocker and the selection mean something only while the level is still there and not
    // completed. A pending timeout may yet hide the blocker, so it is a fault only when there is
    // none.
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

bool restoreSettled(Stage& s, Clip& level, const std::string& snap, TimeMs quiet,
                    std::string& why) {
    for (int pass = 0; pass < 3; ++pass) {
        RestoreResult r = restoreLevel(s, level, snap, pass == 0);
        if (!r.ok) {
            why = r.why;
            return false;
        }
        // The snapshot holds only if putting it back left no delay or ending tween. Otherwise
        // these run out and may change the level, so the next pass restores over the result. After
        // three passes without rest it gives up.
        if (s.clock().untilNextTimeout() < 0 && !s.tweens().ending()) return true;
        TimeMs spent = 0;
        settle(s, quiet, spent);
        // The caller's reference must still be the running level: one replaced by a new clip
        // counts as gone too, and restoring onto the old one would be wrong.
        if (!runningLevelClip(s) || runningLevelClip(s) != &level) {
            why = "the level went away while its snapshot was put back";
            return false;
        }
    }
    why = "putting the snapshot back keeps starting delays";
    return false;
}

} // namespace bh
