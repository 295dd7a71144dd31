// Command line, settings and the start-up both runs share; the headless and windowed runs.
#include "app/app.h"

#include "app/headless_game.h"
#include "app/invariants.h"
#include "platform/driver.h"
#include "platform/run_stats.h"
#include "platform/sdl/run_window.h"
#include "platform/sdl/screenshot.h"
#include "platform/stage.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_services.h"
#include "platform/web/run_browser.h"
#endif

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace bh {

namespace fs = std::filesystem;

// Turns the command line into an Options value, finds the assets, loads the settings and brings a
// stage to the point where its main clip exists. The headless and the window run both go through
// setupStage; the window run passes it on as a callback, because the stage is handed to it from
// the platform side. Bad arguments leave parseOptions as exceptions, while a failed registration
// of the game is printed and comes back as false. The stage holds only a pointer to the settings,
// so they must outlive it.
std::string usageText() {
    return "usage: brimhollow [options]\n"
           "  (no options)            play in a window\n"
           "  --fullscreen            play full screen\n"
           "  --window-size WxH       start with this window size (default 1280x810)\n"
           "  --keep-aspect           keep the picture's shape; bands fill the rest of the screen\n"
           "  --no-ads                turn the advertisement stand-in off\n"
           "  --store-dir DIR         keep the progress in DIR (default: the user data folder)\n"
           "  --settings FILE         settings overriding the shipped ones\n"
           "  --assets DIR            game data folder (default: found next to the program)\n"
           "  --headless --script FILE [--seed N] [--store-value KEY=VALUE ...]\n"
           "                          run a script without a window (see README)\n"
           "  --check                 with --script: check the invariants after every input\n"
           "  --monkey N [--seed S] [--monkey-level K] [--monkey-game M] [--monkey-script FILE]\n"
           "                          N random inputs, a fresh game every M (default 5000),\n"
           "                          entering only level K if given; stops on the first broken\n"
           "                          invariant, the game's replay in FILE (default\n"
           "                          monkey-SEED.bhs)\n"
           "  --screenshot FILE       with --script: save the final picture as PNG\n"
           "  --screenshot-size WxH   with --screenshot: the picture's size (default 1280x810)\n"
           "  --show-hotspots         with --screenshot: outline every tappable spot\n"
           "  --stats FILE            write timing and memory figures to FILE (benchmarks)\n"
           "  --play FILE             play a script in the window in real time\n"
           "  --explore LEVEL [--guided [--resolve]] [--budget-states N]\n"
           "          [--report FILE] [--hints FILE] [--workers N] [--check-restores K]\n"
           "          [--replay-only] [--fold [--check-folds K]]\n"
           "          [--gather] [--fill] [--open] [--check-gathers N]\n"
           "          [--save FILE [--pause-at N]] [--resume FILE]\n"
           "                          prove a level finishable from every state (see README)\n"
           "  --help, --version\n";
}

namespace {
// "WxH" for a size option, each side 64..16384.
std::pair<int, int> sizeArg(const std::string& v, const std::string& flag, const char* example) {
    // The text is split at its first x. A missing x, or a side that does not read as a whole
    // number, leaves an empty optional, so one test below covers every bad form: "1600x900" gives
    // 1600 and 900, "1600" alone is refused.
    auto x = v.find('x');
    auto w = x == std::string::npos ? std::nullopt : asWhole(parseLiteral(v.substr(0, x)));
    auto h = x == std::string::npos ? std::nullopt : asWhole(parseLiteral(v.substr(x + 1)));
    // The range is tested before the casts to int, so a huge number is refused instead of being
    // cut down to a wrong one.
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
        throw std::runtime_error(flag + " takes WxH, for example " + example);
    return {static_cast<int>(*w), static_cast<int>(*h)};
}
} // namespace

Options parseOptions(int argc, char** argv) {
    Options o;
    // Returns the argument after the flag and moves i onto it, so the loop's own step then lands
    // on the next flag. The value is taken as it stands, even when it begins with dashes.
    auto need = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
            o.script = need(i, a);
        else if (a == "--seed") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            // Negative numbers are refused before the cast, which would otherwise turn -1 into the
            // largest unsigned value.
            if (!n || *n < 0) throw std::runtime_error("--seed takes a whole number, not " + v);
            o.seed = static_cast<std::uint64_t>(*n);
        } else if (a == "--store-dir")
            o.storeDir = need(i, a);
        else if (a == "--store-value") {
            std::string v = need(i, a);
            // Only the first equals sign divides, so "a=b=c" gives the key "a" and the value
            // "b=c". An empty value is accepted, an empty key is not.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                throw std::runtime_error("--store-value takes KEY=VALUE, not " + v);
            // Kept as text here; storeLiteral picks the type when prepareStage writes the entry to
            // the store.
            o.storeValues.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--settings")
            o.settingsFile = need(i, a);
        else if (a == "--assets")
            o.assetsDir = need(i, a);
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--keep-aspect")
            o.keepAspect = true;
        else if (a == "--screenshot-size")
            std::tie(o.shotW, o.shotH) = sizeArg(need(i, a), a, "1800x810");
        else if (a == "--no-ads")
            o.noAds = true;
        else if (a == "--screenshot")
            o.screenshot = need(i, a);
        else if (a == "--stats")
            o.stats = need(i, a);
        else if (a == "--play")
            o.play = need(i, a);
        else if (a == "--show-hotspots")
            o.showHotspots = true;
        else if (a == "--window-size")
            std::tie(o.windowW, o.windowH) = sizeArg(need(i, a), a, "1600x900");
        else if (a == "--check")
            o.check = true;
        else if (a == "--monkey" || a == "--monkey-game") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            // --monkey may be 0, which the checks after the loop treat as not given, but
            // --monkey-game must be at least 1.
            if (!n || *n < (a == "--monkey" ? 0 : 1))
                throw std::runtime_error(a + " takes a whole number, not " + v);
            (a == "--monkey" ? o.monkey : o.monkeyGame) = static_cast<std::uint64_t>(*n);
        } else if (a == "--monkey-level") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            if (!n || *n < 1 || *n > 5) throw std::runtime_error("--monkey-level takes 1 to 5");
            o.monkeyLevel = static_cast<int>(*n);
        } else if (a == "--monkey-script")
            o.monkeyScript = need(i, a);
        else if (a == "--explore") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            if (!n || *n < 1 || *n > 5) throw std::runtime_error("--explore takes a level, 1 to 5");
            o.exploreLevel = static_cast<int>(*n);
        } else if (a == "--budget-states") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            if (!n || *n < 1) throw std::runtime_error("--budget-states takes a positive number");
            o.budgetStates = static_cast<std::size_t>(*n);
        } else if (a == "--guided")
            o.guided = true;
        else if (a == "--fold")
            o.fold = true;
        else if (a == "--gather")
            o.gather = true;
        else if (a == "--fill")
            o.fill = true;
        else if (a == "--open")
            o.open = true;
        else if (a == "--resolve")
            o.resolve = true;
        else if (a == "--workers" || a == "--check-restores" || a == "--check-folds" ||
                 a == "--check-gathers") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            // One range serves all four options, so zero cannot be passed to ask for a default;
            // leaving the option out does that.
            if (!n || *n < 1 || *n > 1000000)
                throw std::runtime_error(a + " takes a positive number");
            // Two of the counts are lowered without a message: --workers 200 becomes 64 and
            // --check-gathers 50000 becomes 10000. The other two keep the number given.
            if (a == "--workers")
                o.workers = static_cast<int>(std::min<std::int64_t>(*n, 64));
            else if (a == "--check-folds")
                o.checkFolds = *n;
            else if (a == "--check-gathers")
                o.checkGathers = static_cast<int>(std::min<std::int64_t>(*n, 10000));
            else
                o.checkRestores = *n;
        } else if (a == "--replay-only")
            o.replayOnly = true;
        else if (a == "--report")
            o.reportFile = need(i, a);
        else if (a == "--hints")
            o.hintsFile = need(i, a);
        else if (a == "--save")
            o.saveBook = need(i, a);
        else if (a == "--resume")
            o.resumeBook = need(i, a);
        else if (a == "--pause-at") {
            std::string v = need(i, a);
            auto n = asWhole(parseLiteral(v));
            if (!n || *n < 1) throw std::runtime_error("--pause-at takes a positive number");
            o.pauseAt = static_cast<std::size_t>(*n);
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else
            throw std::runtime_error("unknown option " + a);
    }
    // Combinations are judged only after the whole line has been read, so the order of the options
    // does not matter.
    if (o.monkey > 0 && !o.script.empty())
        throw std::runtime_error("--monkey and --script do not go together");
    if (o.check && o.script.empty()) throw std::runtime_error("--check works with --script");
    // Must follow the --monkey and --script test and come before the next one, which excuses a
    // headless run without a script only when monkey is above zero, or when help or version was
    // asked for.
    if (o.monkey > 0) o.headless = true;
    if (o.headless && o.script.empty() && o.monkey == 0 && !o.help && !o.version)
        throw std::runtime_error("--headless needs --script FILE");
    if (!o.screenshot.empty() && o.script.empty())
        throw std::runtime_error("--screenshot works with --headless --script");
    // A script alone is enough to choose the headless run; --headless need not be given with it.
    if (!o.script.empty()) o.headless = true;
    return o;
}

