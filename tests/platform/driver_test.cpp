// The script language: its commands, its expectations and the errors that stop a run.
#include "scene_fixture.h"

#include "platform/driver.h"
#include "platform/headless.h"
#include "platform/script_host.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bh::test {
namespace {

namespace fs = std::filesystem;

// The scene as a game's main timeline: "level" names its nest, and a dump shows the nest's
// class and view as a game would show its running level.
class HostScene : public Clip, public ScriptHost {
  public:
    using Clip::Clip;
    // The name listed here must be one that scriptRoot answers to. FailuresNameTheLine expects it
    // in the message for a path with an unknown start: "a path starts with root or level".
    std::vector<std::string> scriptRoots() const override { return {"level"}; }
    Clip* scriptRoot(std::string_view name) override {
        // Any other name gives null, and so does "level" itself while the scene has no child
        // called nest, so callers must be ready for null in both cases.
        return name == "level" ? tryChild("nest") : nullptr;
    }
    // Every key is written even when there is no nest, with empty values in place of its class,
    // view and flags, so a reader of the dump can count on the keys being there.
    void describe(nlohmann::json& out) const override {
        Clip* nest = tryChild("nest");
        out["level"] = nest ? nest->className() : "";
        out["view"] = nest ? nest->currentLabel() : "";
        out["flags"] = nest ? nest->fields().setFlags() : std::vector<std::string>{};
        out["inventory"] = nlohmann::json::array();
        out["selected"] = 0;
        out["clocks"] = nlohmann::json::object();
        out["scores"] = nlohmann::json::object();
    }
};

// Members are initialised in the order they are declared, after the SceneFixture base. The ads
// need the stage's clock and an owner id from it, and the driver needs the stage itself. The stage
// is handed the addresses of the service members, so a fixture must stay where it was built.
struct DriverFixture : SceneFixture {
    HeadlessSound sound;
    HeadlessBrowser browser;
    HeadlessAds ads{stage.clock(), stage.newOwnerId()};
    HeadlessLifecycle life;
    MemoryStore store;
    Driver driver{stage};
    DriverFixture() : SceneFixture(false) {
        stage.services() = Services{&sound, &store, &browser, &ads, &life};
        // Registered ahead of the first scene() call below, because the scripts' "level" paths
        // rely on the root being a HostScene and not a plain Clip.
        stage.registerType<HostScene>("Scene");
        scene().setName("root");
        Clip* k = scene().child("keeper");
        // This makes a tap visible to a script: each press moves the keeper on one frame, so two
        // taps take it from frame 1 to frame 3.
        k->on(PointerType::Down, "next", [k](const PointerEvent&) { k->nextFrame(); });
        // Scripts read th5 back as true. th6 is left unset on purpose, and asking for it is an
        // error, not false.
        k->fields().setFlag("th5");
        // The scripts' waits are measured against this timer: after "wait 499" the root is still
        // on "one", and one more millisecond brings it to "two".
        stage.clock().setTimeout(scene().ownerId(), 500, [this] { scene().gotoAndStop("two"); });
    }
    // Returns the error text, so an empty string means that the whole script passed. The driver
    // and scene live on between calls, so a second run starts from the state the first one left,
    // while its line numbers start at 1 again.
    std::string run(const std::string& script, std::string* out = nullptr) {
        std::ostringstream o, e;
        driver.runText(script, "s.bhs", o, e);
        if (out) *out = o.str();
        return e.str();
    }
};

TEST(Driver, TapsWaitsAndExpectations) {
    DriverFixture f;
    // The order of the script's lines matters, since each check sees what the lines before it did.
    // An expect line that ends after its path expects an empty value.
    EXPECT_EQ(f.run("# a comment\n"
                    "\n"
                    "expect frame root.keeper 1\n"
                    "tap root.keeper   # on its centre\n"
                    "tap 50 50\n"
                    "expect frame root.keeper 3\n"
                    "expect label root one\n"
                    "expect exists root.from2 false\n"
                    "wait 499\n"
                    "expect label root one\n"
                    "wait 1\n"
                    "expect label root two\n"
                    "expect exists root.from2 true\n"
                    "expect x root.from2 400\n"
                    "expect visible root.from2 true\n"
                    "expect alpha root.from2 1.0000000001\n"
                    "expect field root.keeper.th5 true\n"
                    "expect text root.keeper\n" // an empty text
                    "expect label root.keeper\n"
                    "expect frame level.kadd.ka1 1\n"
                    "expect frame root.nest.@Holder.ka1 1\n"
                    "expect service music stopped\n"
                    "expect service store.flushes 0\n"),
              "");
}

TEST(Driver, FailuresNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 10\nfly away\n", "s.bhs:2: unknown command \"fly\"\n"},
        {"tap root.nothing\n", "s.bhs:1: nothing at \"root.nothing\"\n"},
        {"expect frame root.keeper 2\n", "s.bhs:1: expected frame of root.keeper to be 2, got 1\n"},
        {"expect field root.keeper.th6 true\n", "s.bhs:1: no field \"th6\" on \"root.keeper\"\n"},
        {"expect colour root.keeper red\n", "s.bhs:1: unknown expect kind \"colour\"\n"},
        {"expect service ads.nothing 0\n", "s.bhs:1: unknown service record \"ads.nothing\"\n"},
        {"wait soon\n", "s.bhs:1: wait takes a whole number of milliseconds\n"},
        {"tap elsewhere.keeper\n",
         "s.bhs:1: a path starts with root or level: \"elsewhere.keeper\"\n"},
        {"key home\n", "s.bhs:1: key takes: back or h\n"},
        {"hint now\n", "s.bhs:1: hint takes nothing or: do\n"},
        {"hint do\n", "s.bhs:1: hint do: no level with hints is running\n"},
        {"deactivate now\n", "s.bhs:1: deactivate takes nothing\n"},
    };
    for (auto& c : cases) {
        // A new fixture for each case keeps the keeper on frame 1 and the clock at its start,
        // whatever the case before did.
        DriverFixture f;
        EXPECT_EQ(f.run(c.script), c.error) << c.script;
    }
}

