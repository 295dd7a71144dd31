// How long the hints' search ahead takes: each level's walkthrough played headless with a hint
// asked before every tap of the level, each search timed on the wall clock. Prints, per level,
// the asks, those left without a hint, the searches made and their time (median and worst) and
// actions; the first search of a level, which also makes and enters the copy of the game, is
// shown apart. BH_HINT_BENCH_EACH=1 prints every search on stderr.
//   build/default/bench/hint_search ASSETS_DIR SCRIPTS_DIR [LEVEL]   (all five by default)
#include "app/app.h"
#include "app/headless_game.h"
#include "app/look_ahead.h"
#include "platform/driver.h"
#include "platform/script_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

struct Timed {
    double ms, cpuMs; // wall clock, and the process's CPU time (less moved by a busy machine)
    int actions;
};
std::vector<Timed>* record = nullptr;

// The game's own searcher, timed.
class TimedLookAhead : public bh::HintSearch {
  public:
    std::optional<bh::HintAction> wayOn(bh::Clip& level, const bh::HintTable& table) override {
        auto t0 = std::chrono::steady_clock::now();
        std::clock_t c0 = std::clock();
        auto found = inner_.wayOn(level, table);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        double cpu = 1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC;
        if (record) record->push_back({ms, cpu, inner_.lastActions()});
        if (std::getenv("BH_HINT_BENCH_EACH"))
            std::fprintf(stderr, "search %.2f ms (%.2f ms CPU), %d actions, %s\n", ms, cpu,
                         inner_.lastActions(), found ? "found" : "none");
        return found;
    }

  private:
    bh::LookAhead inner_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: hint_search ASSETS_DIR SCRIPTS_DIR [LEVEL]\n";
        return 2;
    }
    const std::string assets = argv[1], scripts = argv[2];
    const int only = argc == 4 ? std::atoi(argv[3]) : 0;
    bh::setHintSearchMaker([](bh::Clip&) { return std::make_unique<TimedLookAhead>(); });
    std::vector<double> all, allCpu;
    std::printf("| level | asks | no hint | searches | first (ms) | median (ms) | worst (ms) | "
                "CPU median / worst (ms) | actions, median / worst |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    for (int level = 1; level <= 5; ++level) {
        if (only && level != only) continue;
        bh::Options o;
        o.noAds = true;
        bh::Settings settings = bh::loadGameSettings(o, assets);
        bh::HeadlessGame game(o);
        if (!bh::setupStage(game.stage, game.services, o, assets, settings)) return 1;
        std::ifstream in(scripts + "/level" + std::to_string(level) + "_walkthrough.bhs");
        if (!in) {
            std::cerr << "hint_search: no walkthrough of level " << level << "\n";
            return 1;
        }
        std::vector<Timed> timed;
        record = &timed;
        bh::Driver driver(game.stage);
        int asks = 0, none = 0;
        bool entered = false;
        try {
            for (std::string line; std::getline(in, line);) {
                std::istringstream ws(line.substr(0, line.find('#')));
                std::string w;
                ws >> w;
                if (w == "expect") continue;
                bh::ScriptHost* host = bh::scriptHostOf(game.stage);
                if (entered && (w == "tap" || w == "down") && host && host->scriptRoot("level")) {
                    std::ostringstream hint;
                    driver.command("hint", hint);
                    ++asks;
                    none += hint.str().rfind("# no hint", 0) == 0;
                }
                std::ostringstream out;
                driver.command(line, out);
                entered = entered || (w == "tap" && line.find("levl") != std::string::npos);
            }
        } catch (const std::exception& e) {
            std::cerr << "hint_search: level " << level << ": " << e.what() << "\n";
            return 1;
        }
        record = nullptr;
        std::vector<double> ms, cpu, acts;
        for (std::size_t k = 1; k < timed.size(); ++k) {
            ms.push_back(timed[k].ms);
            cpu.push_back(timed[k].cpuMs);
            acts.push_back(timed[k].actions);
            all.push_back(timed[k].ms);
            allCpu.push_back(timed[k].cpuMs);
        }
        std::printf("| %d | %d | %d | %zu | %.1f | %.2f | %.2f | %.2f / %.2f | %.0f / %.0f |\n",
                    level, asks, none, timed.size(), timed.empty() ? 0.0 : timed[0].ms, median(ms),
                    worst(ms), median(cpu), worst(cpu), median(acts), worst(acts));
    }
    std::printf("all searches but each level's first: median %.2f ms, worst %.2f ms; CPU median "
                "%.2f ms, worst %.2f ms\n",
                median(all), worst(all), median(allCpu), worst(allCpu));
    return 0;
}
