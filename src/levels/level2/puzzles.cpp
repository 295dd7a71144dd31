// Level 2's click puzzles: the box's three shapes, the lock plate's nine dials, the five
// arrows, the eight floor tiles, and the five window buttons that open their windows only in
// turn. A click turns the piece clicked to its next picture and then tests the whole.
#include "levels/level2/level2.h"

#include "runtime/explorable.h"
#include "runtime/scene_clip.h"

#include <string>
#include <vector>

namespace bh::level2 {

namespace {

// Pieces `prefix`1..N, each turning through its frames on click. `solved` says whether the
// whole is right (with its clue flag); `onSolved` does what solving does.
class ClickPuzzle : public SceneClip, public Explorable {
  public:
    struct Def {
        std::string prefix;
        std::vector<int> target;       // the frame each piece must show
        std::vector<std::string> need; // flags without which the right frames do nothing
        std::string solvedFlag;        // set once solved: the pieces stand still
        std::function<void(ClickPuzzle&, LevelRuntime&)> onSolved;
        bool live = true;  // false: a copy that only shows the solved state
        std::string offer; // the pick-up its frame 2 holds, "" for none
    };
    ClickPuzzle(Stage& s, Def d) : SceneClip(s), def_(std::move(d)) {}
    void construct() override {
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this] { wire(); });
    }
    void restore(LevelApi& level) override {
        SceneClip::restore(level);
        if (level.levelClip().flag(def_.solvedFlag)) showSolved();
    }
    void showSolved() {
        for (std::size_t k = 0; k < def_.target.size(); ++k)
            if (Clip* p = piece(static_cast<int>(k) + 1)) {
                p->gotoAndStop(def_.target[k]);
                letTapsThrough(*p);
            }
    }
    void setRestore(std::vector<RestoreRule> r) { restoreTo(std::move(r)); }
    // Nine dials of ten pictures are 10^9 states; a search for the way out turns the first
    // piece that is wrong round to its picture (what else inside takes taps, such as the
    // pick-up the opened box holds, is tapped as any control is).
    bool plays(const Clip& c) const override {
        return c.parent() == this && c.name().rfind(def_.prefix, 0) == 0;
    }
    std::vector<std::vector<std::string>> moves() const override {
        std::vector<std::vector<std::string>> out;
        if (!def_.live || const_cast<ClickPuzzle*>(this)->flagSet(def_.solvedFlag)) return out;
        for (std::size_t k = 0; k < def_.target.size(); ++k) {
            std::string name = def_.prefix + std::to_string(k + 1);
            Clip* p = tryChild(name);
            if (!p || !p->hasListener(PointerType::Click) || p->totalFrames() < 1) continue;
            int turns = (def_.target[k] - p->currentFrame() + p->totalFrames()) % p->totalFrames();
            if (turns == 0) continue;
            out.push_back(std::vector<std::string>(static_cast<std::size_t>(turns), name));
            break;
        }
        return out;
    }

  private:
    Clip* piece(int k) { return tryChild(def_.prefix + std::to_string(k)); }
    void wire() {
        if (currentFrame() == 2 && !def_.offer.empty()) this->offer(def_.offer.c_str());
        if (flagSet(def_.solvedFlag)) {
            showSolved();
            return;
        }
        for (std::size_t k = 0; k < def_.target.size(); ++k) {
            Clip* p = piece(static_cast<int>(k) + 1);
            if (!p) continue;
            if (!def_.live) {
                letTapsThrough(*p);
                continue;
            }
            p->buttonMode = true;
            p->mouseEnabled = true;
            p->on(PointerType::Click, "clickfun", [this, p](const PointerEvent&) { turn(*p); });
        }
    }
    void turn(Clip& p) {
        if (flagSet(def_.solvedFlag)) return;
        p.gotoAndStop(p.currentFrame() % p.totalFrames() + 1);
        for (std::size_t k = 0; k < def_.target.size(); ++k) {
            Clip* q = piece(static_cast<int>(k) + 1);
            if (!q || q->currentFrame() != def_.target[k]) return;
        }
        for (const std::string& f : def_.need)
            if (!flagSet(f)) return;
        auto* lv = dynamic_cast<LevelRuntime*>(level());
        if (lv && def_.onSolved) def_.onSolved(*this, *lv);
    }
    Def def_;
};

void advertise(LevelRuntime& lv) {
    if (ShellApi* s = lv.shell()) s->interAdFun();
}

