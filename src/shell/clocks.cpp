// The level clocks and scores. The counts live in the shell so they outlive each visit to a
// level. Starting a clock always replaces the interval its handle held, so a quick second start
// can never leave a clock counting double or running out of reach.
#include "shell/mainclass.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace bh {

void Mainclass::startLevelClock(int k) {
    if (k < 1 || k > kLevels) return;
    stopLevelClock(k);
    // A level that starts under the open options panel (it was opened in the play screen's
    // first moments) gets its clock when the panel closes, not while the panel stands over it.
    if (panelOpen_ && k == lev) {
        clockResumes_ = true;
        return;
    }
    // Owned by the play screen's container, so leaving the play screen can never leave a clock
    // counting; outside the play screen it belongs to the shell.
    Clip* cont = tryChild("cont_mc");
    OwnerId owner = cont ? cont->ownerId() : ownerId();
    tId[k] = stage().clock().setInterval(owner, kClockMs, [this, k] {
        if (timeCount[k] < INT_MAX) ++timeCount[k];
    });
}

void Mainclass::stopLevelClock(int k) {
    if (k < 1 || k > kLevels) return;
    if (tId[k] != 0) stage().clock().clear(tId[k]);
    tId[k] = 0;
    if (k == lev) clockResumes_ = false;
}

void Mainclass::scoreFunc(int k) {
    if (k < 1 || k > kLevels) return;
    stopLevelClock(k);
    int seconds = timeCount[k];
    // 50000 / seconds * 100 in double, truncated: 7 s give 714285, not 714286.
    gameScore[k] = seconds <= 0 ? 0 : static_cast<int>(std::trunc(50000.0 / seconds * 100));
}

void Mainclass::totalScrCalculation() {
    std::int64_t score = 0, time = 0;
    for (int k = 1; k <= kLevels; ++k) {
        score += gameScore[k];
        time += timeCount[k];
    }
    overallScore = static_cast<int>(std::min<std::int64_t>(score, INT_MAX));
    overallTime = static_cast<int>(std::min<std::int64_t>(time, INT_MAX));
}

// A dump shows the running level (ShellApi's part) and every level's clock and score.
void Mainclass::describe(nlohmann::json& out) const {
    ShellApi::describe(out);
    nlohmann::json clocks = nlohmann::json::object(), scores = nlohmann::json::object();
    for (int k = 1; k <= kKeyLevels; ++k) {
        clocks["timeCount" + std::to_string(k)] = timeCount[k];
        scores["gameScore" + std::to_string(k)] = gameScore[k];
    }
    out["clocks"] = clocks;
    out["scores"] = scores;
}

} // namespace bh