// A lookup the game made of a child that was not there fails the script that expects none,
// naming the first misses; looking for something in a script is no miss.
TEST(Driver, MissesCountTheGamesLookupsOfAbsentChildren) {
    // With seven lookups the message still counts 7 but names only ghost0 to ghost4, then ends in
    // "...".
    struct Case {
        int lookups; // of children that are not there, before the script runs
        const char* script;
        const char* error;
    } cases[] = {
        {0, "expect exists root.ghost false\nexpect misses 0\n", ""},
        {1, "expect misses 1\n", ""},
        {1, "expect misses 0\n",
         "s.bhs:1: expected misses to be 0, got 1: root: no child \"ghost0\" on frame 1\n"},
        {7, "expect misses 0\n",
         "s.bhs:1: expected misses to be 0, got 7: root: no child \"ghost0\" on frame 1; "
         "root: no child \"ghost1\" on frame 1; root: no child \"ghost2\" on frame 1; "
         "root: no child \"ghost3\" on frame 1; root: no child \"ghost4\" on frame 1; ...\n"},
        {0, "expect misses none\n", "s.bhs:1: expect misses takes a whole number\n"},
        {0, "expect misses\n", "s.bhs:1: expect misses takes a count\n"},
    };
    for (auto& c : cases) {
        DriverFixture f;
        // Numbered names make every miss distinct, so the expected text also checks that they are
        // listed in the order they happened.
        for (int k = 0; k < c.lookups; ++k)
            f.scene().child("ghost" + std::to_string(k));
        EXPECT_EQ(f.run(c.script), c.error) << c.script;
    }
}

// A tool outside the game replays a script's taps as points: the point `where` names is the
// one a tap on the path touches.
TEST(Driver, WhereNamesThePointATapOnThePathTouches) {
    DriverFixture f;
    std::string out;
    EXPECT_EQ(f.run("where root.keeper\n", &out), "");
    std::istringstream is(out);
    // The coordinates stay text and go into the tap command exactly as printed, so no rounding
    // here can shift the point.
    std::string word, path, x, y;
    is >> word >> path >> x >> y;
    EXPECT_EQ(word + " " + path, "where root.keeper");
    // Frame 2 shows that the tap landed, and also that the earlier "where" only reported the
    // point: had it pressed the keeper too, this would be frame 3.
    EXPECT_EQ(f.run("tap " + x + " " + y + "\nexpect frame root.keeper 2\n"), "");
    EXPECT_EQ(f.run("where\n"), "s.bhs:1: where takes PATH\n");
    EXPECT_NE(f.run("where root.nothing\n"), "");
}

TEST(Driver, AfterTheGameExitedOnlyExpectAndDumpRun) {
    DriverFixture f;
    f.life.exit();
    std::string out;
    EXPECT_EQ(f.run("expect service exited true\ndump\n", &out), "");
    EXPECT_NE(out.find("\"screen\""), std::string::npos);
    // The exit outlasts the run that first saw it: this is a second script on the same driver, and
    // its wait is still refused.
    EXPECT_EQ(f.run("wait 10\n"), "s.bhs:1: the game has exited; \"wait\" cannot run\n");
}

