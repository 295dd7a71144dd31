// Level 4's scene clips, frame by frame: the tablet of marks, the handles, the locker, the dial
// tablet, the rock, the gold plate and what lies behind it, the socket and its slab, the switch
// box's drawer, the door of three parts and the contents of the six examination panels. Each
// declares the frame the level's flags call for, so every copy of it in another view restores
// itself; none keeps state of its own beyond its view.
#include "levels/level4/level4.h"
#include "runtime/scene_clip.h"

namespace bh::level4 {

namespace {

constexpr TimeMs kMarkMs = 1200; // each mark of the tablet stays lit this long

const int kDialTarget[] = {3, 9, 5, 1, 8, 6, 2, 7, 4}; // the symbol puzzle's solved dials

// A copy stands over the hall's hotspots: its pictures let taps through to them, and only its
// buttons take taps.
void onlyButtonsTakeTaps(Clip& copy, std::initializer_list<std::string_view> buttons = {}) {
    for (const ClipPtr& c : copy.children()) {
        bool isButton = false;
        for (std::string_view b : buttons)
            isButton = isButton || c->name() == b;
        if (!isButton) letTapsThrough(*c);
    }
}

void showMark(Clip& place, int lit) {
    for (int k = 1; k <= 3; ++k)
        if (Clip* m = place.tryChild("g" + std::to_string(k))) m->gotoAndStop(k == lit ? 2 : 1);
}

// `place1`, the tablet in "zoom2": the lamp on its stand lights the marks one after another,
// the order of the handles beside it. Nothing restores it: every arrival shows it dark.
class MarkTablet : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(2, [this] {
            raise("open1");
            showMark(*this, 1);
            later(kMarkMs, [this] {
                showMark(*this, 3);
                later(kMarkMs, [this] {
                    showMark(*this, 2);
                    later(kMarkMs, [this] { showMark(*this, 0); });
                });
            });
        });
    }
};

// `handle1`: the handles as the hall shows them, pulled down once the puzzle is solved.
class HandlesPicture : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{2, allOf({"open3"})}});
        addFrameScript(1, [this] { onlyButtonsTakeTaps(*this); });
        addFrameScript(2, [this] {
            onlyButtonsTakeTaps(*this);
            hideIfTaken("thing2");
            if (!flagSet("open3")) return;
            for (const char* g : {"g1", "g2", "g3"})
                if (Clip* h = child(g)) h->gotoAndStop(2);
        });
    }
};

// `locker`: the key turns, the door swings open on the scroll. `offersItem` is false for the
// copies in the hall and by the door, where the scroll is only a picture.
class Locker : public SceneClip {
  public:
    Locker(Stage& s, bool offersItem) : SceneClip(s), offers_(offersItem) {}
    void construct() override {
        restoreTo({{4, allOf({"use2"})}});
        addFrameScript(1, [this] {
            if (!offers_) onlyButtonsTakeTaps(*this);
        });
        addFrameScript(2, [this] {
            blocker(true);
            step();
        });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            blocker(false);
            if (offers_) {
                offer("thing3");
            } else {
                hideIfTaken("thing3");
                onlyButtonsTakeTaps(*this);
            }
        });
    }

  private:
    bool offers_;
};

// `symbol1`, the tablet of nine dials: they lead to the puzzle; solved, they show its answer and
// the drawer below opens on the jar.
class DialTablet : public SceneClip {
  public:
    DialTablet(Stage& s, bool offersItem) : SceneClip(s), offers_(offersItem) {}
    void construct() override {
        restoreTo({{2, allOf({"open5"})}});
        addFrameScript(1, [this] {
            toViewOn("af1", "zoom6");
            if (!offers_) onlyButtonsTakeTaps(*this, {"af1"});
        });
        addFrameScript(2, [this] {
            if (offers_) {
                offer("thing4");
            } else {
                hideIfTaken("thing4");
                onlyButtonsTakeTaps(*this);
            }
            if (!flagSet("open5")) return;
            for (int k = 1; k <= 9; ++k)
                if (Clip* d = child("g" + std::to_string(k))) d->gotoAndStop(kDialTarget[k - 1]);
        });
    }

  private:
    bool offers_;
};

// `rock` in "zoom7": it gives only once the carved tablet has been looked at; cracked, a push
// rolls it aside (seen from the hall).
class RockCloseUp : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{4, allOf({"open8"})}, {2, allOf({"open21"})}});
        addFrameScript(1, [this] {
            if (flagSet("open6")) toFrameOn("ag", 2);
        });
        addFrameScript(2, [this] {
            raise("open21");
            button("ag1", [this] {
                raise("open7");
                if (LevelApi* l = level()) l->showView("bg1");
            });
        });
    }
};

