// Level 2's scene clips, frame by frame, and their copies in the overviews. Each finds the level
// it belongs to, sets its flags and plays its steps; on every arrival the level sends each one
// straight to the frame its flags call for, so a copy in another view needs no code of its own.
// Copies that only show a state let taps through to the overview's hotspot beneath them.
#include "levels/level2/level2.h"

#include "runtime/scene_clip.h"

#include <initializer_list>

namespace bh::level2 {

namespace {

constexpr TimeMs kFastStepMs = 100; // the fire, the chest and the fire pit
constexpr TimeMs kSlowStepMs = 500; // the cabinet

class Scene : public SceneClip {
  public:
    using SceneClip::SceneClip;

  protected:
    Level2* lv() { return dynamic_cast<Level2*>(level()); }
    // A control that acts on click, as the controls of this level's panels and puzzles do.
    void clickButton(Clip* b, std::function<void()> fn) {
        if (!b) return;
        b->buttonMode = true;
        b->mouseEnabled = true;
        b->on(PointerType::Click, "scene", [fn](const PointerEvent&) { fn(); });
    }
    void hideLevelPart(const std::string& path) {
        if (Level2* l = lv()) l->showPart(path, false);
    }
    void hideIfItemTaken(Clip* c, int item) {
        Level2* l = lv();
        if (c && l && l->itemTaken(item)) c->visible = false;
    }
    void frameIf(const char* path, int frame, const std::string& flag) {
        Clip* c = tryFind(path);
        if (c && flagSet(flag)) c->gotoAndStop(frame);
    }
    void stepAfter(TimeMs ms) {
        int next = currentFrame() + 1;
        later(ms, [this, next] { gotoAndStop(next); });
    }
    // Its parts let taps through to what lies beneath, except the named ones.
    void passTapsExcept(std::initializer_list<const char*> keep) {
        for (auto& c : children()) {
            bool kept = false;
            for (const char* k : keep)
                kept = kept || c->name() == k;
            if (!kept) letTapsThrough(*c);
        }
    }
};

// A copy whose frame follows the flags and that never takes taps; `onFrame` may hide the
// pictures of taken items.
class Mirror : public Scene {
  public:
    Mirror(Stage& s, std::vector<RestoreRule> rules, std::function<void(Mirror&)> each = {})
        : Scene(s), rules_(std::move(rules)), each_(std::move(each)) {}
    void construct() override {
        restoreTo(rules_);
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this] {
                letTapsThrough(*this);
                if (each_) each_(*this);
            });
    }
    void hidePicture(const char* name, int item) { hideIfItemTaken(tryChild(name), item); }

  private:
    std::vector<RestoreRule> rules_;
    std::function<void(Mirror&)> each_;
};

// `fire.bgfir` in "zoom1": the sand smothers it in three quick steps; burnt out, it shows the
// carving behind it.
class Fire : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{6, allOf({"use2"})}});
        addFrameScript(3, [this] { stepAfter(kFastStepMs); });
        addFrameScript(4, [this] { stepAfter(kFastStepMs); });
        addFrameScript(5, [this] {
            later(kFastStepMs, [this] {
                raise("use2");
                gotoAndStop(6);
            });
        });
        addFrameScript(6, [this] {
            hideLevelPart("hitstobj2");
            toViewOn("zoohit1", "ainzoom1");
        });
    }
};

// `pr` in "zoom4": the copper chest; the key opens it on item 6.
class Chest : public Scene {
  public:
    Chest(Stage& s, bool live) : Scene(s), live_(live) {}
    void construct() override {
        restoreTo({{3, allOf({"open2"})}});
        addFrameScript(2, [this] {
            later(kFastStepMs, [this] {
                raise("open2");
                gotoAndStop(3);
            });
        });
        addFrameScript(3, [this] {
            if (Clip* sa = tryChild("sa")) sa->visible = false;
            hideIfItemTaken(tryChild("pg1thing6"), 6);
            if (!live_) return;
            hideLevelPart("hitstobj3");
            toViewOn("zoohit3", "ainzoom4");
        });
        if (!live_) addFrameScript(1, [this] { letTapsThrough(*this); });
    }

  private:
    bool live_;
};

