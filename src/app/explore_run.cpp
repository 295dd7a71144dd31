// `brimhollow --explore LEVEL`: the explorer on the shipped game, headless, from the level
// select into one level; the report on stdout and, with --report, as JSON in a file; with
// --hints, the level's hint table (the file the game ships in assets/hints/).
#include "app/app.h"
#include "app/explorer.h"
#include "runtime/hint_table.h"

#include "platform/driver.h"
#include "platform/headless.h"
#include "platform/stage.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace bh {

namespace {

// The shipped game entered the way a player enters a level: from the menu through the level
// select, turning its strip until the level's button is in view.
class ShippedGame : public GameSession {
  public:
    ShippedGame(const Options& o, const std::string& assetsDir, const Settings& settings)
        : ads_(stage_.clock(), stage_.newOwnerId()) {
        ads_.enabled = false;
        Services services{&sound_, &store_, &browser_, &ads_, &lifecycle_};
        ok_ = setupStage(stage_, services, o, assetsDir, settings);
    }
    bool enter(int level) {
        if (!ok_) return false;
        if (!run("wait 3000\ntap root.play_btn\n")) return false;
        std::string button = "root.coml.comlevel.levl" + std::to_string(level);
        Driver d(stage_);
        for (int turn = 0; turn < 3; ++turn) {
            Clip* b = d.tryResolve(button);
            if (!b) return false;
            double x = b->stageBounds().centre().x;
            if (x >= 0 && x <= Stage::kWidth) break;
            if (!run(x > Stage::kWidth ? "tap root.prevlevel\nwait 1000\n"
                                       : "tap root.nextlevel\nwait 1000\n"))
                return false;
        }
        if (!run("tap " + button + "\nwait 100\n")) return false;
        // A dead end looked into: the search starts where a script of the report leads.
        if (const char* from = std::getenv("BH_EXPLORE_FROM")) {
            std::ifstream in(from);
            std::stringstream text;
            text << in.rdbuf();
            std::string lines = text.str();
            if (lines.rfind(entry_, 0) == 0) lines = lines.substr(entry_.size());
            return run(lines);
        }
        return true;
    }
    Stage& stage() override { return stage_; }
    std::string entryScript() const override { return entry_; }

  private:
    bool run(const std::string& lines) {
        Driver d(stage_);
        std::ostringstream out, err;
        if (!d.runText(lines, "entry", out, err)) {
            std::cerr << "brimhollow: " << err.str();
            return false;
        }
        entry_ += lines;
        return true;
    }
    Stage stage_;
    HeadlessSound sound_;
    HeadlessBrowser browser_;
    HeadlessAds ads_;
    HeadlessLifecycle lifecycle_;
    MemoryStore store_;
    bool ok_ = false;
    std::string entry_;
};

} // namespace

int runExplore(const Options& o, const std::string& assetsDir, const Settings& settings) {
    bool entered = true;
    auto make = [&]() -> std::unique_ptr<GameSession> {
        auto g = std::make_unique<ShippedGame>(o, assetsDir, settings);
        entered = g->enter(o.exploreLevel);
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
    ExploreReport r = explore(make, eo);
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
