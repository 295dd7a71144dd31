// Level 5's scene clips, frame by frame: the wooden box, the soil and the locker with their
// small boxes, the dial tablet, the stone, the crank socket, the portcullis, the rock, the round
// door, the gate with its chest, and the contents of the examination panels. Each knows from
// the flags which frame it belongs on, so its copies in the hall and before the gate are right
// on arrival; a copy shows the items inside it as pictures and leads nowhere of its own.
#include "levels/level5/level5.h"
#include "runtime/level_config.h"
#include "runtime/scene_clip.h"

#include <memory>

namespace bh::level5 {

namespace {

Condition set(const char* flag) {
    return allOf({flag});
}

// A scene clip that has a working form and a copy: the copy's pick-up clips are pictures.
class Scene : public SceneClip {
  public:
    Scene(Stage& s, bool copy) : SceneClip(s), copy_(copy) {}

  protected:
    void item(const char* thing) {
        if (copy_)
            hideIfTaken(thing);
        else
            offer(thing);
    }
    // The small box inside a copy is a picture: it shows the state the flags give it.
    void pictureFrame(const char* name, int frame) {
        if (Clip* c = child(name)) c->gotoAndStop(frame);
    }
    bool copy_;
};

// `woodBox` ("zoom1") and `woodBox3` (the hall): pried open by the crowbar, its lid lifted by
// `aa`, it holds the trowel.
class WoodBox : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{4, set("open2")}, {2, set("open1")}});
        addFrameScript(2, [this] {
            raise("open1");
            if (!copy_) toFrameOn("aa", 3);
        });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            raise("open2");
            item("thing2");
        });
    }
};

// `soil` ("zoom2" and the hall): the trowel in it, `ab` digs five steps down to a small box.
class Soil : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{8, set("open4")}, {2, set("open3")}});
        addFrameScript(2, [this] {
            raise("open3");
            if (!copy_) toFrameOn("ab", 3);
        });
        addFrameScript(3, [this] {
            blocker(true);
            step();
        });
        for (int f = 4; f <= 7; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(8, [this] {
            blocker(false);
            raise("open4");
            if (!flagSet("open5")) return;
            if (copy_)
                pictureFrame("boxx", flagSet("th3") ? 3 : 2);
            else if (Clip* b = child("boxx"))
                b->gotoAndStop(2);
        });
    }
};

// A small box with two things, one beneath the other (`boxx` in the soil and in the locker):
// `button` opens it; once the first is taken the second shows.
class SmallBox : public SceneClip {
  public:
    SmallBox(Stage& s, const char* button, const char* openFlag, int first)
        : SceneClip(s), button_(button), open_(openFlag), first_(first) {}
    void construct() override {
        addFrameScript(1, [this] { toFrameOn(button_, 2); });
        addFrameScript(2, [this] {
            raise(open_);
            std::string t = "thing" + std::to_string(first_);
            offer(t.c_str());
            if (flagSet("th" + std::to_string(first_))) gotoAndStop(3);
        });
        addFrameScript(3, [this] {
            std::string t = "thing" + std::to_string(first_ + 1);
            offer(t.c_str());
        });
    }

  private:
    const char* button_;
    const char* open_;
    int first_;
};

// `locker` ("zoom5" and the hall): the key turns, the door swings open on a small box.
class Locker : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{4, set("use3")}});
        addFrameScript(2, [this] { step(); });
        addFrameScript(3, [this] { step(); });
        addFrameScript(4, [this] {
            if (!flagSet("open10")) return;
            if (copy_)
                pictureFrame("boxx", flagSet("th6") ? 3 : 2);
            else if (Clip* b = child("boxx"))
                b->gotoAndStop(2);
        });
    }
};

// `arrow1` ("zoom3" and the hall): its three windows lead to the dials; solved, it slides open
// on the key and shows the dials as they were set.
class DialTablet : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, set("open7")}});
        addFrameScript(1, [this] { toViewOn("ag1", "zoom4"); });
        addFrameScript(2, [this] {
            item("thing5");
            if (!flagSet("open7")) return;
            for (int k = 1; k <= 3; ++k)
                pictureFrame(("g" + std::to_string(k)).c_str(), k);
        });
    }
};

