// The composition root: the command line, then the stage with the right services (headless
// or window), the settings, the "Doors" progress store and the game's classes, and the run.
// The engine below knows nothing of the game; this is where the two meet.
#pragma once

#include "platform/settings.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bh {

class Stage;

struct Options {
    bool headless = false;
    std::string script;                                           // --script FILE (headless)
    std::uint64_t seed = 1;                                       // --seed N
    std::optional<std::string> storeDir;                          // --store-dir DIR
    std::vector<std::pair<std::string, std::string>> storeValues; // --store-value KEY=VALUE
    std::optional<std::string> settingsFile;                      // --settings FILE
    std::string assetsDir;             // --assets DIR, else found next to the program
    bool fullscreen = false;           // --fullscreen
    bool noAds = false;                // --no-ads
    bool keepAspect = false;           // --keep-aspect: uniform scale, textured bands
    int shotW = 1280, shotH = 810;     // --screenshot-size WxH
    std::string screenshot;            // --screenshot FILE (with --script)
    bool showHotspots = false;         // --show-hotspots
    int windowW = 1280, windowH = 810; // --window-size WxH
    bool check = false;                // --check (with --script): the invariants after every input
    std::uint64_t monkey = 0;          // --monkey N: N random inputs (headless)
    int monkeyLevel = 0;               // --monkey-level K: the random player enters only level K
    std::uint64_t monkeyGame = 5000;   // --monkey-game N: inputs per fresh game
    std::string monkeyScript;          // --monkey-script FILE: the replay of the game being played
    std::string stats;                 // --stats FILE: benchmark figures
    std::string play;                  // --play FILE: a script played in the window
    int exploreLevel = 0;              // --explore LEVEL
    std::size_t budgetStates = 0;      // --budget-states N (0: the explorer's own limit)
    std::string reportFile;            // --report FILE
    std::string hintsFile;             // --hints FILE: the level's hint table
    std::string saveBook, resumeBook;  // --save FILE, --resume FILE: the explorer's book
    std::size_t pauseAt = 0;           // --pause-at N: stop there, the book written
    bool guided = false;               // --guided: progress first; proves the exit and no faults
    int workers = 0;                   // --workers N: the explorer's processes (0: from the cores)
    long long checkRestores = 0;       // --check-restores K: every K-th state checked by a replay
    bool replayOnly = false;           // --replay-only: the explorer goes back by replaying only
    bool resolve = false;              // --resolve: guided, on until the states found finish
    bool fold = false;                 // --fold: states alike but for the bar's order are one
    long long checkFolds = 0;          // --check-folds K: every K-th folded state expanded too
    bool gather = false;               // --gather: things in reach taken at once after a step
    bool fill = false;                 // --fill: sockets in view filled at once
    bool open = false;                 // --open: gathering opens boxes and lids too
    int checkGathers = 0;              // --check-gathers N: random walks checked against it
    bool help = false, version = false;
};

// Throws std::runtime_error with a message for bad arguments.
Options parseOptions(int argc, char** argv);
std::string usageText();
std::string findAssetsDir(const Options& o, const char* argv0);
Settings loadGameSettings(const Options& o, const std::string& assetsDir);

// The class of the main timeline: the shell, whose screens are its frames.
inline const char* const kMainClass = "Mainclass";

// Loads every layout file and registers the game's classes (shell, levels, puzzles).
void registerGame(Stage& stage, const std::string& assetsDir);

// The value a --store-value KEY=VALUE puts into the store.
Value storeLiteral(const std::string& s);

struct Services;
// Everything both runs share: services and settings on the stage, seed, layouts and game
// classes, the --store-value entries written into the opened store, then the main clip.
// False (with a message on stderr) when the layout cannot be loaded.
bool setupStage(Stage& stage, const Services& services, const Options& o,
                const std::string& assetsDir, const Settings& settings);
// setupStage without creating the main clip (tests add fixture classes in between).
bool prepareStage(Stage& stage, const Services& services, const Options& o,
                  const std::string& assetsDir, const Settings& settings);

// The script run with no window; --screenshot saves the final picture.
int runHeadless(const Options& o, const std::string& assetsDir, const Settings& settings);
// The explorer over one level (explorer.h); 0 when it proves the level sound.
int runExplore(const Options& o, const std::string& assetsDir, const Settings& settings);
// The game in an SDL window.
int runWindow(const Options& o, const std::string& assetsDir, const Settings& settings);
// The random player (monkey.cpp): 0 when every invariant held, 1 on the first break.
int runMonkey(const Options& o, const std::string& assetsDir, const Settings& settings);

} // namespace bh
