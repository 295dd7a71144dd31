// Level 1's scene clips, frame by frame: the warden, the jug, the diamond, the slide, the three
// chests and the first chest's hand, the lava, the wheel, the dragon, the skeleton, the contents
// of the three panels and the crown's icon, plus the mirrors that only show a state. Each finds
// the level it belongs to, reads and sets its flags, and is brought back from them on arrival.
#include "levels/level1/level1.h"
#include "runtime/scene_clip.h"

#include <functional>
#include <initializer_list>

namespace bh::level1 {

namespace {

constexpr TimeMs kSlideStepMs = 500;
constexpr TimeMs kDropMs = 700;  // the warden lowering its arm
constexpr TimeMs kShortMs = 600; // lava cooling, chest lid, crown opening
constexpr TimeMs kSkullMs = 500;

// A scene clip of level 1: frames stop unless they say they play on; pick-ups are the level's
// objectN and toothN.
class Scene : public SceneClip {
  public:
    using SceneClip::SceneClip;

  protected:
    Level1* lv() { return dynamic_cast<Level1*>(level()); }
    void at(int frame, std::function<void()> fn) {
        addFrameScript(frame, [this, fn] {
            stop();
            fn();
        });
    }
    void playsOn(int frame, std::function<void()> fn) { addFrameScript(frame, fn); }
    // A pick-up clip: hidden once taken, else wired to the level's pick-up.
    void pickUp(const char* name) {
        Clip* c = child(name);
        Level1* l = lv();
        if (!c || !l) return;
        int n = numberAfter(name, "object");
        int t = numberAfter(name, "tooth");
        bool taken = n > 0 ? l->flag("n" + std::to_string(n)) : l->flag("c" + std::to_string(t));
        if (taken)
            c->visible = false;
        else
            l->wireThing(*c);
    }
    void hideIf(const char* name, bool cond) {
        if (cond)
            if (Clip* c = child(name)) c->visible = false;
    }
    void show(const char* name, bool on) {
        if (Clip* c = child(name)) c->visible = on;
    }
    // A picture over a hotspot of the clip: the tap goes to the hotspot.
    void throughTo(const char* name) {
        if (Clip* c = child(name)) letTapsThrough(*c);
    }
    void backButton(bool on) {
        if (Level1* l = lv())
            if (Clip* b = l->tryChild("back_btn")) b->visible = on;
    }
    void advert() {
        if (Level1* l = lv()) l->advert();
    }
    void goTo(int frame) { gotoAndStop(frame); }
    // The first choice whose flags are all set sends the clip there at once.
    bool jumpIf(int frame, bool cond) {
        if (!cond) return false;
        gotoAndStop(frame);
        return true;
    }
};

// `sold`, the warden holding item 1 until the tile puzzle is solved.
class Warden : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        auto tooth6 = [this] {
            if (Clip* mc = child("mc2")) hideOn(*mc, "teeth6", flagSet("c6"));
        };
        at(1, tooth6);
        at(2, [this, tooth6] {
            raise("f");
            tooth6();
            pickUp("object1");
            hideIf("shadow1", flagSet("n1"));
        });
        at(3, [this, tooth6] {
            tooth6();
            if (flagSet("a1")) later(kDropMs, [this] { goTo(2); });
        });
    }

  private:
    static void hideOn(Clip& parent, const char* name, bool cond) {
        if (Clip* c = parent.child(name); c && cond) c->visible = false;
    }
};

// The warden seen on "page1": lowers its arm once the puzzle is solved. Shows only.
class WardenCopy : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { jumpIf(2, flagSet("a1")); });
        at(2, [] {});
    }
};

// `jug`: the mug on its neck hides tooth 8.
class Jug : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            button("mug", [this] {
                advert();
                goTo(2);
            });
            jumpIf(2, flagSet("w6"));
        });
        at(2, [this] {
            raise("w6");
            pickUp("tooth8");
        });
    }
};

