// Level 3's scene clips, frame by frame: the coin box, the lantern, the two boxes, the door, the
// chest, the star, the four places and the contents of the examination panels. Each finds the
// level it belongs to, sets its flags and plays its steps on the stage clock, and knows from
// the flags which frame it belongs on, so every copy of it in another view is right on arrival.
#include "levels/level3/level3.h"
#include "platform/tween.h"
#include "runtime/level_config.h"
#include "runtime/scene_clip.h"

#include <initializer_list>

namespace bh::level3 {

namespace {

constexpr TimeMs kDialBoxOpenMs = 600; // the dial box from its solved dials to open
constexpr TimeMs kViewerRestMs = 800;  // the viewer's last page before it closes again

// The eight coins of the coin box: part flag, slot clip and the slot's picture of that coin.
struct CoinPart {
    const char* flag;
    const char* slot;
    int frame;
};
constexpr CoinPart kCoinParts[] = {{"br1", "g1", 6}, {"br2", "g2", 2}, {"br3", "g3", 3},
                                   {"br4", "g4", 7}, {"br5", "g5", 5}, {"br6", "g6", 9},
                                   {"br7", "g7", 8}, {"br8", "g8", 4}};

// The coin box and its copies: every slot shows the coin put in it; the box is full (frame 2)
// once the eighth coin is in and open (frame 3) once the swap puzzle is solved. Seen from
// above the floor seal, the full box already shows its open lid.
class CoinBoxBase : public SceneClip {
  public:
    explicit CoinBoxBase(Stage& s) : SceneClip(s) {
        Condition full = allOf(flagRange("br", 1, 8));
        restoreTo({{3, allOf({"open30"})}, {3, full && inView("zoom29")}, {2, full}});
    }
    void restore(LevelApi& level) override {
        for (const CoinPart& p : kCoinParts)
            if (level.levelClip().flag(p.flag))
                if (Clip* slot = child(p.slot)) slot->gotoAndStop(p.frame);
        SceneClip::restore(level);
    }
};

// `coinbox` in "zoom13": takes the coins (its hitstobj4 is wired by the view), shows the swap
// puzzle once full, and holds the knife once opened.
class CoinBox : public CoinBoxBase {
  public:
    using CoinBoxBase::CoinBoxBase;
    void construct() override {
        addFrameScript(3, [this] { offer("thing12"); });
    }
};

// The copies of `coinbox` in the hall and above the floor seal: the knife is only a picture.
class CoinBoxCopy : public CoinBoxBase {
  public:
    using CoinBoxBase::CoinBoxBase;
    void construct() override {
        addFrameScript(3, [this] { hideIfTaken("thing12"); });
    }
};

// `puzclue`: the dark lantern; lit by the crystal, it throws the dial box's clue on the wall.
class Lantern : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"use5"})}});
        addFrameScript(2, [this] { raise("open1"); });
    }
};

// The dial box `boxx`: its dials lead to puzzle2; solved, it opens on the key lock's order.
class DialBox : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        // A player who left while it was opening finds it finishing on the next visit.
        restoreTo({{3, allOf({"open3"})}, {2, allOf({"open2"})}});
        addFrameScript(1, [this] { toViewOn("zb1", "zoom17"); });
        addFrameScript(2, [this] {
            if (flagSet("open2")) showDials("puzzle", {3, 2, 1});
            later(kDialBoxOpenMs, [this] { gotoAndStop(3); });
        });
        addFrameScript(3, [this] {
            if (flagSet("open2")) showDials("puzzle", {3, 2, 1});
            raise("open3");
        });
    }
};

// `door`: its lock plate leads to the key lock; opened, the doorway leads to the inner chamber.
class Door : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"open21"})}});
        addFrameScript(1, [this] { toViewOn("zc1", "zoom19"); });
        addFrameScript(2, [this] { toViewOn("zf1", "zoom1"); });
    }
};

// `nopuz`, the chest with four dials: they lead to the four-dial puzzle; solved, it holds the
// chest key. Its dials show the combination that opened it, as the dial box and the star show
// theirs, not some other four numerals the player never set.
class DialChest : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"open10"})}});
        addFrameScript(1, [this] { toViewOn("ag", "zoom24"); });
        addFrameScript(2, [this] {
            offer("thing18");
            if (flagSet("open10")) showDials("puz", {6, 2, 4, 3});
        });
    }
};

