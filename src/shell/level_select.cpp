// The level select: a strip of level buttons on three sliding pages, the unlocked buttons, the
// page memory that reopens the strip on the page of the last chosen level, the page dots and
// the marks of finished levels.
#include "shell/mainclass.h"
#include "shell/motion.h"

namespace bh {

namespace {

constexpr double kStripY = -24.9;
constexpr double kPageX[4] = {0, 60, -1000, -2000}; // [page], strip x; page 1 is as placed
constexpr double kSlideSec = 1;

Clip* strip(Clip& shell) {
    Clip* coml = shell.child("coml");
    return coml ? coml->child("comlevel") : nullptr;
}

} // namespace

void Mainclass::placeStrip(int page) {
    Clip* s = strip(*this);
    Clip* next = child("nextlevel");
    Clip* prev = child("prevlevel");
    if (!s || !next || !prev) return;
    s->x = kPageX[page];
    s->y = kStripY;
    next->visible = page != 1;
    prev->visible = page != 3;
}

void Mainclass::onLevelSelect() {
    stop();
    // A level may end while the options panel is open; its blocker must not stay over the
    // level select.
    hideStopPanel();
    if (selvar) {
        if (hfj1)
            placeStrip(1);
        else if (hfj2)
            placeStrip(2);
        else if (hfj3)
            placeStrip(3);
    } else if (selectCnt == 2) {
        placeStrip(1);
    } else if (selectCnt == 3 || selectCnt == 4) {
        placeStrip(2);
    } else if (selectCnt == 5 || selectCnt == 6) {
        placeStrip(3);
    }
    Clip* next = child("nextlevel");
    Clip* prev = child("prevlevel");
    if (next)
        next->on(PointerType::Down, "nextfunction", [this](const PointerEvent&) {
            playEffect("tap");
            nextfunction();
        });
    if (prev)
        prev->on(PointerType::Down, "prevlevelfun", [this](const PointerEvent&) {
            playEffect("tap");
            prevlevelfun();
        });

    Clip* s = strip(*this);
    if (!s) return;
    for (int page = 1; page <= 3; ++page)
        if (s->x == kPageX[page]) showPageDots(page);
    markFinishedDoors();
    if (selectCnt == 1 && next) next->visible = false;
    int unlocked = selectCnt == 1 ? 1 : selectCnt;
    for (int k = 1; k <= unlocked && k <= kLevels; ++k) {
        Clip* b = s->child("levl" + std::to_string(k));
        if (!b) continue;
        b->gotoAndStop(2);
        b->buttonMode = true;
        b->on(PointerType::Down, "levelSelected", [this, b](const PointerEvent&) {
            int n = Clip::numberAfter(b->name(), "levl");
            if (n >= 1 && n <= kLevels) levelSelected(n);
        });
    }
}

// The strip's position is compared exactly: between pages (during a slide) a press does nothing.
void Mainclass::nextfunction() {
    Clip* s = strip(*this);
    Clip* next = child("nextlevel");
    Clip* prev = child("prevlevel");
    if (!s || !next || !prev) return;
    double to;
    if (s->x == kPageX[2]) {
        to = kPageX[1];
        next->visible = false;
        prev->visible = true;
        showPageDots(1);
    } else if (s->x == kPageX[3]) {
        to = kPageX[2];
        next->visible = prev->visible = true;
        showPageDots(2);
    } else {
        return;
    }
    stage().tweens().start(*s, tweenTo(Prop::X, to, kSlideSec));
}

void Mainclass::prevlevelfun() {
    Clip* s = strip(*this);
    Clip* next = child("nextlevel");
    Clip* prev = child("prevlevel");
    if (!s || !next || !prev) return;
    double to;
    if (s->x == kPageX[1]) {
        to = kPageX[2];
        next->visible = prev->visible = true;
        showPageDots(2);
    } else if (s->x == kPageX[2]) {
        to = kPageX[3];
        prev->visible = false;
        next->visible = true;
        showPageDots(3);
    } else {
        return;
    }
    stage().tweens().start(*s, tweenTo(Prop::X, to, kSlideSec));
}

void Mainclass::showPageDots(int page) {
    for (int k = 1; k <= 3; ++k)
        if (Clip* d = tryChild("dot" + std::to_string(k))) d->gotoAndStop(k == page ? 2 : 1);
}

// A level with a recorded score has been finished; its door says so, with the score kept.
void Mainclass::markFinishedDoors() {
    Clip* s = strip(*this);
    if (!s) return;
    for (int k = 1; k <= kLevels; ++k) {
        Clip* door = s->tryChild("levl" + std::to_string(k));
        if (!door) continue;
        const bool done = gameScore[k] > 0;
        if (Clip* mark = door->tryChild("done")) mark->visible = done;
        if (Clip* best = door->tryChild("best")) {
            best->visible = done;
            best->text = done ? "Best " + std::to_string(gameScore[k]) : "";
        }
    }
}

void Mainclass::levelSelected(int level) {
    playEffect("tap");
    lev = level;
    gotoAndStop("addlevel");
    hfj1 = level <= 2;
    hfj2 = level == 3 || level == 4;
    hfj3 = level == 5;
}

} // namespace bh