// The diamond on "page9", with tooth 7 beneath it.
class Diamond : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            toFrameOn("diamond", 2);
            jumpIf(2, flagSet("a6"));
        });
        at(2, [this] {
            raise("a6");
            pickUp("tooth7");
        });
    }
};

// `slide`, the slab over the passage: lifts in three steps once the wheel has turned.
class Slide : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        for (int f = 1; f <= 3; ++f)
            at(f, [this, f] {
                if (jumpIf(4, flagSet("a13"))) return;
                if (flagSet("a12")) later(kSlideStepMs, [this, f] { goTo(f + 1); });
            });
        at(4, [this] { raise("a13"); });
    }
};

// The first chest's hand: its first movement (2..20) shows the socket in its palm; the second
// (from 21) takes item 2, gives it back and lifts the lid, then the chest opens.
class Hand : public Scene {
  public:
    Hand(Stage& s, int giveBack, int last) : Scene(s), giveBack_(giveBack), last_(last) {}
    void construct() override {
        at(1, [] {});
        at(20, [] {});
        if (last_ == 43) playsOn(21, [this] { backButton(false); });
        playsOn(giveBack_, [this] {
            Level1* l = lv();
            if (!l || l->flag("h11")) return;
            if (Clip* icon = l->itemIcon(2)) {
                icon->visible = true;
                icon->alpha = 1;
            }
        });
        at(last_, [this] {
            if (Level1* l = lv()) l->openfun();
        });
    }

  private:
    int giveBack_, last_;
};

// `box1`, the first chest on "page2".
class FirstChest : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            button("lock", [this] {
                advert();
                goTo(2);
            });
            if (!jumpIf(4, flagSet("a4"))) jumpIf(2, flagSet("a2"));
        });
        at(2, [this] {
            raise("a2");
            if (Clip* h = child("hand")) h->gotoAndPlay(2);
            useHotspot("hlock");
            jumpIf(13, flagSet("w1"));
        });
        at(3, [this] { later(kShortMs, [this] { goTo(4); }); });
        at(4, [this] {
            backButton(true);
            raise("a4");
            pickUp("object3");
            if (flagSet("n3")) raise("a5");
            jumpIf(13, flagSet("a5"));
        });
        at(13, [this] {
            raise("opnhitvar1");
            setLevelFlag("closehitvar1", false);
            raise("w1");
            toFrameOn("lid", 14);
        });
        at(14, [this] {
            setLevelFlag("opnhitvar1", false);
            raise("closehitvar1");
            toFrameOn("lock", 13);
        });
    }

  private:
    void setLevelFlag(const char* f, bool on) {
        if (Level1* l = lv()) l->setFlag(f, on);
    }
};

// The first chest's copy on the start view: unlocks without an advertisement, opens from the
// flags and offers the bag; its later frames only show the chest.
class FirstChestCopy : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { toFrameOn("lock", 2); });
        at(2, [this] {
            if (Clip* h = child("hand")) h->gotoAndPlay(flagSet("h2") ? 21 : 2);
        });
        at(3, [this] { later(kShortMs, [this] { goTo(4); }); });
        at(4, [this] { pickUp("object3"); });
        for (int f = 5; f <= 7; ++f)
            at(f, [] {});
    }
};

// `lava` on "page3": item 1 cools it and item 2 lies in the crust.
class Lava : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("fire");
            if (!jumpIf(4, flagSet("a13")) && !jumpIf(3, flagSet("a7"))) jumpIf(2, flagSet("h1"));
        });
        at(2, [this] {
            backButton(false);
            later(kShortMs, [this] { goTo(3); });
        });
        at(3, [this] {
            backButton(true);
            raise("a7");
            pickUp("object2");
        });
        at(4, [] {});
    }
};

