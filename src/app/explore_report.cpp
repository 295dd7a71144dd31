// The explorer's report as a person reads it and as JSON for tools (see explorer.h): kept
// apart from the search, which only fills the report in.
#include "app/explorer.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace bh {

// Renders one finished ExploreReport in two forms without changing it. reportJson copies the
// fields into a JSON object whose keys are written whatever the outcome, while reportText streams
// lines and leaves out sections that do not apply. The two functions share no state and can be
// called in either order; runExplore prints the text and writes the JSON only when a report file
// is named.
std::string reportJson(const ExploreReport& r, const std::string& level) {
    nlohmann::json j;
    j["level"] = level;
    j["states"] = r.states;
    j["transitions"] = r.transitions;
    // explore also sets budgetHit for a paused run and for any guided one, so those give false
    // here even when the exit was found.
    j["complete"] = !r.budgetHit;
    j["paused"] = r.paused;
    j["exit_found"] = r.exitFound;
    j["dead_states"] = r.deadStates;
    j["finishable_states"] = r.finishable;
    j["resolved"] = r.resolved;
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
    j["workers"] = r.workers;
    // Taken from actionsTried, which includes the workers' trial taps, not from actionsPlayed,
    // which counts reported steps that had a state. The text report prints the same counter.
    j["actions_played"] = r.actionsTried;
    j["restores"] = r.restores;
    j["replays"] = r.replays;
    j["restore_misses"] = r.restoreMisses;
    j["restore_checks"] = r.checks;
    j["folded"] = r.folded;
    j["fold_checks"] = r.foldChecks;
    j["gather_checks"] = r.gatherChecks;
    j["gather_outside"] = r.gatherOutside;
    j["gather_missed"] = r.gatherMissed;
    nlohmann::json misses = nlohmann::json::array();
    for (auto& m : r.gatherMisses)
        misses.push_back({{"what", m.what}, {"script", m.script}});
    j["gather_misses"] = misses;
    j["seconds"] = r.seconds;
    j["ok"] = r.ok();
    return j.dump(2);
}

std::string reportText(const ExploreReport& r, const std::string& level) {
    std::ostringstream o;
    o << level << ": " << r.states << (r.folded ? " folded" : "") << " states, " << r.transitions
      << " transitions";
    // Tested before budgetHit because a pause sets both flags, and the budget message would
    // otherwise hide the way to resume.
    if (r.paused)
        o << " (paused, its book written: go on with --resume)";
    else if (r.budgetHit)
        o << " (stopped at the budget: a bounded run, dead ends not proven)";
    o << "\n";
    if (r.exitFound)
        o << "  shortest solution: " << r.solutionActions << " actions, " << r.solutionTaps
          << " taps, " << r.solutionMs << " ms of game time\n";
    else
        o << "  the completion was never reached\n";
    // Zero dead states proves nothing alone: explore skips the count when budgetHit is set, so all
    // three conditions are needed.
    if (r.deadStates == 0 && r.exitFound && !r.budgetHit)
        o << "  no dead end: the completion can be reached from every state\n";
    else if (r.deadStates)
        o << "  " << r.deadStates << " dead-end states; the nearest:\n";
    if (r.resolved) o << "  every state found before the completion was reached can reach it\n";
    for (auto& u : r.unresolved)
        o << "----\n" << u.script << "# " << u.what << "\n";
    // The completion is itself one of the states but is left out of finishable, hence the minus
    // one: 500 states found give "of the 499". Requiring exitFound ensures there is a completion
    // to subtract.
    if (r.budgetHit && r.exitFound)
        o << "  " << r.finishable << " of the " << r.states - 1
          << " states found are shown able to reach the completion\n";
    for (auto& d : r.deadEnds)
        o << "----\n" << d.script << "# " << d.what << "\n";
    // gatherMissed is the full count and gatherMisses the examples kept: 12 missed with 5 kept
    // adds "the first few".
    if (!r.gatherMisses.empty())
        o << "  " << r.gatherMissed << " moments of the random walks lead elsewhere"
          << (r.gatherMissed > static_cast<long>(r.gatherMisses.size()) ? ", the first few:\n"
                                                                        : ":\n");
    for (auto& m : r.gatherMisses)
        o << "----\n" << m.script << "# " << m.what << "\n";
    if (!r.faults.empty()) o << "  " << r.faults.size() << " faults:\n";
    // A fault from the book already has its "# " line inside the script, so what is not printed
    // again as it is for dead ends.
    for (auto& f : r.faults)
        o << "----\n" << f.script;
    o << "  (" << r.actionsTried << " actions played by " << r.workers << " workers; went back "
      << r.restores << " times by a snapshot, " << r.replays << " by a replay";
    if (r.restoreMisses)
        o << " (" << r.restoreMisses << " snapshots refused: " << r.restoreMissWhy << ")";
    if (r.checks) o << "; " << r.checks << " restores checked against replays";
    if (r.folded) o << "; " << r.foldChecks << " folded states checked against their stand-ins";
    if (r.gatherChecks)
        o << "; " << r.gatherChecks << " moments of random walks looked up, " << r.gatherOutside
          << " of them outside the states searched but leading into them";
    o << "; " << r.seconds << " s)\n";
    return o.str();
}

} // namespace bh