std::string findAssetsDir(const Options& o, const char* argv0) {
    // A folder named by the user is returned unchecked, so a wrong one shows up only when
    // something is read from it.
    if (!o.assetsDir.empty()) return o.assetsDir;
#ifdef __EMSCRIPTEN__
    // The page's data file puts the assets here; there is no program file to look beside.
    (void)argv0;
    return "/assets";
#else
    // The calls below take this error code so that a path that cannot be resolved moves the search
    // on instead of throwing.
    std::error_code ec;
    // This link leads to the running program itself, whatever name or symbolic link it was started
    // by. argv[0] is used only when the link cannot be resolved.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    std::vector<fs::path> tries;
    if (!exe.empty()) {
        // For a program at /opt/x/bin/game the two tries are /opt/x/bin/assets and
        // /opt/x/share/brimhollow/assets.
        tries.push_back(exe.parent_path() / "assets");
        tries.push_back(exe.parent_path().parent_path() / "share/brimhollow/assets");
    }
    tries.push_back(BRIMHOLLOW_INSTALLED_ASSETS);
    tries.push_back(BRIMHOLLOW_SOURCE_ASSETS);
    // The first candidate with a "layout" entry wins, so the order of the list is the order of
    // preference; an assets folder without one is passed over.
    for (auto& t : tries)
        if (fs::exists(t / "layout", ec)) return t.string();
    // Reached when no candidate matched; the path is returned although the test above has just
    // failed for it.
    return BRIMHOLLOW_SOURCE_ASSETS;
#endif
}

