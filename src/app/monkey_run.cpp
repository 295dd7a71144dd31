// --monkey N: the random player over fresh games of --monkey-game inputs each, the invariants
// checked after every input. The game being played is written line by line to its replay file,
// so even a crash leaves the inputs that led to it; a run with no break removes the file.
#include "app/app.h"
#include "app/headless_game.h"
#include "app/invariants.h"
#include "app/monkey.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace bh {

namespace {

// The seed of game g of a run: the run's own seed for the first, then a stream derived from it.
std::uint64_t gameSeed(std::uint64_t seed, std::uint64_t g) {
    if (g == 0) return seed;
    Random r(seed);
    std::uint64_t s = 0;
    for (std::uint64_t i = 0; i < g; ++i)
        s = r.nextBits() >> 2; // a whole number --seed takes
    return s;
}

std::string levelsLine(const std::map<int, int>& entered) {
    std::string s;
    for (auto& [k, n] : entered)
        s += " " + std::to_string(k) + ":" + std::to_string(n);
    return s.empty() ? " none" : s;
}

} // namespace

int runMonkey(const Options& o, const std::string& assetsDir, const Settings& settings) {
    std::string path =
        o.monkeyScript.empty() ? "monkey-" + std::to_string(o.seed) + ".bhs" : o.monkeyScript;
    std::map<int, int> entered;
    std::set<std::string> views;
    std::uint64_t done = 0;
    for (std::uint64_t g = 0; done < o.monkey; ++g) {
        Options game = o;
        game.seed = gameSeed(o.seed, g);
        HeadlessGame hg(game);
        if (!setupStage(hg.stage, hg.services, game, assetsDir, settings)) return 1;
        if (o.monkeyLevel && !hg.stage.knows("level" + std::to_string(o.monkeyLevel))) {
            std::cerr << "brimhollow: there is no level " << o.monkeyLevel << " to play\n";
            return 2;
        }
        Monkey monkey(hg.stage, game.seed, o.monkeyLevel);
        Invariants invariants(hg.stage);
        std::ofstream script(path, std::ios::trunc);
        if (!script) {
            std::cerr << "brimhollow: " << path << ": cannot be written\n";
            return 1;
        }
        script << "# The random player, seed " << o.seed << ", game " << g + 1 << ".\n"
               << "# Replay: brimhollow --headless --check --seed " << game.seed;
        if (o.noAds) script << " --no-ads";
        for (auto& [k, v] : o.storeValues)
            script << " --store-value " << k << "=" << v;
        script << " --script FILE\n" << std::flush;
        std::uint64_t inGame = std::min(o.monkeyGame, o.monkey - done);
        for (std::uint64_t i = 1; i <= inGame; ++i) {
            std::optional<std::string> broken;
            try {
                script << monkey.step() << std::endl;
                broken = invariants.check();
            } catch (const DriverError& e) {
                broken = std::string("the driver refused an input: ") + e.what();
            }
            if (broken) {
                script << "# break after this input: " << *broken << "\n";
                std::cerr << "brimhollow: random player: break at input " << i << " of game "
                          << g + 1 << " (run seed " << o.seed << ", game seed " << game.seed
                          << "): " << *broken << "\n"
                          << "brimhollow: replay: brimhollow --headless --check --seed "
                          << game.seed << " --script " << path << "\n";
                return 1;
            }
        }
        done += inGame;
        for (auto& [k, n] : monkey.levelsEntered())
            entered[k] += n;
        views.insert(monkey.viewsSeen().begin(), monkey.viewsSeen().end());
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::cout << "random player: " << done << " inputs, seed " << o.seed
              << (o.monkeyLevel ? ", level " + std::to_string(o.monkeyLevel) : std::string())
              << ", no break; levels entered:" << levelsLine(entered) << "; views seen "
              << views.size() << "\n";
    return 0;
}

} // namespace bh