// `sphole` in "zoom5" (and its copy in "bg1"): six shaped holes; filled, it opens on item 13.
class Slab : public Scene {
  public:
    Slab(Stage& s, bool live) : Scene(s), live_(live) {}
    void construct() override {
        restoreTo({{2, allOf(flagRange("use", 3, 8))}});
        if (!live_) addFrameScript(1, [this] { letTapsThrough(*this); });
        addFrameScript(2, [this] {
            if (live_) {
                if (Level2* l = lv()) hitdis1(*l);
                offer("thing13");
            } else {
                hideIfTaken("thing13");
                letTapsThrough(*this);
            }
        });
    }
    void restore(LevelApi& level) override {
        SceneClip::restore(level);
        static const char* holeFlag[] = {"use5", "use3", "use4", "use6", "use8", "use7"};
        for (int k = 1; k <= 6; ++k)
            if (Clip* h = tryChild("spr" + std::to_string(k)))
                h->gotoAndStop(level.levelClip().flag(holeFlag[k - 1]) ? 2 : 1);
    }

  private:
    bool live_;
};

// `kad` in "zoom3" and `bgkad` in "bg2": three rune sockets over a small niche.
class RuneStone : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        addFrameScript(1, [this] { passTapsExcept({"iea"}); });
    }
    void restore(LevelApi& level) override {
        static const char* socketFlag[] = {"use11", "use9", "use10"};
        for (int k = 1; k <= 3; ++k)
            if (Clip* s = tryFind("kadd.ka" + std::to_string(k)))
                s->gotoAndStop(level.levelClip().flag(socketFlag[k - 1]) ? 2 : 1);
    }
};

// `kad.iea`: the niche; open, it holds item 14 (in the close-up and its copy alike).
class Niche : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, allOf({"use9", "use10", "use11"})}});
        addFrameScript(2, [this] { offer("thing14"); });
    }
};

// `firsolu` in "zoom8": the crank slides the grate off in three quick steps.
class FirePit : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{5, allOf({"use12"})}});
        addFrameScript(2, [this] { stepAfter(kFastStepMs); });
        addFrameScript(3, [this] { stepAfter(kFastStepMs); });
        addFrameScript(4, [this] {
            later(kFastStepMs, [this] {
                raise("open4");
                gotoAndStop(5);
            });
        });
        addFrameScript(5, [this] {
            raise("use12");
            hideLevelPart("hitstobj13");
            toViewOn("zoohit4", "cinzoom8");
        });
    }
};

// The skull `headbone` in "zoom6" and `bgheadbone` in "bg3": its eyes from the flags.
class Skull : public Scene {
  public:
    Skull(Stage& s, const char* eye1, const char* eye2) : Scene(s), eye1_(eye1), eye2_(eye2) {}
    void construct() override {
        addFrameScript(1, [this] { passTapsExcept({"mouthopen"}); });
    }
    void restore(LevelApi& level) override {
        if (Clip* e = tryChild(eye1_)) e->gotoAndStop(level.levelClip().flag("use13") ? 2 : 1);
        if (Clip* e = tryChild(eye2_)) e->gotoAndStop(level.levelClip().flag("use14") ? 2 : 1);
    }

  private:
    std::string eye1_, eye2_;
};

// `headbone.mouthopen`: the jaw drops once both eyes are in, on item 18.
class Jaw : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, allOf({"use13", "use14"})}});
        addFrameScript(2, [this] { offer("thing18"); });
    }
};

// The skeleton `human` in "zoom11" (and `bghuman` in "bg2"): six bones; whole, its chest opens
// on item 25.
class Skeleton : public Scene {
  public:
    Skeleton(Stage& s, bool live) : Scene(s), live_(live) {}
    void construct() override {
        restoreTo({{2, allOf(flagRange("use", 15, 20))}});
        if (!live_)
            addFrameScript(1, [this] {
                if (Clip* h = tryChild("hum")) letTapsThrough(*h);
            });
        addFrameScript(2, [this] {
            if (live_) {
                hideLevelPart("hitstobj20");
                hideLevelPart("hitstobj21");
            } else if (Clip* h = tryChild("hum")) {
                letTapsThrough(*h);
            }
            offer("thing25");
        });
    }
    void restore(LevelApi& level) override {
        SceneClip::restore(level);
        for (int k = 1; k <= 6; ++k)
            if (Clip* b = tryFind("hum.b" + std::to_string(k)))
                b->gotoAndStop(level.levelClip().flag("use" + std::to_string(14 + k)) ? 2 : 1);
    }