// `rock` in the hall: pushed, it rolls aside on the hollow behind it. The last step sets open8,
// so a player who leaves mid-roll sees it finish on the next arrival.
class RockInHall : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{4, allOf({"open8"})}, {3, allOf({"open7"})}, {2, allOf({"open21"})}});
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            raise("open8");
            hideIfTaken("thing6");
            onlyButtonsTakeTaps(*this, {"ag2"});
            if (flagSet("pan2")) {
                if (Clip* b = child("ag2")) b->visible = false;
                return;
            }
            toViewOn("ag2", "zoom8");
        });
    }
};

// `gold`, the plate in "zoom9": the chisel breaks its seal, its ring lifts it and the hollow
// behind is shown by itself.
class GoldPlate : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{5, allOf({"pan3"})}, {2, allOf({"open20"})}});
        addFrameScript(2, [this] {
            raise("open20");
            toFrameOn("ah", 3);
        });
        addFrameScript(3, [this] {
            blocker(true);
            step();
        });
        addFrameScript(4, [this] {
            raise("open26");
            raise("pan3");
            toViewAfterStep("zoom10");
        });
    }
};

// The gold plate as the hall shows it: broken, lifted, or lifted with the egg gone.
class GoldPlatePicture : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{5, allOf({"th8"})}, {4, allOf({"open26"})}, {2, allOf({"open20"})}});
        addFrameScript(2, [this] { raise("open20"); });
    }
};

// The hollow behind the gold plate ("zoom10"), holding the egg; the view keeps its back button
// hidden until the egg is taken.
class Hollow : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            blocker(false);
            raise("pan3");
            offer("thing8");
        });
    }
};

// `place3`, the socket: the gem in, its lever turns the mechanism that raises the slab
// `place5` on the switch box's clue. The hall's copy does the same without its lever.
class Socket : public SceneClip {
  public:
    Socket(Stage& s, bool lever) : SceneClip(s), lever_(lever) {}
    void construct() override {
        restoreTo({{5, allOf({"open30"})}, {2, allOf({"open10"})}});
        addFrameScript(2, [this] {
            raise("open10");
            if (lever_) toFrameOn("al", 3);
        });
        addFrameScript(3, [this] {
            blocker(true);
            step();
        });
        addFrameScript(4, [this] { step(); });
        addFrameScript(5, [this] {
            blocker(false);
            raise("open30");
            later(0, [this] {
                if (LevelApi* l = level())
                    if (Clip* slab = l->levelClip().tryChild("place5")) slab->gotoAndStop(2);
            });
        });
    }

  private:
    bool lever_;
};

// `place5`, the slab: raised, it shows the switch groups. It has no steps of its own.
class Slab : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override { restoreTo({{2, allOf({"open30"})}}); }
};

// `boxes`: the switch box leads to its puzzle; solved, its drawer opens on the sack.
class SwitchBoxDrawer : public SceneClip {
  public:
    SwitchBoxDrawer(Stage& s, bool offersItem) : SceneClip(s), offers_(offersItem) {}
    void construct() override {
        restoreTo({{2, allOf({"pan1"})}});
        addFrameScript(1, [this] {
            toViewOn("aq", "zoom13");
            if (!offers_) onlyButtonsTakeTaps(*this, {"aq"});
        });
        addFrameScript(2, [this] {
            raise("pan1");
            if (offers_) {
                offer("thing10");
            } else {
                hideIfTaken("thing10");
                onlyButtonsTakeTaps(*this);
            }
            for (int k = 1; k <= 10; ++k)
                if (Clip* s = child("g" + std::to_string(k))) s->gotoAndStop(2);
        });
    }

  private:
    bool offers_;
};

void showPlacedParts(SceneClip& door, LevelApi* l) {
    if (!l) return;
    for (int k = 1; k <= 3; ++k)
        if (l->levelClip().flag("dr" + std::to_string(k)))
            if (Clip* g = door.tryChild("g" + std::to_string(k))) g->alpha = 1;
}

// `door` in "zoom15": the three gold parts go into its slots; the third opens it, and the
// hall is shown with the door swinging open.
class DoorCloseUp : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { showPlacedParts(*this, level()); });
        addFrameScript(2, [this] { step(); });
        addFrameScript(3, [this] {
            raise("pan2");
            toViewAfterStep("bg1");
        });
    }
};

