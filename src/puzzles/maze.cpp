// The maze. Walls are tested as bounding boxes against each ball's tip only, so the layout
// lines every channel edge with wall rectangles; holes count a ball in as soon as their boxes
// overlap. The dragged ball's way between two pointer moves is tested too, in short steps.
#include "puzzles/maze.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"

#include "runtime/feedback.h"
#include <algorithm>
#include <cmath>

namespace bh {

namespace puzzles {
std::vector<std::string> numbered(const std::string& prefix, int from, int to, int skip) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k)
        if (k != skip) out.push_back(prefix + std::to_string(k));
    return out;
}
} // namespace puzzles

void Maze::construct() {
    addFrameScript(
        1, [this] { stage().clock().setTimeout(ownerId(), def_.startDelay, [this] { wire(); }); });
}

bool Maze::plays(const Clip& c) const {
    for (const MazeBall& b : def_.balls)
        if (c.parent() == this && c.name() == b.ball) return true;
    return false;
}

void Maze::wire() {
    if (solved_) return;
    for (const MazeBall& b : def_.balls) {
        Clip* ball = child(b.ball);
        if (!ball) continue;
        ball->buttonMode = true;
        ball->on(PointerType::Down, "grab", [this, ball](const PointerEvent&) { grab(*ball); });
    }
}

void Maze::grab(Clip& ball) {
    if (solved_) return;
    playEffect(stage(), sfx::kTurn);
    stage().tweens().stopAll(ball); // caught while sliding home
    dragged_ = ball.self();
    swept_ = {ball.x, ball.y};
    Stage& s = stage();
    if (!moveListener_)
        moveListener_ = s.onStagePointer(ownerId(), PointerType::Move, [this](Point) { moved(); });
    if (!upListener_)
        upListener_ = s.onStagePointer(ownerId(), PointerType::Up, [this](Point) { released(); });
    ball.startDrag(true);
}

bool Maze::touchesWall(const MazeBall& b) const {
    Clip* ball = tryChild(b.ball);
    Clip* tip = ball ? ball->tryChild(b.tip) : nullptr;
    if (!tip) return false;
    for (const std::string& w : b.walls) {
        Clip* wall = tryChild(w);
        if (wall && tip->hitTestObject(*wall)) return true;
    }
    return false;
}

// Walks the dragged ball from where it was last tested to the pointer in short steps and
// leaves it at the first place where its tip meets one of its walls.
void Maze::sweep(Clip& ball) {
    const MazeBall* def = nullptr;
    for (const MazeBall& b : def_.balls)
        if (b.ball == ball.name()) def = &b;
    Point to{ball.x, ball.y};
    double dx = to.x - swept_.x, dy = to.y - swept_.y;
    double step = def_.sweepStep > 0 ? def_.sweepStep : 0.5;
    int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / step));
    for (int s = 1; def && s < steps; ++s) {
        ball.x = swept_.x + dx * s / steps;
        ball.y = swept_.y + dy * s / steps;
        if (touchesWall(*def)) {
            swept_ = {ball.x, ball.y};
            return;
        }
    }
    ball.x = to.x;
    ball.y = to.y;
    swept_ = to;
}

void Maze::moved() {
    if (ClipPtr d = dragged_.lock()) sweep(*d);
    const auto& defs = def_.balls;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        Clip* ball = tryChild(defs[i].ball);
        Clip* hole = tryChild(defs[i].hole);
        inHole_[i] = ball && hole && ball->hitTestObject(*hole);
    }
    for (const MazeBall& b : defs) {
        Clip* ball = tryChild(b.ball);
        // A ball on its way home crosses walls; that is no new touch.
        if (!ball || stage().tweens().running(*ball, Prop::X) ||
            stage().tweens().running(*ball, Prop::Y) || !touchesWall(b))
            continue;
        endDrag();
        TweenDef home;
        home.seconds = def_.slideSec;
        home.ease = Ease::Out;
        home.prop = Prop::X;
        home.to = b.start.x;
        stage().tweens().start(*ball, home);
        home.prop = Prop::Y;
        home.to = b.start.y;
        stage().tweens().start(*ball, home);
    }
}

void Maze::released() {
    endDrag();
    bool all = std::all_of(inHole_.begin(), inHole_.end(), [](bool in) { return in; });
    if (def_.balls.empty() || !all || !puzzles::levelFlag(stage(), def_.precondition)) return;
    // Solved once: the balls stop taking presses, so a second release cannot repeat the result.
    solved_ = true;
    for (const MazeBall& b : def_.balls) {
        if (Clip* ball = tryChild(b.ball)) {
            ball->buttonMode = false;
            ball->off(PointerType::Down, "grab");
        }
    }
    Stage& s = stage();
    MazeDef d = def_;
    playEffect(stage(), sfx::kSolved);
    puzzles::afterOnLevel(s, d.resultDelay, [&s, d](LevelApi& level) {
        puzzles::setLevelFlag(level, d.resultFlag);
        if (d.freefun > 0) level.specialRemoval(d.freefun);
        if (!d.resultView.empty()) level.levelClip().gotoAndStop(d.resultView);
        if (d.advert) puzzles::askAdvert(s);
    });
}

std::string Maze::hiddenState() const {
    std::string out = solved_ ? "solved/" : "/";
    for (bool in : inHole_)
        out += in ? '1' : '0';
    return out;
}

void Maze::restoreHidden(const std::string& s) {
    solved_ = s.rfind("solved/", 0) == 0;
    auto slash = s.find('/');
    for (std::size_t i = 0; i < inHole_.size(); ++i)
        inHole_[i] =
            slash != std::string::npos && slash + 1 + i < s.size() && s[slash + 1 + i] == '1';
    if (!solved_) {
        wire();
        return;
    }
    for (const MazeBall& b : def_.balls)
        if (Clip* ball = tryChild(b.ball)) {
            ball->buttonMode = false;
            ball->off(PointerType::Down, "grab");
        }
}

std::vector<std::vector<Point>> Maze::drags() const {
    std::vector<std::vector<Point>> out;
    for (std::size_t i = 0; i < def_.balls.size(); ++i) {
        const MazeBall& b = def_.balls[i];
        Clip* ball = tryChild(b.ball);
        if (solved_ || b.route.empty() || inHole_[i] || !ball ||
            !ball->hasListener(PointerType::Down))
            continue;
        out.push_back(b.route);
    }
    return out;
}

void Maze::endDrag() {
    if (ClipPtr b = dragged_.lock()) b->stopDrag();
    dragged_.reset();
    Stage& s = stage();
    if (moveListener_) s.removeListener(moveListener_);
    if (upListener_) s.removeListener(upListener_);
    moveListener_ = upListener_ = 0;
}

} // namespace bh
