// Small helpers for scene clips placed in a level's views: the 400 ms step to the next frame
// and the input blocker `stop_mc` that holds taps off while a step animation runs.
#pragma once

#include "platform/stage.h"
#include "runtime/level_api.h"

namespace bh {

constexpr TimeMs kStepMs = 400; // one step of a scene clip's animation

// Goes to the clip's next frame after `ms`. The delay belongs to the clip: if its view is left
// first, the step never happens and the next arrival restores the clip from the flags.
inline int stepAfter(Clip& clip, TimeMs ms = kStepMs) {
    return clip.stage().clock().setTimeout(clip.ownerId(), ms, [&clip] { clip.nextFrame(); });
}

// Shows or hides the level's input blocker, found from any clip inside the level.
inline void setInputBlocker(Clip& from, bool on) {
    if (LevelApi* lvl = levelFrom(from))
        if (Clip* b = lvl->inputBlocker()) b->visible = on;
}

} // namespace bh
