// The end of a level: the banner slides in and out with the plate of the level's time and
// score under it, the shell scores and saves, and the level select (or the escape screen)
// follows. One chain of delays owned by the level.
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/feedback.h"

namespace bh {

namespace {
constexpr double kPlateBelow = 150; // the score plate's centre under the banner's

std::string clockText(int seconds) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}
} // namespace

void LevelRuntime::endStep() {
    if (ending_) return; // one completion per visit, however often the end clip calls
    ending_ = true;
    playEffect(stage(), sfx::kComplete);
    bannerIn();
    if (ShellApi* s = shell()) {
        s->scoreFunc(config_.number);
        // The banner itself carries no text of the code's; the plate under it does.
        if (Clip* plate = tryChild("scorePlate")) {
            if (Clip* t = plate->tryChild("time"))
                t->text = "Time " + clockText(s->levelSeconds(config_.number));
            if (Clip* t = plate->tryChild("score"))
                t->text = "Score " + std::to_string(s->levelScore(config_.number));
        }
        // Saved while the banner is still in view, so leaving the app then keeps the save.
        if (config_.savesProgress) s->incFunc();
    }
}

void LevelRuntime::bannerIn() {
    if (ShellApi* s = shell()) s->stopLevelClock(config_.number);
    if (Clip* b = child("levelCompleted")) slide(*b, config_.bannerIn, config_.bannerSec);
    if (Clip* p = tryChild("scorePlate"))
        slide(*p, {config_.bannerIn.x, config_.bannerIn.y + kPlateBelow}, config_.bannerSec);
    later(config_.bannerStayMs, [](LevelRuntime& lv) { lv.bannerOut(); });
}

void LevelRuntime::bannerOut() {
    if (Clip* b = child("levelCompleted")) slide(*b, config_.bannerOut, config_.bannerSec);
    if (Clip* p = tryChild("scorePlate"))
        slide(*p, {config_.bannerOut.x, config_.bannerOut.y + kPlateBelow}, config_.bannerSec);
    later(config_.bannerLeaveMs, [](LevelRuntime& lv) { lv.leaveLevel(); });
}

void LevelRuntime::leaveLevel() {
    if (ShellApi* s = shell()) s->showScreen(config_.exitScreen); // discards this level
}

} // namespace bh
