// The maze: balls dragged through channels into their holes. A ball whose tip touches one of
// its walls slides home; a release with every ball in its hole, once the precondition is set,
// solves it. The level gives the balls with their walls and starts, and what solving does.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"
#include "runtime/explorable.h"

#include <string>
#include <vector>

namespace bh {

struct MazeBall {
    std::string ball, tip, hole;    // g1 / a1 / hit1 ...
    std::vector<std::string> walls; // the walls its tip must not touch
    Point start;                    // in the maze's own coordinates
    // A way along its channel from the start into its hole, in the same coordinates: what a
    // search of the level drags it along (a player draws their own).
    std::vector<Point> route = {};
};

struct MazeDef {
    std::vector<MazeBall> balls;
    std::string precondition; // level flag without which the balls in place do not solve
    std::string resultFlag;   // set on the level with the result
    int freefun = 0;          // special removal run with the result, 0 for none
    std::string resultView;   // the level's view shown with the result
    bool advert = true;       // full-screen advertisement with the result
    TimeMs startDelay = 100;  // ms from creation until the balls take presses
    TimeMs resultDelay = 300; // ms from the solving release until the result
    double slideSec = 1;      // seconds a ball takes to slide home from a wall
    // Longest step, in maze units, between two places of a dragged ball whose walls are
    // tested: thinner than any wall, so a fast drag cannot carry a ball across one unseen.
    double sweepStep = 0.5;
};

namespace puzzles {
// prefix + from .. prefix + to, without prefix + skip: a run of numbered walls ("b1".."b6").
std::vector<std::string> numbered(const std::string& prefix, int from, int to, int skip = 0);
} // namespace puzzles

class Maze : public Clip, public Explorable {
  public:
    Maze(Stage& stage, MazeDef def)
        : Clip(stage), def_(std::move(def)), inHole_(def_.balls.size(), false) {}
    void construct() override;
    const MazeDef& def() const { return def_; }
    bool inHole(int i) const { return inHole_[static_cast<std::size_t>(i)]; }
    // The balls' places show in the display list; the ways to play: each ball that takes a
    // press and is not in its hole, dragged along its route.
    std::vector<std::vector<std::string>> moves() const override { return {}; }
    bool plays(const Clip& c) const override;
    std::vector<std::vector<Point>> drags() const override;
    // Which balls were in their holes at the last move, and whether it is solved: what the
    // balls' places alone do not tell (a ball put on its hole by hand counts at the next move).
    std::string hiddenState() const override;
    void restoreHidden(const std::string& s) override;

  private:
    void wire();
    void grab(Clip& ball);
    void moved();
    void sweep(Clip& ball);
    void released();
    void endDrag();
    bool touchesWall(const MazeBall& b) const;

    MazeDef def_;
    std::vector<bool> inHole_; // per ball, as of the last pointer move
    ClipWeak dragged_;
    Point swept_; // where the dragged ball's walls were last tested, in maze units
    int moveListener_ = 0, upListener_ = 0; // stage listeners while a ball is dragged
    bool solved_ = false;
};

} // namespace bh
