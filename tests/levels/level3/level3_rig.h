// Level 3 inside the real game, for its tests: entered through the level select as a player
// does, with quick ways to the states a test starts from (items handed over, flags set, a view
// shown) and the walkthrough script that ctest plays, for tests that run parts of it.
#pragma once

#include "runtime/level_runtime.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bh::test::level3 {

using StoreValues = std::vector<std::pair<std::string, std::string>>;

inline std::string walkthrough() {
    std::ifstream in(std::string(BH_TEST_DIR) + "/scripts/level3_walkthrough.bhs");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The walkthrough from its first pick-up on (after the way in through the level select).
inline std::string walkthroughInLevel() {
    std::string all = walkthrough();
    auto at = all.find("# --- 1.");
    return at == std::string::npos ? std::string() : all.substr(at);
}

// Names parameterised cases by their `name` field.
struct ByName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

inline HarnessOptions withStore(StoreValues store) {
    HarnessOptions o;
    o.storeValues = std::move(store);
    return o;
}

class Level3 {
  public:
    explicit Level3(StoreValues store = {}) : h(withStore(std::move(store))) { enter(); }

    Harness h;

    LevelRuntime& lv() { return dynamic_cast<LevelRuntime&>(h.at("level")); }
    bool run(const std::string& script) { return h.run(script); }
    Clip& at(const std::string& path) { return h.at(path); }
    int adverts() { return static_cast<int>(*asWhole(*h.stage.services().query("ads.requests"))); }

    // As if picked up in its view: its flag set and its icon in the first empty slot.
    void give(int id) {
        lv().setFlag("th" + std::to_string(id));
        lv().addstorage(*lv().itemIcon(id), id);
        lv().move_inv();
    }
    void set(std::initializer_list<const char*> flags) {
        for (const char* f : flags)
            lv().setFlag(f);
    }
    // Turns the bar to the item's page with its arrows, as a player must, and taps its icon.
    void select(int id) {
        int page = (lv().slotOf(id) - 1) / 5;
        for (int i = 0; i < 6 && lv().page() < page; ++i)
            run("tap level.next_inv");
        for (int i = 0; i < 6 && lv().page() > page; ++i)
            run("tap level.prev_inv");
        run("tap level.storagedevice.stobj" + std::to_string(id));
    }
    void show(const std::string& view) {
        lv().gotoAndStop(view);
        run("wait 20");
    }
    void expectNoMisses() {
        for (auto& m : h.stage.misses())
            ADD_FAILURE() << "lookup miss: " << m;
    }

  private:
    void enter() {
        ASSERT_TRUE(run("wait 3000\ntap root.play_btn\nexpect label root levelpage"));
        // Level 3's button lies on the strip's second page.
        if (at("root.coml.comlevel").x != -1000) {
            ASSERT_TRUE(run("tap root.nextlevel\nwait 1000"));
        }
        ASSERT_TRUE(run("tap root.coml.comlevel.levl3\nwait 100\nexpect label level bg1"));
    }
};

} // namespace bh::test::level3