// `box2`, the second chest on "page4", opened by item 4.
class SecondChest : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("key");
            if (!jumpIf(4, flagSet("w10"))) jumpIf(2, flagSet("h3"));
        });
        at(2, [this] {
            toFrameOn("loc_mc", 3);
            if (flagSet("w2")) backButton(true);
        });
        at(3, [this] {
            raise("w2");
            raise("opnhitvar2");
            if (Level1* l = lv()) l->setFlag("closehitvar2", false);
            pickUp("object6");
            toFrameOn("lid2", 4);
        });
        at(4, [this] {
            raise("w10");
            if (Level1* l = lv()) l->setFlag("opnhitvar2", false);
            raise("closehitvar2");
            toFrameOn("loc_mc", 3);
        });
    }
};

// `box3`, the third chest on "page7", with its two keyholes.
class ThirdChest : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("po1");
            useHotspot("po2");
            if (!jumpIf(5, flagSet("w8"))) jumpIf(2, flagSet("h7") || flagSet("h8"));
        });
        at(2, [this] {
            show("p1key", flagSet("kleft"));
            show("p2key", flagSet("kright"));
            throughTo("p1key");
            throughTo("p2key");
            useHotspot("po1");
            useHotspot("po2");
            jumpIf(3, flagSet("h7") && flagSet("h8"));
        });
        at(3, [this] {
            show("p1key", true);
            show("p2key", true);
            throughTo("p1key");
            throughTo("p2key");
            button("po3", [this] {
                advert();
                goTo(4);
            });
        });
        at(4, [this] {
            raise("opnhitvar3");
            if (Level1* l = lv()) l->setFlag("closehitvar3", false);
            pickUp("object12");
            toFrameOn("po4", 5);
        });
        at(5, [this] {
            raise("w8");
            if (Level1* l = lv()) l->setFlag("opnhitvar3", false);
            raise("closehitvar3");
            toFrameOn("po1", 4);
        });
    }
};

// A copy that only shows another clip's state (the start view's and "page13"'s mirrors):
// taps go through it, and a pick-up it shows hides once that item is taken.
class Mirror : public Scene {
  public:
    Mirror(Stage& s, int frames, int pickUpFrame = 0, const char* item = nullptr)
        : Scene(s), frames_(frames), pickUpFrame_(pickUpFrame), item_(item) {}
    void construct() override {
        for (int f = 1; f <= frames_; ++f)
            at(f, [this, f] {
                letTapsThrough(*this);
                if (f == pickUpFrame_ && item_) hideIf(item_, flagSet(flagOf(item_)));
            });
    }

  private:
    static std::string flagOf(const char* object) {
        return "n" + std::to_string(numberAfter(object, "object"));
    }
    int frames_, pickUpFrame_;
    const char* item_;
};

// `handle`, the wheel on "page11": item 12 fits it, a press turns it in four steps.
class Wheel : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("wheel");
            if (flagSet("h9")) {
                advert();
                goTo(8);
            }
        });
        at(8, [this] { toFrameOn("wheel1", 9); });
        at(9, [this] {
            backButton(false);
            step();
        });
        for (int f = 10; f <= 12; ++f)
            at(f, [this] { step(); });
        at(13, [this] {
            raise("a12");
            if (Level1* l = lv()) l->gotoAndStop("startpage");
        });
    }
};

// `dragon` on "page14", the end clip: item 2 in its eye, eight steps, then the ending.
class Dragon : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("hole");
            jumpIf(2, flagSet("h11"));
        });
        at(2, [this] {
            backButton(false);
            if (Level1* l = lv()) l->disableMenu();
            step();
        });
        for (int f = 3; f <= 9; ++f)
            at(f, [this] { step(); });
        at(10, [this] {
            if (Level1* l = lv()) l->beginEnding();
        });
    }
};

// `skelet` on "skeletonpage": the teeth go in, the stones show in its eyes.
class Skeleton : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { jumpIf(3, flagSet("a10")); });
        at(2, [this] {
            backButton(false);
            if (!jumpIf(3, flagSet("a10"))) later(kSkullMs, [this] { goTo(3); });
        });
        at(3, [this] {
            backButton(true);
            raise("a10");
            pickUp("object7");
            pickUp("object8");
        });
    }
};

