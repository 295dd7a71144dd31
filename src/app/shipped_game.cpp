// The shipped game, headless, entered into a level (see shipped_game.h).
#include "app/shipped_game.h"

#include "platform/driver.h"

#include <iostream>
#include <sstream>

namespace bh {

// The class declares stage_ before ads_, so the clock and owner id exist when ads_ is built from
// them; keep that member order.
ShippedGame::ShippedGame(const Options& o, const std::string& assetsDir, const Settings& settings)
    : ads_(stage_.clock(), stage_.newOwnerId()) {
    ads_.enabled = false;
    Services services{&sound_, &store_, &browser_, &ads_, &lifecycle_};
    ok_ = setupStage(stage_, services, o, assetsDir, settings);
}

bool ShippedGame::enter(int level) {
    if (!ok_) return false;
    if (!run("wait 3000\ntap root.play_btn\n")) return false;
    std::string button = "root.coml.comlevel.levl" + std::to_string(level);
    Driver d(stage_);
    // The button is measured afresh each turn: at x = -50 nextlevel is tapped, beyond kWidth
    // prevlevel. After a third turn the final tap is tried without measuring again.
    for (int turn = 0; turn < 3; ++turn) {
        Clip* b = d.tryResolve(button);
        if (!b) return false;
        double x = b->stageBounds().centre().x;
        if (x >= 0 && x <= Stage::kWidth) break;
        if (!run(x > Stage::kWidth ? "tap root.prevlevel\nwait 1000\n"
                                   : "tap root.nextlevel\nwait 1000\n"))
            return false;
    }
    return run("tap " + button + "\nwait 100\n");
}

bool ShippedGame::run(const std::string& lines) {
    Driver d(stage_);
    std::ostringstream out, err;
    if (!d.runText(lines, "entry", out, err)) {
        std::cerr << "brimhollow: " << err.str();
        return false;
    }
    // Appended only on success, so entryScript() returns, in order, just the scripts that ran
    // without error, enter()'s own included.
    entry_ += lines;
    return true;
}

} // namespace bh
