// The explorer's book: every state a whole search has found and every step between them, the
// states still waiting with their snapshots, and what is known to reach the completion. A
// search that runs for hours can write its book down now and then and go on from it later, so a
// machine stopped midway loses only the work since the last time it was written.
#pragma once

#include "app/explore_store.h"
#include "platform/clock.h"
#include "runtime/state_key.h"

#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace bh {

// Its texts are numbers in the book's pool: a wide level has millions of steps, few texts.
struct Edge {
    long long from, to;
    TimeMs ms;
    int taps;
    std::uint32_t commands, spot, then;
    bool filled = false; // a fill and the fills after it: a filling search's one step there
};

struct EdgeSeen {
    long long from, to;
    std::uint32_t commands;
    bool operator==(const EdgeSeen&) const = default;
};
struct EdgeSeenHash {
    std::size_t operator()(const EdgeSeen& e) const {
        std::size_t h = std::hash<long long>{}(e.from);
        h = h * 1000003u ^ std::hash<long long>{}(e.to);
        return h * 1000003u ^ e.commands;
    }
};

struct StateRec {
    StateKey key, progress, fold;
    long long via = -1; // the edge that first reached it (-1 for the start)
    bool expanded = false;
    long long score = 0;
    long long depth = 0;
    bool fillOnly = false; // expanded by its fills alone
    bool refilled = false; // found not to finish that way, expanded again with every action
};

struct Book {
    std::vector<StateRec> states;
    std::unordered_map<StateKey, long long, StateKeyHash> index;
    std::vector<Edge> edges;
    std::unordered_set<EdgeSeen, EdgeSeenHash> edgeSeen;
    TextPool text;
    std::priority_queue<std::pair<long long, long long>> queue; // (priority, -state)
    // Guided: the folded keys of the states expanded or waiting. A state folded like one of
    // them plays on alike and is left unexpanded.
    std::unordered_set<StateKey, StateKeyHash> folds;
    // Folded whole search: the stand-in of each folded key, the count of states folded onto
    // one, and the states expanded beside their stand-ins to check the fold.
    std::unordered_map<StateKey, long long, StateKeyHash> foldIndex;
    long long foldHits = 0;
    std::map<long long, long long> standIn;
    // States a step of which was dropped at the budget: their steps are not all known, so the
    // fold is not checked on them. (Not written: a search cut short writes no book at its end.)
    std::unordered_set<long long> cutShort;
    // What is known to reach the completion so far, kept up as steps come in: each state's
    // predecessors (a guided state folded like another follows that one).
    std::vector<char> fin;
    std::vector<std::vector<long long>> preds;
    std::vector<char> foldedAway; // guided: kept, not expanded, playing on like its stand-in
    long long phaseOne = -1;      // resolving: the states found before the completion
    long long unresolved = 0;     // of those, expanded or waiting, not yet known to finish

    long long add(StateRec r) {
        states.push_back(std::move(r));
        fin.push_back(0);
        preds.emplace_back();
        foldedAway.push_back(0);
        return static_cast<long long>(states.size()) - 1;
    }
    bool counts(long long v) const {
        return v < phaseOne && v != goal && !foldedAway[static_cast<std::size_t>(v)];
    }
    void finishes(long long v) {
        std::vector<long long> stack{v};
        while (!stack.empty()) {
            long long u = stack.back();
            stack.pop_back();
            if (fin[static_cast<std::size_t>(u)]) continue;
            fin[static_cast<std::size_t>(u)] = 1;
            if (counts(u)) --unresolved;
            for (long long p : preds[static_cast<std::size_t>(u)])
                if (!fin[static_cast<std::size_t>(p)]) stack.push_back(p);
        }
    }
    void step(long long from, long long to) {
        preds[static_cast<std::size_t>(to)].push_back(from);
        if (fin[static_cast<std::size_t>(to)]) finishes(from);
    }
    SnapshotQueue snaps; // of the states still queued
    long long goal = -1;
    std::vector<std::pair<long long, std::string>> faults; // state, action lines + message
    std::map<std::size_t, long long>
        foldStand; // a fold fault (by its place in faults): its stand-in
};

// The script lines of the first way found to `state`.
std::string pathScript(const Book& b, long long state);

// What a whole search counted beside its book, carried over when it goes on.
struct BookCounts {
    long actionsPlayed = 0, actionsTried = 0, restores = 0, replays = 0, restoreMisses = 0,
         checks = 0;
    std::string restoreMissWhy;
    double seconds = 0;
};

// What a book must have been written by to be gone on with: the search's kind and its first
// state (another level, or a build whose keys differ, has another).
struct BookSearch {
    bool fold = false, gather = false, fill = false, open = false;
    long long checkFolds = 0;
    StateKey start;
};

// Writes the book of a whole search (no jobs out) to `path`, by way of a file beside it, so that
// the last book written survives a stop midway. False with the reason when it cannot.
bool saveBook(const std::string& path, Book& b, const BookSearch& search, const BookCounts& c,
              std::string& why);
// Reads a book written by saveBook into the empty `b`, refusing one written by another kind of
// search or from another first state; the indexes the search keeps are made again from it.
bool loadBook(const std::string& path, Book& b, const BookSearch& search, BookCounts& c,
              std::string& why);

} // namespace bh