  private:
    bool live_;
};

// The trunk `thingtrun1` in "zoom13": a click opens it on item 16.
class Trunk : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, allOf({"open3"})}});
        addFrameScript(1, [this] {
            clickButton(this, [this] {
                raise("open3");
                gotoAndStop(2);
            });
        });
        addFrameScript(2, [this] {
            mouseEnabled = false;
            buttonMode = false;
            offer("thing16");
        });
    }
};

// The box `boox1` in "zoom2": open once its shapes are set, on item 4.
class Box : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, allOf({"open1"})}});
        addFrameScript(2, [this] { offer("thing4"); });
    }
};

// `maaa` in "zoom9": the handle turns and the doors swing open in two slow steps, under the
// panel blocker.
class Cabinet : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{4, allOf({"open15"})}});
        addFrameScript(2, [this] {
            panelBlocker(true);
            stepAfter(kSlowStepMs);
        });
        addFrameScript(3, [this] {
            panelBlocker(true);
            later(kSlowStepMs, [this] {
                raise("open15");
                gotoAndStop(4);
            });
        });
        addFrameScript(4, [this] {
            panelBlocker(false);
            if (Clip* c = tryChild("obclose")) c->visible = false;
            hideLevelPart("hitstobj24");
            toViewOn("zoohit6", "zoomert");
            hideIfItemTaken(tryChild("thy1"), 31);
        });
    }

  private:
    void panelBlocker(bool on) {
        Level2* l = lv();
        if (!l) return;
        // An examination panel opened meanwhile keeps its blocker.
        if (!on && l->openPanelNumber() != 0) return;
        if (Clip* b = l->tryChild("panel_stop_mc")) b->visible = on;
    }
};

// The symbol wall `symw.mw` and its copy `bgw.bgsymw`: three symbols, two gem rows; with the
// symbols in, three doors to "fdt", "fdm" and "fdb".
class SymbolWall : public Scene {
  public:
    SymbolWall(Stage& s, bool live, const char* top, const char* bottom)
        : Scene(s), live_(live), top_(top), bottom_(bottom) {}
    void construct() override {
        restoreTo({{4, allOf({"open26"})}, {3, allOf({"use23", "use24", "use25"})}});
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this] {
                for (auto& c : children())
                    if (c->name().rfind("zoohit", 0) != 0) letTapsThrough(*c);
            });
        addFrameScript(3, [this] {
            if (live_)
                if (Level2* l = lv()) hitdis3(*l);
            toViewOn("zoohit9", "fdt");
            toViewOn("zoohit10", "fdm");
            toViewOn("zoohit11", "fdb");
        });
    }
    void restore(LevelApi& level) override {
        SceneClip::restore(level);
        const Clip& lvl = level.levelClip();
        for (int k = 1; k <= 3; ++k)
            if (Clip* s = tryChild("s" + std::to_string(k)))
                s->gotoAndStop(lvl.flag("use" + std::to_string(22 + k)) ? 2 : 1);
        restoreRow(lvl, top_, 1, 26, "pvar6");
        restoreRow(lvl, bottom_, 5, 30, "pvar7");
    }

  private:
    void restoreRow(const Clip& lvl, const std::string& row, int firstGem, int firstUse,
                    const char* done) {
        Clip* r = tryChild(row);
        if (!r) return;
        r->gotoAndStop(lvl.flag(done) ? 2 : 1);
        for (int k = 0; k < 4; ++k)
            if (Clip* d = r->tryChild("d" + std::to_string(firstGem + k)))
                d->gotoAndStop(lvl.flag("use" + std::to_string(firstUse + k)) ? 2 : 1);
    }
    bool live_;
    std::string top_, bottom_;
};