// `star`, the star plaque with three moon windows: they lead to the moon dials; solved, it
// swings open on the star casket. The lid turns on its hinge until it is seen edge on; once
// the casket has been taken there is nothing more to reveal, so it is simply shown open.
class StarPlaque : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"open12"})}});
        addFrameScript(1, [this] { toViewOn("ag3", "zoom28"); });
        addFrameScript(2, [this] {
            if (flagSet("open12")) showDials("puz", {1, 3, 2});
            offer("thing20");
            swingLid();
        });
    }

  private:
    static constexpr double kLidEdgeOn = 0.15; // of its face's width, turned on its hinge
    static constexpr double kLidSwingSec = 0.35;

    void swingLid() {
        Clip* lid = child("lid");
        if (!lid) return;
        letTapsThrough(*lid); // the casket takes taps while the lid is still turning
        LevelApi* lvl = level();
        if (lvl && lvl->itemTaken(20)) {
            lid->scaleX = kLidEdgeOn;
            return;
        }
        lid->scaleX = 1;
        TweenDef swing;
        swing.prop = Prop::ScaleX;
        swing.to = kLidEdgeOn;
        swing.seconds = kLidSwingSec;
        swing.ease = Ease::InOut;
        stage().tweens().start(*lid, swing);
    }
};

// `place1`, the crank mechanism: the crank goes in (frame 2), is turned (3), the lever is
// pulled (4) and the drawer slides out (5, 6) with the gear (7). The copy in the inner chamber
// shows the same frames without its buttons.
class CrankMechanism : public SceneClip {
  public:
    CrankMechanism(Stage& s, bool controls) : SceneClip(s), controls_(controls) {}
    void construct() override {
        restoreTo({{7, allOf({"pan12"})}, {3, allOf({"pan11"})}, {2, allOf({"pan10"})}});
        addFrameScript(2, [this] {
            raise("pan10");
            if (controls_) toFrameOn("av", 3);
        });
        addFrameScript(3, [this] {
            raise("pan11");
            if (controls_) toFrameOn("av1", 4);
        });
        addFrameScript(4, [this] {
            if (controls_) blocker(true);
            step();
        });
        addFrameScript(5, [this] { step(); });
        addFrameScript(6, [this] { step(); });
        addFrameScript(7, [this] {
            raise("pan12");
            blocker(false);
            offer("thing22");
        });
    }

  private:
    bool controls_; // false for the copy in the inner chamber
};

// `place2`, the wall panel of the inner chamber: the turning gear slides it open (4) on the
// niche that leads to the viewer (5).
class WallPanel : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        // Frame 4 plays its own steps: open20, then open17.
        restoreTo({{5, allOf({"open17"})}, {4, allOf({"open15"})}});
        addFrameScript(4, [this] {
            blocker(true);
            raise("open20");
            step();
        });
        addFrameScript(5, [this] {
            raise("open17");
            blocker(false);
            toViewOn("ze1", "zoom25");
            hideIfTaken("thing23");
        });
    }
};

// `place3`, the axle: the gear goes on (2), turns (3) and the level goes back to the inner
// chamber, whose wall panel turns the blocker off again.
class Axle : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{5, allOf({"open17"})}, {3, allOf({"use8"})}});
        addFrameScript(2, [this] {
            blocker(true);
            step();
        });
        addFrameScript(3, [this] {
            raise("open15");
            toViewAfterStep("zoom1");
        });
    }
};

// `place4`, the floor seal: the star key turns it through eight steps to the open way out;
// 400 ms after the last, the level completes. The ending holds the level from the first step.
class FloorSeal : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"use9"})}});
        addFrameScript(2, [this] {
            step();
            if (LevelApi* l = level()) l->holdForEnding();
        });
        for (int f = 3; f <= 9; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(10, [this] {
            if (LevelApi* l = level()) l->beginEnding();
        });
    }
};

// The item box `boxx`: the chest key unlocks it (2), the lid lifts (3), the medallion lies
// inside (4).
class ItemBox : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{4, allOf({"use6"})}});
        addFrameScript(2, [this] {
            blocker(true);
            step();
        });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            blocker(false);
            offer("thing19");
        });
    }
};

// --- the contents of the examination panels (created once, kept for the whole level) ---