// The window buttons: each shows pressed when clicked, and opens its window only in turn.
struct Window {
    int number;
    const char* opensWhen; // the flag that lets it open
    const char* sets;      // the flag it sets, open
};
constexpr Window kWindows[] = {{1, "pvar5", "open16"},
                               {2, "open20", "open21"},
                               {3, "open21", "open24"},
                               {4, "open24", "open22"},
                               {5, "open22", "open23"}};

class WindowWall : public SceneClip {
  public:
    WindowWall(Stage& s, bool live) : SceneClip(s), live_(live) {}
    void construct() override {
        addFrameScript(1, [this] {
            for (const Window& w : kWindows) {
                Clip* b = tryChild("but" + std::to_string(w.number));
                Clip* win = tryChild("ww" + std::to_string(w.number));
                if (win) letTapsThrough(*win);
                if (!b) continue;
                if (!live_) {
                    letTapsThrough(*b);
                    continue;
                }
                b->buttonMode = true;
                b->mouseEnabled = true;
                b->on(PointerType::Click, "wfun", [this, w, b](const PointerEvent&) {
                    b->gotoAndStop(2);
                    if (!flagSet(w.opensWhen) || flagSet(w.sets)) return;
                    if (LevelApi* l = level()) l->levelClip().setFlag(w.sets);
                    if (Clip* win2 = tryChild("ww" + std::to_string(w.number)))
                        win2->gotoAndStop(2);
                });
            }
        });
    }
    void restore(LevelApi& level) override {
        for (const Window& w : kWindows) {
            int f = level.levelClip().flag(w.sets) ? 2 : 1;
            if (Clip* win = tryChild("ww" + std::to_string(w.number))) win->gotoAndStop(f);
            if (Clip* b = tryChild("but" + std::to_string(w.number))) b->gotoAndStop(f);
        }
    }

  private:
    bool live_;
};

void registerPuzzle(Stage& stage, const char* name, ClickPuzzle::Def def,
                    std::vector<RestoreRule> restore = {}, const char* offer = nullptr) {
    if (offer) def.offer = offer;
    stage.registerClass(name, [def, restore](Stage& s) {
        auto p = std::make_shared<ClickPuzzle>(s, def);
        p->setRestore(restore);
        return p;
    });
}

} // namespace

void registerPuzzles(Stage& stage) {
    // binzoom2: the box's three shapes, as the carving behind the fire shows them
    registerPuzzle(stage, "l2_boxface",
                   {"shape", {2, 3, 1}, {"pvar4"}, "open1", [](ClickPuzzle& p, LevelRuntime& lv) {
                        lv.setFlag("open1");
                        p.showSolved();
                        advertise(lv);
                        lv.showView("zoom2");
                    }});
    // cinzoom8: the lock plate's nine dials, as the scroll of panel 2 shows them
    registerPuzzle(stage, "vnjvbgmj_768",
                   {"ob",
                    {2, 6, 5, 7, 8, 9, 10, 4, 3},
                    {"pvar3"},
                    "open5",
                    [](ClickPuzzle& p, LevelRuntime& lv) {
                        lv.setFlag("open5");
                        advertise(lv);
                        p.gotoAndStop(2);
                    }},
                   {{2, allOf({"open5"})}}, "thing17");
    // zoom12: five arrows, all pointing up as the carving above them does
    auto arrows = [](bool live) {
        return ClickPuzzle::Def{"pu",
                                {4, 4, 4, 4, 4},
                                {},
                                "open14",
                                [](ClickPuzzle& p, LevelRuntime& lv) {
                                    lv.setFlag("open14");
                                    p.gotoAndStop(2);
                                    p.showSolved();
                                },
                                live};
    };
    registerPuzzle(stage, "nb_m_mn__682", arrows(true), {{2, allOf({"open14"})}}, "thing26");
    registerPuzzle(stage, "l2_pic_puz", arrows(false), {{2, allOf({"open14"})}}, "thing26");
    // fdm: eight tiles, all showing the sun once both gem rows shine
    registerPuzzle(stage, "l2_ar",
                   {"aa",
                    {3, 3, 3, 3, 3, 3, 3, 3},
                    {"pvar6", "pvar7"},
                    "open26",
                    [](ClickPuzzle& p, LevelRuntime& lv) {
                        lv.setFlag("open26");
                        p.showSolved();
                        lv.showView("esca");
                    }});
    stage.registerClass("l2_topb_all",
                        [](Stage& s) { return std::make_shared<WindowWall>(s, false); });
    for (const char* live : {"l2_wall_d6_topb", "l2_wall_d7_topb", "l2_wall_d8_topb"})
        stage.registerClass(live, [](Stage& s) { return std::make_shared<WindowWall>(s, true); });
}

} // namespace bh::level2