TEST(Driver, DumpIsOneJsonObjectWithTheGameState) {
    DriverFixture f;
    f.store.set("selectCnt", Value{std::int64_t{4}});
    std::string out;
    EXPECT_EQ(f.run("dump\n", &out), "");
    // Parsing fails on any text after the first value, so this also checks that dump printed a
    // single object.
    auto j = nlohmann::json::parse(out);
    for (const char* k : {"screen", "level", "view", "flags", "inventory", "selected", "clocks",
                          "scores", "services"})
        EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_EQ(j["screen"], "one");
    // The nest's class name, put there by HostScene::describe. "screen" and "services" are not
    // written by it, yet the dump must hold them too.
    EXPECT_EQ(j["level"], "Nest");
    EXPECT_EQ(j["services"]["store.selectCnt"], 4);
    EXPECT_EQ(j["services"]["music"], "stopped");
}

TEST(Literals, NumbersDecimalsAndText) {
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(parseLiteral("40000")));
    EXPECT_TRUE(std::holds_alternative<double>(parseLiteral("12.5")));
    // A literal counts as a number only if all of it reads as a plain one that fits. A number
    // followed by letters, a leading space, hexadecimal, and 1e400, which is beyond the range of a
    // double, all stay text.
    for (const char* s : {"lots", "12abc", "", " 5", "0x10", "1e400", "nan"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parseLiteral(s))) << s;
    EXPECT_EQ(asWhole(parseLiteral("12.5")), std::nullopt);
    // A decimal converts when it has no fraction, so 7.0 gives 7 while 12.5 gives nothing. A bool
    // is not taken as 0 or 1.
    EXPECT_EQ(asWhole(parseLiteral("7.0")), 7);
    EXPECT_EQ(asWhole(Value{true}), std::nullopt);
}

// The program itself, run on the fixture scene. Each test writes into a folder of its own, so
// runs by other users or from other build trees at the same time never share a file.
class Program : public ::testing::Test {
  protected:
    std::string file(const char* name) const { return (dir_ / name).string(); }
    // Ends in a space after --script, so the caller must append the script's path first, then
    // further options and redirections for the shell.
    static std::string command() {
        return std::string(BH_BINARY) + " --headless --assets " + BH_TEST_DIR +
               "/fixtures/scene --script ";
    }
    // Must stay declared before dir_, which is initialised from its path.
    TempDir tmp_{"bh-program"};
    fs::path dir_ = tmp_.path();
};

// Exit status and the FILE:LINE message.
TEST_F(Program, RunsAScriptHeadlessAndReportsFailures) {
    std::string ok = file("ok.bhs"), bad = file("bad.bhs");
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(ok) << "expect label root one\nwait 100\ndump\n";
    std::ofstream(bad) << "wait 100\nexpect label root two\n";
    EXPECT_EQ(std::system((command() + ok + " > " + file("ok.out")).c_str()), 0);
    std::ifstream dumpOut(file("ok.out"));
    std::string line;
    // Only the first line is read, so the dump has to fit on one line.
    std::getline(dumpOut, line);
    EXPECT_EQ(nlohmann::json::parse(line)["screen"], "one");
    int st = std::system((command() + bad + " 2> " + file("bad.err")).c_str());
    EXPECT_NE(st, 0);
    std::ifstream err(file("bad.err"));
    std::getline(err, line);
    EXPECT_EQ(line, bad + ":2: expected label of root to be two, got one");
}

// --store-value gives a whole number, a decimal or, when it reads as neither, text; a script
// then sees the store as an earlier run would have left it.
TEST_F(Program, StoreValuesAreNumbersDecimalsOrText) {
    std::string script = file("store.bhs"), out = file("store.out");
    std::ofstream(script) << "expect service store.gameScore1 40000\ndump\n";
    std::string cmd = command() + script +
                      " --store-value gameScore1=40000 --store-value ratio=12.5"
                      " --store-value note=lots --store-value sound=true > " +
                      out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    auto store = nlohmann::json::parse(line)["services"];
    // The type is checked because JSON comparison treats 40000 and 40000.0 as equal, and a score
    // stored as a decimal would otherwise pass.
    EXPECT_TRUE(store["store.gameScore1"].is_number_integer());
    EXPECT_EQ(store["store.ratio"], 12.5);
    EXPECT_EQ(store["store.note"], "lots");
    EXPECT_EQ(store["store.sound"], "true") << "text, not a flag";
}

} // namespace
} // namespace bh::test
