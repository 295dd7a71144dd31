// Small stand-in levels for the shell's tests: each starts its level clock on its first frame
// and offers a "finish" button (score, save, leave as a real completion does) and an "advert"
// button. They cover the whole canvas, as a real level does, so a tap that reaches them proves
// nothing of the shell lies above.
#pragma once

#include "platform/stage.h"
#include "shell/mainclass.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bh::test {

using StoreValues = std::vector<std::pair<std::string, std::string>>; // as --store-value

struct FixtureLog {
    int created = 0; // fixture levels made so far
};

class FixtureLevel : public Clip {
  public:
    FixtureLevel(Stage& s, int k, std::shared_ptr<FixtureLog> log)
        : Clip(s), k_(k), log_(std::move(log)) {}
    void construct() override {
        ++log_->created;
        addFrameScript(1, [this] {
            ShellApi* shell = shellOf(stage());
            shell->startLevelClock(k_);
            child("finish")->on(PointerType::Down, "finish", [this, shell](const PointerEvent&) {
                shell->scoreFunc(k_);
                if (k_ < 5) shell->incFunc();
                shell->showScreen(k_ < 5 ? "levelpage" : "escapepage");
            });
            child("advert")->on(PointerType::Down, "advert",
                                [shell](const PointerEvent&) { shell->interAdFun(); });
        });
    }

  private:
    int k_;
    std::shared_ptr<FixtureLog> log_;
};

inline const char* kFixtureLayout = R"({"classes": {
  "t_shell_level": {"bounds": [0, 0, 1280, 810], "children": [
    {"name": "finish", "class": "t_shell_btn", "x": 100, "y": 300},
    {"name": "advert", "class": "t_shell_btn", "x": 300, "y": 300}]},
  "t_shell_btn": {"bounds": [0, 0, 100, 100]}
}})";

// Replaces level1..level5 with fixture levels (layout and class) on a stage being set up.
inline void installFixtureLevels(Stage& s, std::shared_ptr<FixtureLog> log) {
    s.library().loadText(kFixtureLayout, "shell fixture");
    ClassDef def = *s.library().find("t_shell_level");
    for (int k = 1; k <= 5; ++k) {
        std::string name = "level" + std::to_string(k);
        def.name = name;
        s.library().add(def);
        s.registerClass(name,
                        [k, log](Stage& st) { return std::make_shared<FixtureLevel>(st, k, log); });
    }
}

// From start-up to the menu: the loading screen lasts 100 frames and then one second.
inline constexpr const char* kToMenu = "wait 3000\nexpect label root playPage\n";

// From the level select into level K's play screen, sliding the strip to K's page first as a
// player would (buttons of other pages lie off the canvas).
inline bool chooseLevel(Harness& h, int k) {
    int page = k <= 2 ? 1 : k <= 4 ? 2 : 3;
    for (int i = 0; i < 3; ++i) {
        double x = h.at("root.coml.comlevel").x;
        int at = x == 60 ? 1 : x == -1000 ? 2 : 3;
        if (at == page) break;
        if (!h.run(std::string("tap root.") + (at < page ? "prevlevel" : "nextlevel") +
                   "\nwait 1000\n"))
            return false;
    }
    return h.run("tap root.coml.comlevel.levl" + std::to_string(k) +
                 "\nwait 10\nexpect exists level true\n");
}

inline bool menuToLevel(Harness& h, int k) {
    return h.run("tap root.play_btn\n") && chooseLevel(h, k);
}

// Into level K from the menu or the level select.
inline bool enterLevel(Harness& h, int k) {
    if (h.stage.main()->currentLabel() == "playPage") return menuToLevel(h, k);
    return chooseLevel(h, k);
}

// The real game, headless, with fixture levels; `store` as --store-value would give it.
struct ShellGame {
    std::shared_ptr<FixtureLog> log = std::make_shared<FixtureLog>();
    Harness h;
    // With boot false the test may swap services or classes before calling boot().
    explicit ShellGame(StoreValues store = {}, bool startNow = true)
        : h(options(std::move(store), startNow, log)) {}
    void boot() { bootMain(h.stage, kMainClass); }
    // No shell script may look for a child its screen lacks.
    ~ShellGame() {
        for (auto& m : h.stage.misses())
            ADD_FAILURE() << "lookup miss: " << m;
    }
    Mainclass& shell() { return dynamic_cast<Mainclass&>(*h.stage.main()); }
    bool run(const std::string& script) { return h.run(script); }
    static HarnessOptions options(StoreValues store, bool startNow,
                                  std::shared_ptr<FixtureLog> log) {
        HarnessOptions o;
        o.storeValues = std::move(store);
        o.registerMore = [log](Stage& s) { installFixtureLevels(s, log); };
        o.boot = startNow;
        return o;
    }
    bool startLevel(int k) { return h.run(kToMenu) && menuToLevel(h, k); }
};

} // namespace bh::test
