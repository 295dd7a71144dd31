// Level 1's tile puzzle on "puzzlepage": nine pieces of one picture in a 3 by 3 frame, put right
// by swapping two pieces at a time. Solved, it tells the warden on the start view to let go.
#include "levels/level1/level1.h"
#include "puzzles/level_link.h"
#include "runtime/explorable.h"
#include "runtime/scene_clip.h"

#include <array>
#include <cstdlib>

namespace bh::level1 {

namespace {

constexpr int kPieces = 9;
// Pieces 2, 3 and 5 form one cycle and 4, 6, 7, 8 and 9 another: six swaps at least.
constexpr std::array<int, kPieces> kStart = {1, 5, 2, 9, 3, 4, 6, 7, 8};
constexpr TimeMs kSolvedMs = 500;

class TilePuzzle : public SceneClip, public Explorable {
  public:
    using SceneClip::SceneClip;
    std::string hiddenState() const override { return std::to_string(first_); }
    void restoreHidden(const std::string& s) override { first_ = std::atoi(s.c_str()); }
    // Nine pieces make 9! orders; a search for the way out tries one swap from each: the one
    // that puts the first misplaced piece right (finishing a pair already begun, if any).
    std::vector<std::vector<std::string>> moves() const override {
        Clip* pu = tryChild("pu");
        if (!pu || !pu->mouseChildren) return {};
        auto at = [pu](int k) { return pu->tryChild("p" + std::to_string(k)); };
        auto name = [](int k) { return "pu.p" + std::to_string(k); };
        if (first_ != 0) return {{name(first_)}};
        for (int k = 1; k <= kPieces; ++k) {
            Clip* p = at(k);
            if (!p || p->currentFrame() == k) continue;
            for (int j = 1; j <= kPieces; ++j)
                if (Clip* q = at(j); q && q->currentFrame() == k) return {{name(k), name(j)}};
        }
        return {};
    }
    bool plays(const Clip& c) const override {
        const Clip* pu = tryChild("pu");
        return pu && puzzles::isPiece(*pu, c, "p", kPieces);
    }
    void construct() override {
        addFrameScript(1, [this] {
            stop();
            if (flagSet("a1")) {
                gotoAndStop(2);
                return;
            }
            first_ = 0;
            for (int k = 1; k <= kPieces; ++k)
                if (Clip* p = piece(k)) {
                    p->gotoAndStop(kStart[k - 1]);
                    p->glow.reset();
                    p->buttonMode = true;
                    p->on(PointerType::Down, "tile", [this, k](const PointerEvent&) { press(k); });
                }
        });
        addFrameScript(2, [this] { stop(); });
    }

  private:
    Clip* piece(int k) {
        Clip* pu = tryChild("pu");
        return pu ? pu->tryChild("p" + std::to_string(k)) : nullptr;
    }

    void press(int k) {
        Clip* p = piece(k);
        if (!p) return;
        if (first_ == 0) {
            first_ = k;
            firstTile_ = p->currentFrame();
            Glow g;
            g.color = 0xFFD070;
            p->glow = g; // the player sees which piece will move
        } else {
            Clip* a = piece(first_);
            if (a && first_ != k) {
                a->gotoAndStop(p->currentFrame());
                p->gotoAndStop(firstTile_);
            }
            if (a) a->glow.reset();
            first_ = 0;
        }
        if (solved()) finish();
    }

    bool solved() {
        for (int k = 1; k <= kPieces; ++k) {
            Clip* p = piece(k);
            if (!p || p->currentFrame() != k) return false;
        }
        return true;
    }

    void finish() {
        if (Clip* pu = tryChild("pu")) {
            pu->mouseChildren = false;
            for (auto& c : pu->children())
                c->glow.reset();
        }
        Level1* lv = dynamic_cast<Level1*>(level());
        if (!lv) return;
        lv->advert();
        lv->later(kSolvedMs, [](Level1& l) {
            l.setFlag("a1");
            l.gotoAndStop("startpage");
        });
    }

    int first_ = 0;     // the piece pressed first in a pair, 0 for none
    int firstTile_ = 0; // the tile it showed then
};

} // namespace

void registerPuzzles(Stage& stage) {
    stage.registerType<TilePuzzle>("ujyuiyiyityit_1119");
}

} // namespace bh::level1