// `stone` ("zoom6"): the chisel bares the cards of the memory match; solved, the slab slides
// aside on the crank. Its copies show the solved stone with the cards face down.
class Stone : public Scene {
  public:
    Stone(Stage& s, bool copy, int firstCard, int lastCard)
        : Scene(s, copy), first_(firstCard), last_(lastCard) {}
    void construct() override {
        restoreTo({{3, set("ph11")}, {2, set("use5")}});
        addFrameScript(3, [this] {
            item("thing10");
            if (!flagSet("ph11")) return;
            for (int k = first_; k <= last_; ++k)
                pictureFrame(("g" + std::to_string(k)).c_str(), 7);
        });
    }

  private:
    int first_, last_;
};

// `place1` ("zoom9" and its copies): the crank turns once and a panel opens on a gem.
class CrankSocket : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{3, set("use6")}});
        addFrameScript(2, [this] { step(); });
        addFrameScript(3, [this] { item("thing11"); });
    }
};

// `place2` ("zoom11" and its copies): the crowbar in the lever slot; `bh` heaves the bars up
// in eleven steps; `fb` opens the chest behind them on the disc.
class Portcullis : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{15, set("open12")}, {14, set("open11")}, {2, set("use7")}});
        addFrameScript(2, [this] {
            if (!copy_) toFrameOn("bh", 3);
        });
        addFrameScript(3, [this] {
            blocker(true);
            step();
        });
        for (int f = 4; f <= 13; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(14, [this] {
            blocker(false);
            raise("open11");
            if (!copy_) toFrameOn("fb", 15);
        });
        addFrameScript(15, [this] {
            raise("open12");
            item("thing12");
        });
    }
};

// The rock in "zoom15": the wedge under it, it rolls aside in four steps and the level goes back
// to the hall, whose start lets taps in again.
class RollingRock : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{7, set("open21")}});
        addFrameScript(2, [this] {
            blocker(true);
            step();
        });
        for (int f = 3; f <= 5; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(6, [this] {
            raise("open21");
            later(kStepMs, [this] {
                if (LevelApi* l = level()) l->showView("bg1");
            });
        });
    }
};

// The rock in the hall: moved, its passage leads to the last gem, until the gate stands open.
class HallRock : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        restoreTo({{6, set("open21")}});
        addFrameScript(2, [this] {
            blocker(true);
            step();
        });
        for (int f = 3; f <= 5; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(6, [this] {
            hideIfTaken("thing14");
            if (flagSet("use16")) {
                if (Clip* rb = child("rb")) rb->visible = false;
                return;
            }
            toViewOn("rb", "zoom16");
        });
    }
};

// `circle` ("zoom13" and the hall): the round door leads to the maze; solved, it opens on the
// wedge.
class RoundDoor : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, set("open22")}});
        addFrameScript(1, [this] {
            if (!copy_) toViewOn("va", "zoom14");
        });
        addFrameScript(2, [this] { item("thing13"); });
    }
};

// `place5` ("zoom19" and the hall): four sockets, offered one at a time; each rune takes four
// steps to light its socket, and the fourth opens the gate on the way out.
class Gate : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{21, set("use16")}, {16, set("use15")}, {11, set("use14")}, {6, set("use13")}});
        for (int k = 0; k < 4; ++k) {
            int idle = 1 + 5 * k;
            addFrameScript(idle, [this, k, idle] {
                if (idle > 1) blocker(false);
                if (!copy_) useHotspot(("hitstobj" + std::to_string(13 + k)).c_str());
            });
            addFrameScript(idle + 1, [this] {
                blocker(true);
                step();
            });
            for (int f = idle + 2; f <= idle + 4; ++f)
                addFrameScript(f, [this] { step(); });
        }
        addFrameScript(21, [this] {
            blocker(false);
            toViewOn("sf", "zoom21");
        });
    }
};

