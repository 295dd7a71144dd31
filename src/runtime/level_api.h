// What scene clips and puzzles may ask of the running level, besides reading and setting its
// flags by name (Clip::flag / Clip::setFlag on the level clip) and sending it to a view
// (gotoAndStop on the level clip). They find the level through the shell's bgClip.
#pragma once

#include "platform/clip.h"
#include "shell/shell_api.h"

namespace bh {

class LevelApi {
  public:
    virtual ~LevelApi() = default;
    virtual Clip& levelClip() = 0;
    // Special removals freefun1..freefun3: consume their item once their trigger flag is set.
    virtual void freefun(int n) = 0;
    // Press handlers scene clips wire on their pick-up clips (thingN) and use hotspots
    // (hitstobjN); the handler key is the same everywhere, so wiring twice runs once.
    virtual void addstoragefunction(Clip& thing) = 0;
    virtual void hitobject(Clip& hotspot) = 0;
    virtual void wireThing(Clip& thing) = 0;     // pick-up press handler + hand cursor
    virtual void wireHotspot(Clip& hotspot) = 0; // use press handler + hand cursor
    virtual Clip* inputBlocker() = 0;            // `stop_mc`
    virtual Clip* itemIcon(int id) = 0; // `stobjN` in the inventory, to show an item's new state
    // Runs the completion sequence's end step (called 400 ms after the end clip's last step).
    virtual void endStep() = 0;
};

// The running level of the stage, or null.
inline LevelApi* levelOf(Stage& stage) {
    ShellApi* shell = shellOf(stage);
    Clip* lvl = shell ? shell->runningLevel() : nullptr;
    return lvl ? dynamic_cast<LevelApi*>(lvl) : nullptr;
}

// The level a clip is part of: its nearest ancestor that is a level, else the running level.
// Prefer this in scene clips and puzzles: a clip created with the level's first view runs its
// frame-1 script before the shell has stored the new level in bgClip. Call it from frame
// scripts or handlers, not from construct() (a clip is attached to its parent after that).
inline LevelApi* levelFrom(Clip& clip) {
    for (Clip* c = &clip; c; c = c->parent())
        if (auto* lvl = dynamic_cast<LevelApi*>(c)) return lvl;
    return levelOf(clip.stage());
}

} // namespace bh