// A gem plate `dimand.da.di` ("fdt") or `dia.da.dii` ("fdb"): its gems from the flags.
class GemRow : public Scene {
  public:
    GemRow(Stage& s, int firstGem, int firstUse, const char* done)
        : Scene(s), firstGem_(firstGem), firstUse_(firstUse), done_(done) {}
    void restore(LevelApi& level) override {
        const Clip& lvl = level.levelClip();
        if (lvl.flag(done_) && currentFrame() != 2) gotoAndStop(2);
        for (int k = 0; k < 4; ++k)
            if (Clip* d = tryChild("d" + std::to_string(firstGem_ + k)))
                d->gotoAndStop(lvl.flag("use" + std::to_string(firstUse_ + k)) ? 2 : 1);
    }

  private:
    int firstGem_, firstUse_;
    std::string done_;
};

// The end clip `finaldo.fgt` in "esca": the way out lights up and the level ends.
class ExitDoor : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        addFrameScript(2, [this] {
            if (LevelApi* l = level()) l->beginEnding();
        });
    }
};

// panel 1's urn `water`: the lid lifts; the sponge drinks the water; item 3 lies beneath.
class Urn : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{5, allOf({"pvar2"})}, {2, allOf({"pvar1"})}});
        addFrameScript(1, [this] {
            clickButton(tryChild("thit"), [this] {
                raise("pvar1");
                gotoAndStop(2);
            });
        });
        addFrameScript(2, [this] { useHotspot("hitstobj1"); });
        addFrameScript(5, [this] { offer("thing3"); });
    }
};

// panel 2's scroll: its ribbon undone, it shows the lock plate's nine dials.
class Scroll : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        addFrameScript(1, [this] {
            clickButton(tryChild("trhit2"), [this] {
                if (Clip* m = tryChild("trhit2thing")) m->gotoAndStop(2);
                raise("pvar3");
            });
        });
    }
    void restore(LevelApi&) override { frameIf("trhit2thing", 2, "pvar3"); }
};

// panel 3 and its casket `ma`: oiled, then unlocked, it holds item 30.
class CasketPanel : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        addFrameScript(1, [this] {
            useHotspot("hitstobj22");
            useHotspot("hitstobj23");
        });
    }
};

class Casket : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{3, allOf({"use21"})}, {2, allOf({"use22"})}});
        addFrameScript(3, [this] {
            if (Level2* l = lv()) hitdis(*l);
            offer("thing30");
        });
    }
};

// panel 4's pouch `bonemap`: a click opens it on the bone case, item 32.
class Pouch : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        restoreTo({{2, allOf({"bonevar"})}});
        addFrameScript(1, [this] { clickButton(this, [this] { gotoAndStop(2); }); });
        addFrameScript(2, [this] {
            mouseEnabled = false;
            buttonMode = false;
            Clip* t = tryFind("boin.thing32");
            if (LevelApi* l = level(); t && l) l->offerPickUp(*t);
            if (Level2* l = lv()) bonecla(*l);
        });
    }
};

// panel 5: a click unfolds the map of the window wall.
class MapPanel : public Scene {
  public:
    using Scene::Scene;
    void construct() override {
        addFrameScript(1, [this] {
            clickButton(tryChild("doormap"), [this] {
                if (Clip* m = tryChild("doormap")) m->gotoAndStop(2);
                raise("pvar5");
            });
        });
    }
    void restore(LevelApi&) override { frameIf("doormap", 2, "pvar5"); }
};

template <class T> void add(Stage& stage, const char* name) {
    stage.registerType<T>(name);
}

void mirror(Stage& stage, const char* name, std::vector<RestoreRule> rules,
            std::function<void(Mirror&)> each = {}) {
    stage.registerClass(
        name, [rules, each](Stage& s) { return std::make_shared<Mirror>(s, rules, each); });
}

} // namespace