// `box` before the gate: a chest with four locks, leading to them; once every lock holds a gem
// it opens on the rune casket.
class RuneChest : public Scene {
  public:
    explicit RuneChest(Stage& s, bool copy) : Scene(s, copy) {
        restoreTo({{2, allOf(flagRange("dr", 1, 4))}});
    }
    void restore(LevelApi& level) override {
        for (int k = 1; k <= 4; ++k)
            if (level.levelClip().flag("dr" + std::to_string(k)))
                pictureFrame(("b" + std::to_string(k)).c_str(), 2);
        SceneClip::restore(level);
    }
    void construct() override {
        addFrameScript(1, [this] { toViewOn("sb", "zoom17"); });
        addFrameScript(2, [this] { item("thing15"); });
    }
};

// panel2: the small casket; the crowbar prises its lid up in three steps, on the pouch.
class Casket : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { useHotspot("hitstobj4"); });
        for (int f = 2; f <= 3; ++f)
            addFrameScript(f, [this, f] {
                iconFrame(6, f);
                step();
            });
        addFrameScript(4, [this] {
            iconFrame(6, 4);
            offer("thing8");
        });
    }
};

// panel3: the open pouch, holding the chisel.
class Pouch : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { offer("thing9"); });
    }
};

// panel5: the rune casket; its lid `kl` opens on the four runes.
class RuneCasket : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { toFrameOn("kl", 2); });
        addFrameScript(2, [this] {
            iconFrame(15, 2);
            for (const char* t : {"thing16", "thing17", "thing18", "thing19"})
                offer(t);
        });
    }
};

template <class T, class... Args> void add(Stage& stage, const char* name, Args... args) {
    stage.registerClass(name, [=](Stage& s) { return std::make_shared<T>(s, args...); });
}

} // namespace

void registerScenes(Stage& stage) {
    add<WoodBox>(stage, "rdxtusdtyocicopy2_1298", false);
    add<WoodBox>(stage, "fgchgj_1276", true);
    add<Soil>(stage, "erg_1416", false);
    add<Soil>(stage, "hjkhj_1283", true);
    add<SmallBox>(stage, "vbhdftsgrfcopy_1286", "ad1", "open5", 3);
    add<Locker>(stage, "hjftstgfdfz_1294", false);
    add<Locker>(stage, "l5_locker_far", true);
    add<SmallBox>(stage, "bmjfyesrhn_1296", "bc", "open10", 6);
    add<DialTablet>(stage, "sfd_1417", false);
    add<DialTablet>(stage, "ghjg_1291", true);
    add<Stone>(stage, "ref_1418", false, 9, 12);
    add<Stone>(stage, "fghh_1300", false, 1, 12);
    add<Stone>(stage, "gfhg_1431", true, 1, 12);
    add<CrankSocket>(stage, "drg_1319", false);
    add<CrankSocket>(stage, "l5_place1_far", true);
    add<Portcullis>(stage, "fghfjh_1433", false);
    add<Portcullis>(stage, "fghgh_1322", true);
    add<RollingRock>(stage, "ksf_1424");
    add<HallRock>(stage, "gfhgfh_1331");
    add<RoundDoor>(stage, "serf_1327", false);
    add<RoundDoor>(stage, "l5_circle_far", true);
    add<Gate>(stage, "fgzDEDC_1304", false);
    add<Gate>(stage, "l5_place5_far", true);
    add<RuneChest>(stage, "tr_1305", false);
    add<RuneChest>(stage, "l5_runechest_far", true);
    // panel1: the folded note; unfolded, it shows the dials' pips in order.
    registerTurnedClue(stage, "ghgkjk_1394", "ag", 3);
    add<Casket>(stage, "dsgfdg_1397");
    add<Pouch>(stage, "fghfgh_1401");
    // panel4: the disc; its cover lifted, it shows which hole each ball of the maze belongs in.
    registerTurnedClue(stage, "ghgj_1403", "br", 12);
    add<RuneCasket>(stage, "jhkhj_1406");
    for (const auto& [name, def] : stage.library().classes())
        if (name.rfind("l5_pic_", 0) == 0 || name == "l5_lock") add<Picture>(stage, name.c_str());
}

} // namespace bh::level5