// panel2: the cloth bundle, tied; the knife cuts the cord, then it unrolls on the chisel.
class ClothBundle : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            useHotspot("hitstobj1");
            if (flagSet("use1")) gotoAndStop(2);
        });
        addFrameScript(2, [this] {
            iconFrame(7, 2);
            toFrameOn("za2", 3);
        });
        addFrameScript(3, [this] {
            blocker(true);
            iconFrame(7, 3);
            step();
        });
        addFrameScript(4, [this] {
            iconFrame(7, 4);
            step();
        });
        addFrameScript(5, [this] {
            iconFrame(7, 5);
            blocker(false);
            offer("thing14");
        });
    }
};

// panel3: the capped tube; the chisel prises the cap off on the capsule inside.
class CappedTube : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            useHotspot("hitstobj2");
            if (flagSet("use2")) gotoAndStop(2);
        });
        addFrameScript(2, [this] {
            iconFrame(9, 2);
            step();
        });
        addFrameScript(3, [this] {
            iconFrame(9, 3);
            offer("thing15");
        });
    }
};

// panel4: the capsule; the small key unlocks it, its two rings are turned in turn and it
// opens on the crystal.
class Capsule : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            useHotspot("hitstobj3");
            if (flagSet("use3")) gotoAndStop(2);
        });
        addFrameScript(2, [this] {
            iconFrame(15, 2);
            toFrameOn("vs", 3);
        });
        addFrameScript(3, [this] {
            iconFrame(15, 3);
            toFrameOn("vs1", 4);
        });
        addFrameScript(4, [this] {
            iconFrame(15, 4);
            step();
        });
        addFrameScript(5, [this] {
            iconFrame(15, 5);
            offer("thing16");
        });
    }
};

// panel6: the star casket; opened, it holds the star key.
class StarCasket : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { toFrameOn("ag4", 2); });
        addFrameScript(2, [this] {
            iconFrame(20, 2);
            offer("thing21");
        });
    }
};

// panel7: the viewer `zs`; each press turns to the next page, each page shows one dial's
// numeral with its place among four pips, and after the fourth it closes again.
class Viewer : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { toFrameOn("ag10", 2); });
        addFrameScript(3, [this] { toFrameOn("ag11", 4); });
        addFrameScript(5, [this] { toFrameOn("ag12", 6); });
        addFrameScript(7, [this] { toFrameOn("ag13", 8); });
        for (int f : {2, 4, 6, 8})
            addFrameScript(f, [this] { step(); });
        addFrameScript(9, [this] { later(kViewerRestMs, [this] { gotoAndStop(1); }); });
    }
};

template <class T> void add(Stage& stage, const char* name) {
    stage.registerType<T>(name);
}

} // namespace

void registerScenes(Stage& stage) {
    add<CoinBox>(stage, "re_1575");
    add<CoinBoxCopy>(stage, "kl_lk__1778");
    add<Lantern>(stage, "NBVHDFSGTARSTGR_1772");
    add<DialBox>(stage, "vxncvmxvnxcvcopy_1600");
    add<Door>(stage, "gf_1602");
    add<DialChest>(stage, "F_1733");
    add<StarPlaque>(stage, "v_1736");
    stage.registerClass("d_1775",
                        [](Stage& s) { return std::make_shared<CrankMechanism>(s, true); });
    stage.registerClass("njkljl_1725",
                        [](Stage& s) { return std::make_shared<CrankMechanism>(s, false); });
    add<WallPanel>(stage, "fghgfnh_1729");
    add<Axle>(stage, "gfcxvfadsEDGH_1776");
    add<FloorSeal>(stage, "gfdv_1572");
    add<ItemBox>(stage, "vbhdftsgrf_1723");
    // panel1: the sealed letter; breaking the seal unfolds the swap chart, and the letter's icon
    // shows it unfolded from then on.
    registerTurnedClue(stage, "ccccccgfhd_1692", "za1", 1);
    add<ClothBundle>(stage, "cxfgbdcxfg_1695");
    add<CappedTube>(stage, "xdfgf_1700");
    add<Capsule>(stage, "kgf_1702");
    // panel5: the medallion; turned over, its back shows the moon dials' phases in order.
    registerTurnedClue(stage, "dsgvfds_1707", "ag1", 19);
    add<StarCasket>(stage, "okmf_1710");
    add<Viewer>(stage, "cxdfhfgh_1713");
    add<Picture>(stage, "l3_use");
    for (const auto& [name, def] : stage.library().classes())
        if (name.rfind("l3_pic_", 0) == 0) add<Picture>(stage, name.c_str());
}

} // namespace bh::level3
