// `brimhollow --explore LEVEL`: the explorer on the shipped game, headless, from the level
// select into one level; the report on stdout and, with --report, as JSON in a file; with
// --hints, the level's hint table (the file the game ships in assets/hints/).
#include "app/app.h"
#include "app/explorer.h"
#include "app/shipped_game.h"
#include "runtime/hint_table.h"

#include "platform/stage.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace bh {

int runExplore(const Options& o, const std::string& assetsDir, const Settings& settings) {
    bool entered = true;
    auto make = [&]() -> std::unique_ptr<GameSession> {
        auto g = std::make_unique<ShippedGame>(o, assetsDir, settings);
        entered = g->enter(o.exploreLevel);
        // A dead end looked into: the search starts where a script of the report leads.
        if (const char* from = std::getenv("BH_EXPLORE_FROM"); from && entered) {
            std::ifstream in(from);
            std::stringstream text;
            text << in.rdbuf();
            std::string lines = text.str();
            const std::string way = g->entryScript();
            if (lines.rfind(way, 0) == 0) lines = lines.substr(way.size());
            entered = g->run(lines);
        }
        return g;
    };
    ExploreOptions eo;
    if (o.budgetStates > 0) eo.budgetStates = o.budgetStates;
    eo.guided = o.guided;
    eo.workers = o.workers;
    eo.checkEvery = o.checkRestores;
    eo.replayOnly = o.replayOnly;
    eo.fold = o.fold;
    eo.resolve = o.resolve;
    eo.checkFolds = o.checkFolds;
    eo.gather = o.gather;
    eo.fill = o.fill;
    eo.open = o.open;
    eo.checkGathers = o.checkGathers;
    eo.savePath = o.saveBook;
    eo.resumePath = o.resumeBook;
    eo.pauseAt = o.pauseAt;
    ExploreReport r;
    try {
        r = explore(make, eo);
    } catch (const std::exception& e) {
        std::cerr << "brimhollow: explorer: " << e.what() << "\n";
        return 1;
    }
    if (!entered) return 1;
    std::string name = "level" + std::to_string(o.exploreLevel);
    std::cout << reportText(r, name);
    if (!o.reportFile.empty()) {
        std::ofstream out(o.reportFile);
        out << reportJson(r, name) << "\n";
        if (!out) {
            std::cerr << "brimhollow: cannot write " << o.reportFile << "\n";
            return 1;
        }
    }
    if (!o.hintsFile.empty()) {
        if (!r.exitFound) {
            std::cerr << "brimhollow: the exit was not reached: no hints to write\n";
            return 1;
        }
        std::vector<HintEntry> entries;
        for (const Hint& h : r.hints)
            entries.push_back({h.key, h.progress, {h.spot, h.then, h.command}});
        std::ofstream out(o.hintsFile);
        out << writeHintTable(makeHintTable(name, entries));
        if (!out) {
            std::cerr << "brimhollow: cannot write " << o.hintsFile << "\n";
            return 1;
        }
    }
    // Resolving, a state met that was shown no way to the completion fails the run too.
    return (o.guided ? r.exitProven() && (!o.resolve || r.resolved) : r.ok()) ? 0 : 1;
}

} // namespace bh
