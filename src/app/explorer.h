// The explorer: plays one level of the real game, headless, through every action a player can
// take, and finds every state the level can reach. It proves that the level's completion can be
// reached from each of them, finds actions that look up a missing child, throw, crash, never let
// the level come to rest or leave an input blocker up with nothing pending, and measures the
// shortest solution. Its shortest ways to the exit are the game's hints.
//
// How it goes back: every new state is kept as a snapshot of the running level (runtime/
// snapshot.h); to try the next action from a state, the snapshot is put back onto the running
// game and the state key read again to prove it is that state (about a tenth of a millisecond,
// where a fork of the process cost some 9 ms an action). A snapshot that cannot be put back is
// said in the report, and the state is reached by replaying its way on a fresh game instead.
// Worker processes, each a copy of the first game, expand the states the bookkeeping process
// hands them (with their snapshots as bytes) and report each step over a socket; the steps of
// a round of jobs are taken in job order, so a run comes out the same each time.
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
    int workers = 0;                   // worker processes; 0: from the machine's cores
    bool replayOnly = false; // go back by replaying only (to measure, or to rule restores out)
    // Every checkEvery-th state (0: none), each action is also played on a fresh game that
    // replayed its way there: the state, the taps offered and the outcome must be the same.
    long long checkEvery = 0;
    TimeMs quietLimitMs = 60000; // game time an action may take to come to rest
    // Progress first: the queue hands out the states with the most flags first. A level too wide
    // to search whole within a budget still has its exit reached and the faults on the way
    // found; its dead ends are not proven. It stops at the first completion.
    bool guided = false;
    // Guided: after the completion, search on from the states found so far whose way to it is
    // not known yet, until each has one (or the budget is spent).
    bool resolve = false;
    // A whole search that takes states alike but for the bar's page in view, the order its items
    // came in, the record fields and the insides of hidden clips (foldedKey) as one state: the
    // first of them reached stands for the rest. Every checkFolds-th other one (0: none) is
    // expanded too, and what its actions lead to must be what its stand-in's lead to.
    bool fold = false;
    long long checkFolds = 0;
    // A whole search that, after each step that picked a thing up, takes the other things in
    // reach (take_in_reach.h) as part of that step: the orders and subsets in which things
    // lying about are taken are not searched one by one.
    bool gather = false;
    // A whole search that, where a held item can fill something in the view (a socket, a row
    // of holes), makes that use and every such use left (take_in_reach.h's fillInView) as the
    // state's one step: the orders in which a dozen sockets are filled are not searched one by
    // one. Checked by the same random walks as gathering.
    bool fill = false;
    // Gathering opens too (take_in_reach.h): a box or a lid a plain tap opens is opened as part
    // of the step that gathers, so the order in which a dozen boxes are opened is not searched;
    // and a panel open in one view is the same state as that panel open in another
    // (inPanelKey): the moments a player closes it into another view are walks away from the
    // ones searched, which the random walks check.
    bool open = false;
    // Gathering: this many random walks of 60 steps (0: none), from the first view and from
    // states spread over the search, check that every moment met on them is one gathering
    // away from a state the search met (gather_check.h).
    int checkGathers = 0;
    // A whole search that runs for hours: its book is written to `savePath` every `saveEvery`
    // states found and when it ends (not when its budget cut it short: the states past the
    // budget are not in it), and `resumePath` is a book to go on from instead of the level's
    // first view (explore_book.h). `pauseAt` (0: never): once this many states are found, the
    // jobs out finish, the book is written and the search stops, to go on another time.
    std::string savePath, resumePath;
    std::size_t saveEvery = 250000;
    std::size_t pauseAt = 0;
};

struct ExploreFinding {
    std::string what;   // what went wrong
    std::string script; // a driver script from launch that shows it
};

// The next action of a shortest way to the exit, for one state.
struct Hint {
    StateKey key;        // the state, folded (foldedKey)
    StateKey progress;   // its flags and view (progressKey), for moments between states
    std::string spot;    // script path of the control to tap first
    std::string then;    // after an item's selection: the spot it is used on, else ""
    std::string command; // the action as script lines
};

struct ExploreReport {
    std::size_t states = 0;      // reachable states of the level, the completion counted once
    std::size_t transitions = 0; // distinct (state, action, state) steps
    bool budgetHit = false;      // the search stopped early: nothing is proven
    bool paused = false;         // stopped at pauseAt with its book written
    bool exitFound = false;
    int solutionActions = 0; // the shortest solution, in actions (select-and-use counts once)
    int solutionTaps = 0;    // and in taps
    TimeMs solutionMs = 0;   // and the game time it takes
    std::string solutionScript;
    std::size_t deadStates = 0;             // states from which the completion cannot be reached
    std::size_t finishable = 0;             // states with a way to the completion among those found
    std::vector<ExploreFinding> unresolved; // resolving: the first few left without a way
    bool resolved = false; // resolving: every state found before the completion has a way to it
    std::vector<ExploreFinding> deadEnds; // the nearest few, each a script leading into one
    std::vector<ExploreFinding> faults;
    std::vector<Hint> hints;
    int workers = 0;
    long actionsPlayed = 0; // steps reported (an item's selection and use count once)
    long actionsTried = 0;  // actions played, pairs counted twice
    long restores = 0;      // ways back by a snapshot
    long replays = 0;       // ways back by replaying from the start
    long restoreMisses = 0; // snapshots that could not be put back (then replayed)
    std::string restoreMissWhy;
    long checks = 0; // actions checked against a replay
    bool folded = false;
    long foldChecks = 0;    // folded states expanded too and compared with their stand-ins
    long gatherChecks = 0;  // moments of random walks looked up among a gathering search's states
    long gatherOutside = 0; // of them, outside its states but leading into them
    long gatherMissed = 0;  // of them, those whose gathering led elsewhere
    std::vector<ExploreFinding> gatherMisses; // the first few of those
    double seconds = 0;
    bool ok() const {
        return exitFound && !budgetHit && deadStates == 0 && faults.empty() && gatherMisses.empty();
    }
    // What a bounded run proves: the exit can be reached, and nothing went wrong on the way.
    bool exitProven() const {
        return exitFound && faults.empty() && (budgetHit || deadStates == 0);
    }
};

ExploreReport explore(const SessionFactory& makeSession, const ExploreOptions& options = {});

// The report as a JSON document and as the few lines a person reads.
std::string reportJson(const ExploreReport& r, const std::string& level);
std::string reportText(const ExploreReport& r, const std::string& level);

} // namespace bh
