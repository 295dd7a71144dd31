// The explorer: plays one level of the real game, headless, through every action a player can
// take, and finds every state the level can reach. It proves that the level's completion can be
// reached from each of them, finds actions that look up a missing child, throw, crash, never let
// the level come to rest or leave an input blocker up with nothing pending, and measures the
// shortest solution. Its shortest ways to the exit are the game's hints.
//
// How it goes back: a state is expanded by the process that reached it, which forks once per
// action; the child plays the action, and when it finds a new state, expands that one in turn.
// Bookkeeping lives in the first process, which the others ask over a socket, one at a time (a
// parent always waits for its child). Past a depth of forks, a new state waits in a queue and is
// reached again later by replaying its path in a fresh fork of the level's start.
#pragma once

#include "platform/stage.h"
#include "runtime/state_key.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bh {

// One game at the level's first view, come to rest, with the script lines that led there.
class GameSession {
  public:
    virtual ~GameSession() = default;
    virtual Stage& stage() = 0;
    virtual std::string entryScript() const = 0;
};
using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

struct ExploreOptions {
    std::size_t budgetStates = 100000; // stop (and say so) after this many states
    // Deeper new states wait in the queue for a replay. Forks of forks grow dearer (the kernel
    // chains every copied mapping), so shallow trees with replays measured fastest: on level 3,
    // 1000 states took 18 s at depth 2 to 4 and 39 s at depth 16.
    int forkDepth = 4;
    TimeMs quietLimitMs = 60000; // game time an action may take to come to rest
};

struct ExploreFinding {
    std::string what;   // what went wrong
    std::string script; // a driver script from launch that shows it
};

// The next action of a shortest way to the exit, for one state.
struct Hint {
    StateKey key;        // the state (stateKey)
    StateKey progress;   // its flags and view (progressKey), for moments between states
    std::string spot;    // script path of the control to tap first
    std::string then;    // after an item's selection: the spot it is used on, else ""
    std::string command; // the action as script lines
};

struct ExploreReport {
    std::size_t states = 0;      // reachable states of the level, the completion counted once
    std::size_t transitions = 0; // distinct (state, action, state) steps
    bool budgetHit = false;      // the search stopped early: nothing is proven
    bool exitFound = false;
    int solutionActions = 0; // the shortest solution, in actions (select-and-use counts once)
    int solutionTaps = 0;    // and in taps
    TimeMs solutionMs = 0;   // and the game time it takes
    std::string solutionScript;
    std::size_t deadStates = 0;           // states from which the completion cannot be reached
    std::vector<ExploreFinding> deadEnds; // the nearest few, each a script leading into one
    std::vector<ExploreFinding> faults;
    std::vector<Hint> hints;
    long forks = 0;
    long replays = 0;
    double seconds = 0;
    bool ok() const { return exitFound && !budgetHit && deadStates == 0 && faults.empty(); }
};

ExploreReport explore(const SessionFactory& makeSession, const ExploreOptions& options = {});

// The report as a JSON document and as the few lines a person reads.
std::string reportJson(const ExploreReport& r, const std::string& level);
std::string reportText(const ExploreReport& r, const std::string& level);

} // namespace bh
