// What scene clips and puzzles may ask of the running level, besides reading and setting its
// flags by name (Clip::flag / Clip::setFlag on the level clip) and sending it to a view.
// Every level implements it: the shared runtime's levels and a level with a class of its own.
// Scene clips and puzzles find the level through levelFrom() / levelOf().
#pragma once

#include "platform/clip.h"
#include "shell/shell_api.h"

#include <string>
#include <vector>

namespace bh {

constexpr TimeMs kStepMs = 400; // one step of a scene clip's animation; also ending -> end step

class LevelApi {
  public:
    virtual ~LevelApi() = default;
    virtual Clip& levelClip() = 0;
    // Special removal n (`freefunN`): consumes its item once its trigger flag is set.
    virtual void specialRemoval(int n) = 0;
    // Press handlers scene clips wire on their pick-up clips (thingN) and use hotspots
    // (hitstobjN); the handler key is the same everywhere, so wiring twice runs once.
    virtual void pickUp(Clip& thing) = 0;          // `addstoragefunction`
    virtual void useSelectedOn(Clip& hotspot) = 0; // `hitobject`
    virtual void wireThing(Clip& thing) = 0;       // pick-up press handler + hand cursor
    virtual void wireHotspot(Clip& hotspot) = 0;   // use press handler + hand cursor
    virtual Clip* inputBlocker() = 0;              // `stop_mc`
    virtual Clip* itemIcon(int id) = 0; // the item's icon in the inventory, to show a new state
    // Runs the completion sequence's end step (banner, score, save, the next screen).
    virtual void endStep() = 0;
    // The end step has run: the level is complete and on its way out.
    virtual bool completed() const { return false; }
    virtual bool itemTaken(int id); // its pick-up flag thN is set
    virtual void showView(const std::string& label) { levelClip().gotoAndStop(label); }
    // The level's back buttons, hidden when its ending starts.
    virtual std::vector<std::string> backButtonNames() const { return {}; }

    // A pick-up clip thingN: hidden once item N is taken, else wired to the pick-up. It never
    // shows a clip that something else has hidden.
    void offerPickUp(Clip& thing);
    // The ending has started: the input blocker shows and the level's back buttons and the
    // shell's options button go (opened now, the options panel's veil would outlive the level).
    void holdForEnding();
    // holdForEnding(), then the end step 400 ms later, on a delay that dies with the level.
    void beginEnding();
    // The answer "no" (a locked door or chest, a closed lock, an item that does not go there):
    // the target shakes for about 200 ms and the dull sound plays. Nothing else changes.
    virtual void refuse(Clip& target);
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
