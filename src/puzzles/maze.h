// The maze `round` of level 5: three balls dragged through channels into their holes. A ball
// whose tip touches one of its walls slides home; a release with every ball in its hole, once
// the clue has been examined, solves it.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"

#include <array>
#include <string>
#include <vector>

namespace bh {

class Maze : public Clip {
  public:
    struct BallDef {
        std::string ball, tip, hole;    // g1 / a1 / hit1 ...
        std::vector<std::string> walls; // the walls its tip must not touch
        Point start;                    // in the maze's own coordinates
    };
    static const std::array<BallDef, 3>& balls();
    static constexpr TimeMs kStartMs = 100, kResultMs = 300;
    static constexpr double kSlideSec = 1;
    // Longest step, in maze units, between two places of a dragged ball whose walls are
    // tested: thinner than any wall, so a fast drag cannot carry a ball across one unseen.
    static constexpr double kSweepStep = 0.5;

    explicit Maze(Stage& stage) : Clip(stage) {}
    void construct() override;
    bool inHole(int i) const { return inHole_[static_cast<std::size_t>(i)]; }

  private:
    void wire();
    void grab(Clip& ball);
    void moved();
    void sweep(Clip& ball);
    void released();
    void endDrag();
    bool touchesWall(const BallDef& b) const;

    std::array<bool, 3> inHole_{}; // per ball, as of the last pointer move
    ClipWeak dragged_;
    Point swept_; // where the dragged ball's walls were last tested, in maze units
    int moveListener_ = 0, upListener_ = 0; // stage listeners while a ball is dragged
    bool solved_ = false;
};

} // namespace bh