// `door` in the hall and by the exit: closed it leads to its slots; open, in the hall it leads
// through to "zoom14", and in "zoom14" it is the way out and ends the level.
class Door : public SceneClip {
  public:
    Door(Stage& s, bool exit) : SceneClip(s), exit_(exit) {}
    void construct() override {
        if (exit_)
            restoreTo({{4, allOf({"pan6"})}});
        else
            restoreTo({{4, allOf({"pan6"})}, {3, allOf({"pan2"})}});
        addFrameScript(1, [this] {
            toViewOn("sd", "zoom15");
            showPlacedParts(*this, level());
            onlyButtonsTakeTaps(*this, {"sd"});
        });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            raise("pan6");
            if (exit_) {
                if (LevelApi* l = level()) l->beginEnding();
                return;
            }
            toViewOn("da", "zoom14");
            onlyButtonsTakeTaps(*this, {"da"});
            if (LevelApi* l = level())
                if (Clip* b = l->levelClip().tryChild("back_btn")) b->visible = false;
        });
    }

  private:
    bool exit_;
};

// A panel's content with one button that turns it to frame 2, where the item's icon shows the
// same, and the item found inside (if any) is offered.
class TurnOver : public SceneClip {
  public:
    TurnOver(Stage& s, const char* btn, int item, const char* found)
        : SceneClip(s), btn_(btn), item_(item), found_(found) {}
    void construct() override {
        addFrameScript(1, [this] { toFrameOn(btn_, 2); });
        addFrameScript(2, [this] {
            iconFrame(item_, 2);
            if (found_) offer(found_);
        });
    }

  private:
    const char* btn_;
    int item_;
    const char* found_;
};

// `gold` in panel5, the egg: the chisel cracks its seal, its lid lifts, then its inner shell
// opens on the gem. The egg's icon follows it.
class Egg : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            useHotspot("hitstobj4");
            if (flagSet("use4")) gotoAndStop(2);
        });
        addFrameScript(2, [this] {
            iconFrame(8, 2);
            toFrameOn("ak", 3);
        });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            iconFrame(8, 4);
            toFrameOn("ak3", 5);
        });
        addFrameScript(5, [this] {
            iconFrame(8, 5);
            offer("thing9");
        });
    }
};

// The skeleton in the sack (panel6): its three gold parts.
class Skeleton : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] {
            for (const char* t : {"thing11", "thing12", "thing13"})
                offer(t);
        });
    }
};

template <class T, class... Args> void reg(Stage& stage, const char* name, Args... args) {
    stage.registerClass(name, [args...](Stage& s) { return std::make_shared<T>(s, args...); });
}

} // namespace

void registerScenes(Stage& stage) {
    // The items' pictures in the views let taps through to the hotspots beneath.
    for (int id = 1; id <= 13; ++id)
        stage.registerClass("l4_pic_item" + std::to_string(id),
                            [](Stage& s) { return std::make_shared<Picture>(s); });
    reg<MarkTablet>(stage, "gf_1448");
    reg<HandlesPicture>(stage, "fdgfhg_1453");
    reg<Locker>(stage, "xfv_1555", true);
    reg<Locker>(stage, "cfgdgh_1454", false);
    reg<DialTablet>(stage, "fgdzfx_1556", true);
    reg<DialTablet>(stage, "ghfh_1457", false);
    reg<RockCloseUp>(stage, "jkkjl_1557");
    reg<RockInHall>(stage, "fd_1459");
    reg<GoldPlate>(stage, "fg_1559");
    reg<GoldPlatePicture>(stage, "fghgfhj_1464");
    reg<Hollow>(stage, "xzfeqrcv_1560");
    reg<Socket>(stage, "_8xfg_1562", true);
    reg<Socket>(stage, "ghjgjh_1468", false);
    reg<Slab>(stage, "l4_place5");
    reg<SwitchBoxDrawer>(stage, "sdf_1563", true);
    reg<SwitchBoxDrawer>(stage, "fghgj_1471", false);
    reg<DoorCloseUp>(stage, "ZDSqWSXC_1566");
    reg<Door>(stage, "cvbfcopy2_1436", false);
    reg<Door>(stage, "hgjgkj_1564", true);
    reg<TurnOver>(stage, "fgjfj_1527", "ae1", 3, nullptr);
    reg<TurnOver>(stage, "stobj4_1530", "am", 4, "thing5");
    reg<TurnOver>(stage, "ghkkj_1533", "ba", 5, nullptr);
    reg<TurnOver>(stage, "dfhhf_1536", "ag5", 6, "thing7");
    reg<Egg>(stage, "dg_1540");
    reg<Skeleton>(stage, "skeleton_1546");
}

} // namespace bh::level4
