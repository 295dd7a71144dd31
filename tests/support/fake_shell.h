// A small stand-in for the application shell, for tests of levels and puzzles that should not
// depend on the shell's screens: it records what the level asked of it and holds the level.
#pragma once

#include "shell/shell_api.h"

#include <string>
#include <vector>

namespace bh::test {

class FakeShell : public Clip, public ShellApi {
  public:
    explicit FakeShell(Stage& s) : Clip(s) {}

    // Adds the "TestShell" class to the library and registers it; boot it with
    // bootMain(stage, "TestShell") and start a level with startLevel("level3").
    static void install(Stage& stage);
    Clip* startLevel(const std::string& className);

    void startLevelClock(int k) override { calls.push_back("start" + std::to_string(k)); }
    void stopLevelClock(int k) override { calls.push_back("stop" + std::to_string(k)); }
    void scoreFunc(int k) override { calls.push_back("score" + std::to_string(k)); }
    void incFunc() override { calls.push_back("inc"); }
    void interAdFun() override { ++adverts; }
    void showScreen(const std::string& label) override { calls.push_back("screen " + label); }
    Clip* optionsButton() override { return tryChild("options"); }
    Clip* optionsBlocker() override { return tryChild("ophide"); }
    Clip* runningLevel() const override { return level_.get(); }
    int chosenLevel() const override { return lev; }

    int lev = 3;
    int adverts = 0;
    std::vector<std::string> calls;

  private:
    ClipPtr level_;
};

} // namespace bh::test