Settings loadGameSettings(const Options& o, const std::string& assetsDir) {
    // The shipped file is loaded first because it is the base the next file is laid over. An
    // exception from either of these two loads goes to the caller.
    Settings s = loadSettings(assetsDir + "/settings.json");
    if (o.settingsFile) s = loadSettings(*o.settingsFile, s);
#ifdef __EMSCRIPTEN__
    // A page has no command line to name a file: overrides kept in the browser's storage
    // beside the progress apply. A broken one is said and left out, so the game still starts.
    const std::string kept = std::string(kBrowserStoreDir) + "/settings.json";
    std::error_code ec;
    // A file named in the options takes the place of the kept one; the two are never combined.
    if (!o.settingsFile && fs::exists(kept, ec)) {
        try {
            // If the load throws, the assignment does not happen and s still holds the shipped
            // values.
            s = loadSettings(kept, s);
        } catch (const std::exception& e) {
            std::cerr << "brimhollow: " << e.what() << "; the shipped settings apply\n";
        }
    }
#endif
    return s;
}

// A --store-value is a whole number, a decimal or, when it reads as neither, text: unlike a
// script literal, "true" stays the text it is.
Value storeLiteral(const std::string& s) {
    Value v = parseLiteral(s);
    // Only a bool is turned back into its text; numbers and plain text keep what parseLiteral made
    // of them. So "true" is stored as text and "12" as a number.
    if (std::holds_alternative<bool>(v)) return s;
    return v;
}

