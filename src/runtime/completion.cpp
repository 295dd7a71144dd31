// The end of a level: the banner slides in and out, the shell scores and saves, and the
// level select (or the escape screen) follows. One chain of delays owned by the level.
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/feedback.h"

namespace bh {

void LevelRuntime::endStep() {
    if (ending_) return; // one completion per visit, however often the end clip calls
    ending_ = true;
    playEffect(stage(), sfx::kComplete);
    tweeningFunc();
    if (ShellApi* s = shell()) {
        s->scoreFunc(config_.number);
        // Saved while the banner is still in view, so leaving the app then keeps the save.
        if (config_.savesProgress) s->incFunc();
    }
}

void LevelRuntime::tweeningFunc() {
    if (ShellApi* s = shell()) s->stopLevelClock(config_.number);
    if (Clip* b = child("levelCompleted")) slide(*b, config_.bannerIn, config_.bannerSec);
    later(config_.bannerStayMs, [](LevelRuntime& lv) { lv.finalTweeingFn33(); });
}

void LevelRuntime::finalTweeingFn33() {
    if (Clip* b = child("levelCompleted")) slide(*b, config_.bannerOut, config_.bannerSec);
    later(config_.bannerLeaveMs, [](LevelRuntime& lv) { lv.finish2ndLevel(); });
}

void LevelRuntime::finish2ndLevel() {
    if (ShellApi* s = shell()) s->showScreen(config_.exitScreen); // discards this level
}

} // namespace bh
