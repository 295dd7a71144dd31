// The shared level rig (see level_rig.h).
#include "support/level_rig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bh::test {

// Drives the real game through scripted taps so a level's tests start where a player would, then
// sweeps what is on screen for controls too small to hit. Building a `LevelRig` enters the level,
// and its other methods work on that running stage, so flags, items and the current view carry
// over from one call to the next. The sweeps gather reachable controls by hit test, then measure
// each one's bounds on the stage.
std::string walkthrough(int level) {
    std::ifstream in(std::string(BH_TEST_DIR) + "/scripts/level" + std::to_string(level) +
                     "_walkthrough.bhs");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Empty when the marker is missing, which includes a script file that could not be opened, since
// that reads as empty text.
std::string walkthroughInLevel(int level) {
    std::string all = walkthrough(level);
    auto at = all.find("# --- 1.");
    return at == std::string::npos ? std::string() : all.substr(at);
}

HarnessOptions withStore(StoreValues store) {
    HarnessOptions o;
    o.storeValues = std::move(store);
    return o;
}

void reachableControls(Stage& stage, Clip& c, std::vector<Clip*>& out) {
    // A hidden clip ends the walk here, so its children are not looked at even if they are visible
    // themselves.
    if (!c.visible) return;
    if (c.hasListener(PointerType::Down) || c.hasListener(PointerType::Click)) {
        Clip* hit = stage.hitTest(c.stageBounds().centre());
        // The hit may be a child drawn on top of the control, so its parents are climbed too. A
        // control covered by an unrelated clip is not found this way and is left out.
        for (Clip* h = hit; h; h = h->parent())
            if (h == &c) out.push_back(&c);
    }
    for (auto& ch : c.children())
        reachableControls(stage, *ch, out);
}

int expectFingertipWide(Stage& stage, Clip& root, const std::string& where, double least) {
    std::vector<Clip*> controls;
    reachableControls(stage, root, controls);
    for (Clip* c : controls) {
        Rect b = c->stageBounds();
        // A non-fatal check, so one narrow control does not hide the others, and the count still
        // comes back to show that something was measured.
        EXPECT_GE(std::min(b.w, b.h), least) << c->name() << " in " << where;
    }
    return static_cast<int>(controls.size());
}

void expectNoMisses(Stage& stage) {
    for (auto& m : stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

LevelRig::LevelRig(int n, StoreValues store) : h(withStore(std::move(store))), number(n) {
    enter();
}

LevelRuntime& LevelRig::lv() {
    auto* rt = dynamic_cast<LevelRuntime*>(&level());
    if (!rt) throw std::logic_error("level " + std::to_string(number) + " is not a runtime level");
    return *rt;
}

int LevelRig::adverts() {
    return static_cast<int>(*asWhole(*h.stage.services().query("ads.requests")));
}

void LevelRig::give(int id) {
    lv().setFlag("th" + std::to_string(id));
    lv().storeItem(*lv().itemIcon(id), id);
    lv().closeGaps();
}

void LevelRig::set(std::initializer_list<const char*> flags) {
    for (const char* f : flags)
        level().setFlag(f);
}

void LevelRig::select(int id) {
    int perPage = lv().config().inventory.pageSize;
    // Slots count from 1 and pages from 0: with six to a page, slot 6 gives page 0 and slot 7
    // gives page 1.
    int page = (lv().slotOf(id) - 1) / perPage;
    // At most one of the two loops taps. The count bounds them, so an arrow that does not turn the
    // page cannot hang the test.
    for (int i = 0; i <= lv().config().inventory.lastPage && lv().page() < page; ++i)
        run("tap level." + lv().config().inventory.next);
    for (int i = 0; i <= lv().config().inventory.lastPage && lv().page() > page; ++i)
        run("tap level." + lv().config().inventory.prev);
    run("tap level." + lv().config().inventory.device + "." + lv().config().inventory.iconPrefix +
        std::to_string(id));
}

void LevelRig::show(const std::string& view) {
    level().gotoAndStop(view);
    run("wait 20");
}

int LevelRig::expectEveryControlFingertipWide(const std::vector<std::vector<const char*>>& states,
                                              const std::vector<std::string>& skip) {
    int checked = 0;
    std::vector<std::pair<int, std::string>> views; // in timeline order
    for (const auto& [label, frame] : level().def()->labels)
        if (std::find(skip.begin(), skip.end(), label) == skip.end())
            views.emplace_back(frame, label);
    // Pairs compare by frame first, then by label.
    std::sort(views.begin(), views.end());
    for (const auto& state : states) {
        // Flags are not cleared between states: {a} then {b} sweeps the second round with both
        // set.
        for (const char* f : state)
            level().setFlag(f);
        for (const auto& [frame, view] : views) {
            show(view);
            // Hidden after each move, because a blocker over the view would take the hit test and
            // leave its controls uncounted.
            at("level.stop_mc").visible = false;
            checked += expectFingertipWide(view);
        }
    }
    // The panels' contents over the last view, where an open panel stands.
    for (const PanelDef& p : lv().config().panels) {
        Clip& panel = at("level." + p.clipName());
        panel.visible = true;
        panel.x = lv().config().panelIn.x;
        panel.y = lv().config().panelIn.y;
        for (auto& content : panel.children()) {
            if (content->name() == "frame") continue;
            for (int f = 1; f <= content->totalFrames(); ++f) {
                content->gotoAndStop(f);
                at("level.stop_mc").visible = false;
                // The sweep starts from the whole level, so view controls the panel leaves
                // uncovered are counted again on each frame.
                checked += expectFingertipWide(p.clipName() + " frame " + std::to_string(f));
            }
        }
        panel.visible = false;
    }
    return checked;
}

// Apart from the constructor because a fatal gtest assertion returns from its function, which a
// constructor does not allow.
void LevelRig::enter() {
    ASSERT_TRUE(run("wait 3000\ntap root.play_btn\nexpect label root levelpage"));
    // The strip shows two or three buttons a page: turn it until the level's button is in view.
    std::string button = "root.coml.comlevel.levl" + std::to_string(number);
    for (int turn = 0; turn < 3; ++turn) {
        // Read afresh each turn, after the wait that follows the tap. A centre past the right edge
        // taps `prevlevel`, one left of zero taps `nextlevel`.
        double x = at(button).stageBounds().centre().x;
        if (x >= 0 && x <= Stage::kWidth) break;
        ASSERT_TRUE(run(x > Stage::kWidth ? "tap root.prevlevel\nwait 1000"
                                          : "tap root.nextlevel\nwait 1000"));
    }
    ASSERT_TRUE(run("tap " + button + "\nwait 100\nexpect label root addlevel"));
}

} // namespace bh::test