bool prepareStage(Stage& stage, const Services& services, const Options& o,
                  const std::string& assetsDir, const Settings& settings) {
    stage.services() = services;
    // Only the address is kept: a temporary passed as settings would leave the stage with a
    // dangling pointer.
    stage.settings = &settings;
    stage.random().seed(o.seed);
    try {
        // Comes after the services, settings and seed are in place, so registration finds the
        // stage ready. Whatever standard exception it throws ends here as a message and false.
        registerGame(stage, assetsDir);
    } catch (const std::exception& e) {
        std::cerr << "brimhollow: " << e.what() << "\n";
        return false;
    }
    if (services.store) {
        // Values a script starts from, as an earlier run would have left them.
        services.store->open("Doors");
        // Entries are written in the order given, after the store is opened and before setupStage
        // makes the main clip, so the clip starts with them in place.
        for (auto& [k, v] : o.storeValues)
            services.store->set(k, storeLiteral(v));
    }
    return true;
}

bool setupStage(Stage& stage, const Services& services, const Options& o,
                const std::string& assetsDir, const Settings& settings) {
    // The && keeps the main clip from being made on a stage whose preparation failed; a null clip
    // also counts as failure.
    return prepareStage(stage, services, o, assetsDir, settings) &&
           bootMain(stage, kMainClass) != nullptr;
}

int runHeadless(const Options& o, const std::string& assetsDir, const Settings& settings) {
    HeadlessGame headless(o);
    Stage& stage = headless.stage;
    // On failure the message, if any, has been printed further down, so only the exit code is left
    // to give.
    if (!setupStage(stage, headless.services, o, assetsDir, settings)) return 1;
    Driver driver(stage);
    Invariants invariants(stage);
    if (o.check)
        driver.afterInput = [&invariants] {
            // The check yields a text only when an invariant is broken, and that text becomes the
            // error's message. The hook holds the invariants by reference, so they must stay alive
            // until the script has run.
            if (auto broken = invariants.check()) throw DriverError("break: " + *broken);
        };
    RunStats stats(o.stats);
    // Both clocks are read after the setup, so loading the game does not count towards the
    // script's time.
    const double wall0 = RunStats::sinceStartMs();
    const TimeMs game0 = stage.clock().now();
    bool ok = driver.runFile(o.script, std::cout, std::cerr);
    const double wall = RunStats::sinceStartMs() - wall0,
                 game = double(stage.clock().now() - game0);
    stats.set("script_wall_ms", wall);
    stats.set("script_game_ms", game);
    // Game time over wall time: 60000 ms of play in 500 ms gives 120. A wall time of zero gives 0
    // instead of a division by zero.
    stats.set("game_per_wall", wall > 0 ? game / wall : 0);
    // Written before the result is looked at, so a failed script still leaves its figures.
    stats.write();
    // The picture is taken only after a script that succeeded, and failing to save it makes the
    // whole run fail.
    if (ok && !o.screenshot.empty()) {
        if (!saveScreenshot(stage, assetsDir, o.screenshot, o.showHotspots, o.shotW, o.shotH))
            return 1;
    }
    return ok ? 0 : 1;
}

int runWindow(const Options& o, const std::string& assetsDir, const Settings& settings) {
    // Carries only what the window side needs. The seed and the store values stay in the options
    // and reach the stage through the callback.
    WindowRun run;
    run.window.width = o.windowW;
    run.window.height = o.windowH;
    run.window.fullscreen = o.fullscreen;
    run.window.showHotspots = o.showHotspots;
    run.adsOn = !o.noAds;
    run.keepAspect = o.keepAspect;
    run.storeDir = o.storeDir;
    run.stats = o.stats;
    run.play = o.play;
#ifdef __EMSCRIPTEN__
    // The page runs the game after main() has returned: what the stage keeps must outlive it.
    struct Kept {
        Options o;
        std::string assetsDir;
        Settings settings;
    };
    // Copies of all three go on the heap and are not freed here. The callback holds just the
    // pointer, so it stays valid after this function's arguments are gone.
    auto* kept = new Kept{o, assetsDir, settings};
    return runBrowser(run, kept->assetsDir, [kept](Stage& stage, const Services& services) {
        return setupStage(stage, services, kept->o, kept->assetsDir, kept->settings);
    });
#else
    // The callback captures the arguments by reference, which holds only as long as it is called
    // before this function returns. The different arguments select the platform's overload, not
    // this function again.
    return bh::runWindow(run, assetsDir, [&](Stage& stage, const Services& services) {
        return setupStage(stage, services, o, assetsDir, settings);
    });
#endif
}

} // namespace bh