void registerScenes(Stage& stage) {
    // The level's pictures and the pick-ups' library objects only show; the classes below
    // that are more than a picture replace this.
    for (const auto& [name, def] : stage.library().classes())
        if (name.rfind("l2_pic_", 0) == 0 || name.rfind("storelib", 0) == 0)
            add<Picture>(stage, name.c_str());
    add<Fire>(stage, "BN_NM_NM_715");
    mirror(stage, "l2_pic_fire", {{6, allOf({"use2"})}});
    stage.registerClass("vvbvbccopy_731",
                        [](Stage& s) { return std::make_shared<Chest>(s, true); });
    stage.registerClass("vvbvbccopy3_114",
                        [](Stage& s) { return std::make_shared<Chest>(s, false); });
    stage.registerClass("vxcnvcxvxcv_734",
                        [](Stage& s) { return std::make_shared<Slab>(s, true); });
    stage.registerClass("l2_pic_slab", [](Stage& s) { return std::make_shared<Slab>(s, false); });
    add<RuneStone>(stage, "l2_kad");
    add<RuneStone>(stage, "l2_kad_far");
    add<Niche>(stage, "cxvncvx_727");
    add<FirePit>(stage, "gfjbhn__754");
    mirror(stage, "l2_pic_holeshape", {{2, allOf({"open5"})}},
           [](Mirror& m) { m.hidePicture("thing17", 17); });
    mirror(stage, "l2_pic_fireslo", {{6, allOf({"open5"})}, {5, allOf({"open4"})}},
           [](Mirror& m) { m.hidePicture("thing17", 17); });
    stage.registerClass("l2_headbone",
                        [](Stage& s) { return std::make_shared<Skull>(s, "headi1", "headi2"); });
    stage.registerClass("l2_pic_head",
                        [](Stage& s) { return std::make_shared<Skull>(s, "bg1i", "bg2i"); });
    add<Jaw>(stage, "jhuk_782");
    add<Jaw>(stage, "l2_jaw_far");
    stage.registerClass("l2_headbone_far",
                        [](Stage& s) { return std::make_shared<Skull>(s, "headi1", "headi2"); });
    stage.registerClass("nxcvmncxvxcv_777",
                        [](Stage& s) { return std::make_shared<Skeleton>(s, true); });
    stage.registerClass("gjgyhikuh_541",
                        [](Stage& s) { return std::make_shared<Skeleton>(s, false); });
    add<Trunk>(stage, "vcxvnxcvcxv_125");
    mirror(stage, "l2_pic_trunk", {{2, allOf({"open3"})}});
    add<Box>(stage, "ghjfxjcopy9_721");
    mirror(stage, "l2_pic_box", {{2, allOf({"open1"})}},
           [](Mirror& m) { m.hidePicture("bgthing4", 4); });
    mirror(stage, "l2_pic_boxfar", {{2, allOf({"open1"})}},
           [](Mirror& m) { m.hidePicture("bg1thingr", 4); });
    add<Cabinet>(stage, "regtrhytj_775");
    auto openCabinet = [](Mirror& m) {
        if (m.currentFrame() == 4)
            if (Clip* c = m.tryChild("obclose")) c->visible = false;
        m.hidePicture("thy1", 31);
        m.hidePicture("bgdthy1", 31);
    };
    mirror(stage, "fdbhfgjmnh__511", {{4, allOf({"open15"})}}, openCabinet);
    mirror(stage, "l2_pic_cabinet", {{4, allOf({"open15"})}}, openCabinet);
    stage.registerClass("mbnmbnmb_804", [](Stage& s) {
        return std::make_shared<SymbolWall>(s, true, "tryytop", "tryybt");
    });
    stage.registerClass("l_l__lk_39", [](Stage& s) {
        return std::make_shared<SymbolWall>(s, false, "bgtryytop", "bgtryybt");
    });
    stage.registerClass("l2_row_top_live",
                        [](Stage& s) { return std::make_shared<GemRow>(s, 1, 26, "pvar6"); });
    stage.registerClass("l2_row_bottom_live",
                        [](Stage& s) { return std::make_shared<GemRow>(s, 5, 30, "pvar7"); });
    add<ExitDoor>(stage, "mbnmbnmbcopy3_855");
    add<Urn>(stage, "vncxmvnxvxccopy6_190");
    add<Scroll>(stage, "hfg_202");
    add<CasketPanel>(stage, "fvhchndcopy9_207");
    add<Casket>(stage, "dgfhfgjk_211");
    add<Pouch>(stage, "yjhulkicopy_224");
    add<MapPanel>(stage, "fvhchndcopy10_232");
}

} // namespace bh::level2
