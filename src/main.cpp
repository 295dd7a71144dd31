// The program: parse the command line, then play in a window or run a script headless.
#include "app/app.h"

#include <iostream>

// Settles help, version and bad arguments before any asset is looked for, then loads the settings
// and hands over to a single runner whose result becomes the exit code. A failure in parsing or
// loading ends with 2.
int main(int argc, char** argv) {
    bh::Options o;
    try {
        o = bh::parseOptions(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "brimhollow: " << e.what() << "\n" << bh::usageText();
        return 2;
    }
    if (o.help) {
        std::cout << bh::usageText();
        return 0;
    }
    if (o.version) {
        std::cout << "brimhollow " << BRIMHOLLOW_VERSION << "\n";
        return 0;
    }
    std::string assets = bh::findAssetsDir(o, argv[0]);
    bh::Settings settings;
    try {
        settings = bh::loadGameSettings(o, assets);
    } catch (const std::exception& e) {
        std::cerr << "brimhollow: " << e.what() << "\n";
        return 2;
    }
    // The order is the precedence: a monkey count above zero beats exploring, and both beat
    // headless.
    if (o.monkey > 0) return bh::runMonkey(o, assets, settings);
    if (o.exploreLevel) return bh::runExplore(o, assets, settings);
    if (o.headless) return bh::runHeadless(o, assets, settings);
    return bh::runWindow(o, assets, settings);
}
