// The toolkit every level's scene clips are written with: owned delays and steps, the input
// blocker, pick-up clips offered until taken, use hotspots, buttons to a frame or a view, icon
// frames, dial copies, and the frame a clip belongs on from the level's flags, so that a copy
// of a clip in another view is right on arrival with no code of that view's.
//
// A scene clip names its restore rules in construct(); on every arrival at a view the level
// sends each scene clip of the view straight to the first rule's frame that holds (the frames in
// between are not run), and leaves it where it is when none holds or it is there already:
//
//   restoreTo({{3, allOf({"opened"})}, {2, allOf({"unlocked"})}});
#pragma once

#include "platform/stage.h"
#include "runtime/condition.h"
#include "runtime/level_api.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bh {

struct RestoreRule {
    int frame = 1;
    Condition when;
};

class SceneClip : public Clip {
  public:
    static constexpr int kKind = 1; // Clip::kind() of every scene clip

    // The clip's own picture lets taps through to the hotspot beneath; its buttons, pick-up
    // clips and use hotspots take them.
    explicit SceneClip(Stage& s) : Clip(s) {
        mouseEnabled = false;
        setKind(kKind);
    }
    // The clip as a scene clip, or null: by its kind, as walks over whole views ask of every
    // clip.
    static SceneClip* of(Clip& c) {
        return c.kind() == kKind ? static_cast<SceneClip*>(&c) : nullptr;
    }

    // Back to frame 1, dropping the step or delay it was waiting for.
    void rewindToStart();
    // The frame the level's flags put this clip on, 0 for none (the first rule that holds).
    virtual int restoreFrame(LevelApi& level);
    // Sends the clip straight to restoreFrame() unless it is there already. A class whose
    // parts have states of their own besides its frame extends this.
    virtual void restore(LevelApi& level);

  protected:
    void restoreTo(std::vector<RestoreRule> rules) { restoreRules_ = std::move(rules); }

    LevelApi* level() { return levelFrom(*this); }
    bool flagSet(const std::string& f);
    void raise(const std::string& f); // sets the level's flag
    void blocker(bool on);            // the level's input blocker
    // After `ms`, unless the clip has been moved or has left its view meanwhile. One delay at a
    // time: a new one replaces the last.
    void later(TimeMs ms, std::function<void()> fn);
    void step(); // the next frame, one step (400 ms) from now
    void button(const char* name, std::function<void()> fn);
    void toFrameOn(const char* name, int frame);
    void toViewOn(const char* name, std::string label);
    // The level shows `label` one step from now, unless the clip has moved on meanwhile.
    void toViewAfterStep(std::string label);
    void offer(const char* thing);       // a pick-up clip, offered until its item is taken
    void hideIfTaken(const char* thing); // a picture of an item, gone once it is taken
    void useHotspot(const char* name);   // wired to the level's use rules and taking taps
    void iconFrame(int item, int frame); // the item's inventory icon shows a new state
    // A copy of a puzzle (or its picture) showing the dials of its solved state; it no longer
    // takes taps, so the solved state stays as shown.
    void showDials(const char* copy, std::initializer_list<int> frames);

  private:
    void cancelPending();
    int pending_ = 0; // the step or delay waiting to run, 0 for none
    std::vector<RestoreRule> restoreRules_;
};

// A clue in an examination panel that one tap on `button` turns over (frame 2); the item's
// inventory icon shows the turned side from then on.
class TurnedClue : public SceneClip {
  public:
    TurnedClue(Stage& s, std::string button, int item)
        : SceneClip(s), button_(std::move(button)), item_(item) {}
    void construct() override;

  private:
    std::string button_;
    int item_;
};
void registerTurnedClue(Stage& stage, const std::string& className, std::string button, int item);

// A picture: it and everything in it let taps through.
class Picture : public Clip {
  public:
    explicit Picture(Stage& s) : Clip(s) { mouseEnabled = false; }
    void construct() override;
};

// Lets taps through a clip and everything in it (a picture, a solved puzzle's copy).
void letTapsThrough(Clip& clip);
// Sends a scene clip back to frame 1 and drops the step it may have been waiting for (any
// other clip just goes to frame 1).
void rewind(Clip& clip);
// Restores every scene clip inside `root` that is on the stage (see SceneClip::restore).
void restoreSceneClips(Clip& root, LevelApi& level);

} // namespace bh