// The bag in `panel1`: opens on a press and offers item 4.
class Bag : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { toFrameOn("mbag", 2); });
        at(2, [this] {
            raise("a15");
            pickUp("object4");
        });
    }
};

// `panel2`: its sockets take the stones.
class CrownPanel : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] {
            useHotspot("stone1");
            useHotspot("stone2");
        });
    }
};

// `crown` in `panel2`: opens once both stones are set and offers item 9.
class Crown : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { jumpIf(2, flagSet("h5") && flagSet("h6")); });
        at(2, [this] {
            later(kShortMs, [this] {
                goTo(3);
                raise("a9");
            });
        });
        at(3, [this] { pickUp("object9"); });
    }
};

// The latch of item 9 in `panel3`: opens on a press and offers both keys.
class Latch : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        at(1, [this] { toFrameOn("jkey", 2); });
        at(2, [this] {
            raise("a14");
            pickUp("object10");
            pickUp("object11");
        });
    }
};

// The crown's icon in the inventory: shows the stones set so far. It stays a button.
class CrownIcon : public Clip {
  public:
    using Clip::Clip;
    void construct() override {
        addFrameScript(1, [this] { stop(); });
        addFrameScript(2, [this] {
            stop();
            Level1* l = dynamic_cast<Level1*>(levelFrom(*this));
            if (Clip* s = tryChild("leftstone")) s->visible = l && l->flag("leftvar");
            if (Clip* s = tryChild("rightstone")) s->visible = l && l->flag("rightvar");
        });
        addFrameScript(3, [this] { stop(); });
    }
};

template <class T> void reg(Stage& stage, const char* name) {
    stage.registerType<T>(name);
}

} // namespace

void registerScenes(Stage& stage) {
    reg<Warden>(stage, "ojulojukljk_925");
    reg<WardenCopy>(stage, "ojulojukljkcopy3_1116");
    reg<Jug>(stage, "k_jjjjhj_1165");
    reg<Diamond>(stage, "GGGXGcopy3_1164");
    reg<Slide>(stage, "hjhkjkuiuoiouio_1007");
    reg<FirstChest>(stage, "UJYUJYGUJYUJcopy2_1133");
    reg<FirstChestCopy>(stage, "UJYUJYGUJYUJ_1187");
    stage.registerClass("ghyiyiyuiyuiyiuycopy2_1139",
                        [](Stage& s) { return std::make_shared<Hand>(s, 26, 43); });
    stage.registerClass("ghyiyiyuiyuiyiuy_1193",
                        [](Stage& s) { return std::make_shared<Hand>(s, 22, 39); });
    reg<Lava>(stage, "htyyiyuiyucopy3_1154");
    reg<SecondChest>(stage, "hj_hyhcopy_1158");
    reg<ThirdChest>(stage, "GUASDADAD_1161");
    reg<Wheel>(stage, "qee_961");
    reg<Dragon>(stage, "hjyuiyuiuoiy_1167");
    reg<Skeleton>(stage, "gtryutuyuiycopy3_1184");
    reg<Bag>(stage, "swrefgr_1033");
    reg<CrownPanel>(stage, "fghfdrtgedyt_1043");
    reg<Crown>(stage, "gthrfytcopy_1046");
    reg<Latch>(stage, "juhkiuiyuiuitiytyuicopy4_1039");
    reg<CrownIcon>(stage, "kuhkolju_l_1065");
    reg<CrownIcon>(stage, "inobj6");
    auto mirror = [&](const char* name, int frames, int at = 0, const char* item = nullptr) {
        stage.registerClass(name, [frames, at, item](Stage& s) {
            return std::make_shared<Mirror>(s, frames, at, item);
        });
    };
    mirror("ghjfxjcopy13_973", 4, 3, "object6");
    mirror("GUASDADADcopy3_1179", 5, 4, "object12");
    mirror("ukltiu_949", 5);
    mirror("l1_skeleton_look", 5);
    mirror("l1_lava_look", 2);
    mirror("l1_diamond_look", 2);
}

} // namespace bh::level1
