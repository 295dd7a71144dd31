// Level 1's level object: its fields, the start, every view's common arrival steps, the back
// button, the menu panel and the ending. Everything it schedules belongs to it and dies with it.
#include "levels/level1/level1.h"
#include "levels/level1/register.h"
#include "runtime/bytes.h"
#include "runtime/level_config.h"
#include "runtime/scene_clip.h"
#include "shell/motion.h"

namespace bh::level1 {

namespace {

constexpr int kLevel = 1;             // the shell's clock tId1 and scoreFunc1
constexpr TimeMs kStartMs = 10;       // from the first display to the clock starting
constexpr TimeMs kLevelSelectMs = 10; // from level_btn to the level select

// A label missing from this list gets no frame script from construct, so its view would run none
// of the steps in arrive: no stop, no back entry, no hints wired.
const char* const kViews[] = {"startpage",  "page1",       "page2",  "page3",  "page4",
                              "page5",      "page6",       "page7",  "page8",  "page9",
                              "page10",     "page11",      "page12", "page13", "page14",
                              "puzzlepage", "skeletonpage"};

// The flags scene clips and content test; created unset so a dump lists what is really set.
const char* const kFamilies[][2] = {{"hi", "9"}, {"h", "11"}, {"n", "12"}, {"c", "10"},
                                    {"a", "15"}, {"w", "10"}, {"e", "3"}};
// The bare w is a flag of its own beside w1 to w10: the pick-up hook of item 3 uses it as its
// run-once guard.
const char* const kSingles[] = {"w",
                                "kn",
                                "f",
                                "opnhitvar1",
                                "opnhitvar2",
                                "opnhitvar3",
                                "closehitvar1",
                                "closehitvar2",
                                "closehitvar3",
                                "rightvar",
                                "leftvar",
                                "kleft",
                                "kright"};

} // namespace

// Each family pairs a prefix with its highest number, so {"h", "11"} creates h1 to h11. The
// counters and switches below are bound by address and dumobj through a getter, so a read by name
// gives the member's present value rather than a copy made here.
void Level1::bindFields() {
    for (auto& fam : kFamilies)
        for (int k = 1; k <= std::stoi(fam[1]); ++k)
            setFlag(fam[0] + std::to_string(k), false);
    for (const char* f : kSingles)
        setFlag(f, false);
    fields().bind("gcout", &gcout_);
    fields().bind("pc", &pc_);
    fields().bind("stagefixed", &stagefixed_);
    fields().bind("gamestart", &gamestart_);
    fields().bindGetter("dumobj", [this] { return Value{static_cast<std::int64_t>(dumobj_)}; });
}

// Fields are bound before any frame script is added, because arrive and the scripts it leads to
// read flags by name.
void Level1::construct() {
    bindFields();
    for (const char* v : kViews) {
        std::string label = v;
        addFrameScript(label, [this, label] { arrive(label); });
    }
}

// Shared steps come first and the view's own work in arriveAt last, so that work finds the game
// started and the back entry in place. Every view but startpage pushes its parent, also when
// reached by the back button, so the last entry of backarray_ belongs to the view on show.
void Level1::arrive(const std::string& label) {
    stop();
    if (label == "startpage" && !gamestart_) start();
    if (Clip* b = tryChild("back_btn")) {
        // Once the ending has begun, the button's visibility is left as it is.
        if (!ending_) b->visible = label != "startpage";
        b->on(PointerType::Down, "backfun", [this](const PointerEvent&) { goBack(); });
    }
    if (label == "startpage") wireMenu();
    hints_.wire(*this);
    if (label != "startpage") backarray_.push_back(parentOf(label));
    arriveAt(*this, label);
}

// Runs on the first arrival at startpage only, since gamestart_ is set here and carried in
// snapshots. clockOn_ turns true only when the delay has passed and a shell exists, so
// probePlaying stays false until then.
void Level1::start() {
    later(kStartMs, [](Level1& lv) {
        if (ShellApi* s = lv.shell()) {
            if (Clip* o = s->optionsBlocker()) o->visible = false;
            s->startLevelClock(kLevel);
            lv.clockOn_ = true;
        }
    });
    dumobj_ = 0;
    gamestart_ = true;
    if (Clip* p = tryChild("panel_stop_mc")) p->visible = false;
    if (Clip* n = tryChild("name_mc")) n->visible = false;
    for (int k = 1; k <= kSlots; ++k)
        if (Clip* s = slot(k)) {
            // Despite the name, 0 marks an empty slot: slotItems reads objectId only where free is
            // 1.
            s->fields().set("free", Value{std::int64_t{0}});
            s->fields().set("objectId", Value{std::int64_t{0}});
        }
    for (int n = 1; n <= kItems; ++n) {
        Clip* icon = itemIcon(n);
        if (!icon) continue;
        icon->buttonMode = true;
        icon->on(PointerType::Over, "hover",
                 [this, icon](const PointerEvent&) { hover(*icon, true); });
        icon->on(PointerType::Out, "hover",
                 [this, icon](const PointerEvent&) { hover(*icon, false); });
        icon->on(PointerType::Down, "objtake", [this, n](const PointerEvent&) { objtake(n); });
    }
}

// The entry is copied and removed before the jump, because arriving at a view other than startpage
// pushes that view's own parent, and a later pop could take the new entry instead. With an empty
// list the button still glows but the view stays.
void Level1::goBack() {
    if (Clip* b = tryChild("back_btn")) {
        Glow g;
        g.color = 0xE04A0F;
        b->glow = g;
        b->alpha = 1;
    }
    if (backarray_.empty()) return;
    std::string to = backarray_.back();
    backarray_.pop_back();
    gotoAndStop(to);
}

// --- menu panel ---

void Level1::wireMenu() {
    Clip* m = tryChild("menu_panel");
    if (!m) return;
    // The action is captured by value in the listener, which outlives this call; a button the
    // panel lacks is skipped.
    auto wire = [&](const char* name, PointerType type, std::function<void()> fn) {
        if (Clip* b = m->tryChild(name)) {
            b->buttonMode = true;
            b->on(type, "menu", [fn](const PointerEvent&) { fn(); });
        }
    };
    wire("walk_mc", PointerType::Click, [this] {
        if (ShellApi* s = shell()) s->openWalkthrough(kLevel);
    });
    wire("menu_btn", PointerType::Down, [this] {
        if (ShellApi* s = shell()) {
            s->stopLevelClock(kLevel);
            s->showScreen("playPage");
        }
    });
    // leaving_ is set before the delay, so probePlaying is already false while the level select is
    // pending.
    wire("level_btn", PointerType::Down, [this] {
        if (ShellApi* s = shell()) s->stopLevelClock(kLevel);
        leaving_ = true;
        later(kLevelSelectMs, [](Level1& lv) {
            if (ShellApi* s = lv.shell()) s->showScreen("levelpage");
        });
    });
    // The sound is switched first and its state read afterwards, so the icon shows the new state:
    // frame 2 when off, frame 1 when on.
    wire("mute_btn", PointerType::Down, [this] {
        if (ShellApi* s = shell()) s->switchSound();
        if (Clip* b = child("menu_panel")->tryChild("mute_btn"))
            if (ShellApi* s = shell()) b->gotoAndStop(s->soundOff() ? 2 : 1);
    });
    // The same choice is made on each arrival at the start view, so the icon is right before any
    // press.
    if (Clip* b = m->tryChild("mute_btn"))
        if (ShellApi* s = shell()) b->gotoAndStop(s->soundOff() ? 2 : 1);
}

void Level1::disableMenu() {
    if (Clip* m = tryChild("menu_panel")) {
        m->mouseChildren = false;
        m->alpha = 0.5;
    }
}

// --- the ending ---

void Level1::openfun() {
    // The copy of the first chest on the start view calls this too, with no chest to open.
    if (Clip* box = shown("box1")) box->gotoAndStop(3);
}

// ending_ is set before any other work, so a second call does nothing and completed() is true at
// once. bannerIn stops the clock before scoreFunc is called.
void Level1::endStep() {
    if (ending_) return;
    ending_ = true;
    bannerIn();
    if (ShellApi* s = shell()) {
        s->scoreFunc(kLevel);
        s->incFunc(); // saved while the banner is still moving in
    }
}

// kBanner is static, so the delayed callbacks can still read it after this method returns. The
// stay is timed from the start of the slide in, so it includes that movement; the leave time
// starts counting only when the slide out begins.
void Level1::bannerIn() {
    static const LevelConfig kBanner{}; // the completion banner's places and timing
    if (ShellApi* s = shell()) s->stopLevelClock(kLevel);
    auto slide = [this](Point to) {
        if (Clip* b = tryChild("levelCompleted")) {
            stage().tweens().start(*b, tweenTo(Prop::X, to.x, kBanner.bannerSec));
            stage().tweens().start(*b, tweenTo(Prop::Y, to.y, kBanner.bannerSec));
        }
    };
    slide(kBanner.bannerIn);
    later(kBanner.bannerStayMs, [slide](Level1& lv) {
        slide(kBanner.bannerOut);
        lv.later(kBanner.bannerLeaveMs, [](Level1& l) {
            if (ShellApi* s = l.shell()) s->showScreen("levelpage");
        });
    });
}

// --- helpers ---

void Level1::later(TimeMs ms, std::function<void(Level1&)> fn) {
    // The timer holds a weak pointer, so a pending delay doesn't keep the level alive. The locked
    // pointer keeps it alive until fn returns, even if fn drops the last other reference, and a
    // level that still exists but is discarded is skipped.
    ClipWeak weak = self();
    stage().clock().setTimeout(ownerId(), ms, [weak, fn] {
        ClipPtr hold = weak.lock();
        if (!hold || hold->discarded()) return;
        fn(static_cast<Level1&>(*hold));
    });
}

Clip* Level1::shown(std::string_view path) {
    return tryFind(path);
}

void Level1::advert() {
    if (ShellApi* s = shell()) s->interAdFun();
}

void Level1::wireThing(Clip& thing) {
    thing.buttonMode = true;
    thing.mouseEnabled = true;
    // A clip named tooth3 yields 3 and goes to addfun1; a name without a number after tooth goes
    // to addinv.
    if (Clip::numberAfter(thing.name(), "tooth") > 0)
        thing.on(PointerType::Down, "addfun1", [this](const PointerEvent& e) {
            if (e.currentTarget) addfun1(*e.currentTarget);
        });
    else
        thing.on(PointerType::Down, "addinv", [this](const PointerEvent& e) {
            if (e.currentTarget) addinv(*e.currentTarget);
        });
}

// hitfunction compares the clip's name with targets such as stone1 or po2, so renaming a hotspot
// changes which rules accept it.
void Level1::wireHotspot(Clip& hotspot) {
    hotspot.buttonMode = true;
    hotspot.mouseEnabled = true;
    hotspot.on(PointerType::Down, "hitfunction", [this](const PointerEvent& e) {
        if (e.currentTarget) hitfunction(*e.currentTarget);
    });
}

Clip* Level1::itemIcon(int id) {
    Clip* inv = tryChild("inventory_mc");
    return inv ? inv->tryChild("obj" + std::to_string(id)) : nullptr;
}

// All the teeth share item 5, so it counts as taken once gcout_ is above 0. Other ids read their
// own flag, 7 reading n7, and ids of 0 or below are never taken.
bool Level1::itemTaken(int id) {
    if (id == kTeethItem) return gcout_ > 0;
    return id > 0 && flag("n" + std::to_string(id));
}

void registerLevel1(Stage& stage) {
    stage.registerType<Level1>("level1");
    registerScenes(stage);
    registerPuzzles(stage);
}

// Values are written without names, so restoreMembers must read them in exactly this order. With
// two back entries that is 1 count, 2 strings, 3 integers, 6 switches and 13 gone_ entries, index
// 0 included: 25 values.
std::string Level1::saveMembers() const {
    ByteWriter w;
    w.i64(static_cast<long long>(backarray_.size()));
    for (auto& v : backarray_)
        w.str(v);
    for (long long v : {dumobj_, gcout_, openPanel_})
        w.i64(v);
    for (bool b : {pc_, stagefixed_, gamestart_, ending_, clockOn_, leaving_})
        w.i64(b);
    for (bool b : gone_)
        w.i64(b);
    return w.buf;
}

void Level1::restoreMembers(const std::string& bytes, bool early) {
    ByteReader r{bytes};
    backarray_.clear();
    // The r.ok() test ends the loop when the data runs out, whatever count was read.
    for (long long n = r.i64(); n > 0 && r.ok(); --n)
        backarray_.push_back(r.str());
    for (int* v : {&dumobj_, &gcout_, &openPanel_})
        *v = static_cast<int>(r.i64());
    for (bool* b : {&pc_, &stagefixed_, &gamestart_, &ending_, &clockOn_, &leaving_})
        *b = r.i64() != 0;
    // The elements of a vector of bool are proxies and can't be reached through bool pointers as
    // above, so they are set by index. Their number comes from kItems, not from the data, so
    // changing kItems changes the layout.
    for (std::size_t k = 0; k < gone_.size(); ++k)
        gone_[k] = r.i64() != 0;
    // The open panel's close button is wired when the panel opens: the game put back onto may
    // never have opened it.
    if (!early && openPanel_ > 0) wireClose(openPanel_);
}

} // namespace bh::level1
