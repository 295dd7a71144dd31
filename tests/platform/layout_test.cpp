// The layout loader turns a broken layout file into one clear message naming the file, the
// class and what is wrong, at start-up: bad values, missing parts, and layouts that could never
// be built (a class that places itself, directly or through other classes, even across files).
// Placing one class many times is fine.
#include "platform/layout.h"
#include "platform/stage.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bh {
namespace {

using test::TempDir;

// Loads the texts in order into one library under the names f1, f2 and so on, and gives the
// message of the first one refused, or an empty string when all are accepted. Texts after a
// refused one are not loaded. Only std::runtime_error is caught, so an exception of another kind
// fails the calling test.
std::string errorOf(const std::vector<std::string>& files) {
    LayoutLibrary lib;
    try {
        for (std::size_t i = 0; i < files.size(); ++i)
            lib.loadText(files[i], "f" + std::to_string(i + 1));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The expected text spells out the whole loop, beginning and ending with the same class, so
// changing the order in which classes are walked can change it. In the two-file row f1 loads
// without complaint, as b is still unknown there; the loop is reported against f2, yet its path
// starts at a, from f1.
TEST(Layout, AClassThatPlacesItselfIsRefusedByName) {
    struct Case {
        std::vector<std::string> files;
        std::string error;
    };
    const Case cases[] = {
        {{R"({"classes": {"a": {"children": [{"name": "x", "class": "a"}]}}})"},
         "f1: classes place themselves without end: a > a"},
        {{R"({"classes": {"a": {"children": [{"name": "x", "class": "b"}]},
                          "b": {"children": [{"name": "y", "class": "c"}]},
                          "c": {"children": [{"name": "z", "class": "a"}]}}})"},
         "f1: classes place themselves without end: a > b > c > a"},
        // The loop closes only with the second file.
        {{R"({"classes": {"a": {"children": [{"name": "x", "class": "b"}]}}})",
          R"({"classes": {"b": {"children": [{"name": "y", "class": "a"}]}}})"},
         "f2: classes place themselves without end: a > b > a"},
        // One class placed many times, and classes known only by their behaviour, are fine.
        {{R"({"classes": {"a": {"children": [{"name": "x", "class": "b"},
                                             {"name": "y", "class": "b"},
                                             {"name": "z", "class": "coded"}]},
                          "b": {"frames": 2}}})"},
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.files), c.error) << c.files.front();
}

// Found by the layout fuzzer: building such a class overflowed the stack. A refused file
// leaves none of its classes behind, so nothing can build one later either.
TEST(Layout, ARefusedFileLeavesNoneOfItsClassesBehind) {
    Stage stage;
    stage.library().loadText(R"({"classes": {"kept": {}}})", "f1");
    // b is sound and stands beside the faulty a, which tells refusing the whole file from dropping
    // only the class at fault.
    EXPECT_THROW(stage.library().loadText(R"({"classes": {"b": {},
                     "a": {"children": [{"name": "x", "class": "a"}]}}})",
                                          "f2"),
                 std::runtime_error);
    EXPECT_EQ(stage.library().find("a"), nullptr);
    EXPECT_EQ(stage.library().find("b"), nullptr);
    // The refusal takes back only f2's classes: kept, from the earlier load, can still be built,
    // while creating the refused a gives null instead of recursing.
    EXPECT_NE(stage.create("kept"), nullptr);
    EXPECT_EQ(stage.create("a"), nullptr);
}

// Rows whose message stops at "[json.exception" are those where the JSON library itself complains,
// as for a string where a number belongs. Its exceptions do not derive from std::runtime_error, so
// these rows pass only if the loader turns them into one with the file name in front.
TEST(Layout, BrokenFilesAreRejectedWithTheFileAndTheReason) {
    struct Case {
        const char* json;
        const char* message; // the whole message begins with it
    } cases[] = {
        {R"({"classes": )", "f1: not valid JSON: "},
        {R"([1, 2])", R"(f1: expected {"classes": {...}})"},
        {R"({"classes": []})", R"(f1: expected {"classes": {...}})"},
        {R"({"classes": {"A": 5}})", "f1: [json.exception"},
        {R"({"classes": {"A": {"frames": 0}}})", "f1: A: frames must be at least 1"},
        {R"({"classes": {"A": {"frames": "3"}}})", "f1: [json.exception"},
        {R"({"classes": {"A": {"frames": 2, "labels": {"end": 3}}}})",
         R"(f1: A: label "end" is off the timeline)"},
        {R"({"classes": {"A": {"labels": {"one": "1"}}}})", "f1: [json.exception"},
        {R"({"classes": {"A": {"bounds": [0, 0, 10]}}})",
         "f1: A.bounds: a rectangle is [x, y, width, height]"},
        {R"({"classes": {"A": {"bounds": [0, 0, "10", 10]}}})",
         "f1: A.bounds: rectangle values must be numbers"},
        {R"({"classes": {"A": {"art": "a.svg"}}})", R"(f1: A: art without "artRect" or "bounds")"},
        {R"({"classes": {"A": {"art": [{"svg": "a.svg"}]}}})", "f1: A: art entry without a rect"},
        {R"({"classes": {"A": {"bounds": [0, 0, 1, 1], "art": [7]}}})",
         "f1: A: an art entry is a file name, {svg, rect} or null"},
        {R"({"classes": {"A": {"bounds": [0, 0, 1, 1], "art": ["a.svg", "b.svg"]}}})",
         "f1: A: more art entries than frames"},
        {R"({"classes": {"A": {"text": {"align": "middle"}}}})",
         "f1: A: text align is left, center or right"},
        {R"({"classes": {"A": {"text": {"color": "red"}}}})",
         R"(f1: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"text": {"color": "#12345g"}}}})",
         R"(f1: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"text": {"color": "#-12345"}}}})",
         R"(f1: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"children": [{"name": "b"}]}}})",
         R"(f1: A: a child needs "name" and "class")"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": "all"}]}}})",
         R"(f1: A.b: "frames" is N or [first, last])"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": [3, 2]}]}}})",
         "f1: A.b: bad frame span"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": 0}]}}})",
         "f1: A.b: bad frame span"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "x": "left"}]}}})",
         "f1: [json.exception"},
    };
    for (auto& c : cases) {
        std::string got = errorOf({c.json});
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and the JSON library's own wording after it may vary. An accepted layout
        // gives an empty string, which holds no prefix, and the row fails.
        EXPECT_EQ(got.rfind(c.message, 0), 0u)
            << c.json << "\n  gave: " << (got.empty() ? "(accepted)" : got);
    }
}

TEST(Layout, AGoodFileLoadsAndAClassMayNotBeDefinedTwice) {
    LayoutLibrary lib;
    // The label sits on frame 2 of 2, the last one allowed; frame 3 of 2 is refused in the table
    // above. The colour mixes upper and lower case digits to show that both are read.
    lib.loadText(R"({"classes": {"A": {"frames": 2, "labels": {"end": 2},
                                      "text": {"color": "#a0B1c2"}}}})",
                 "one.json");
    ASSERT_NE(lib.find("A"), nullptr);
    EXPECT_EQ(lib.find("A")->labels.at("end"), 2);
    EXPECT_EQ(lib.find("A")->text->color, 0xA0B1C2u);
    try {
        lib.loadText(R"({"classes": {"A": {}}})", "two.json");
        FAIL() << "a second A was accepted";
    } catch (const std::runtime_error& e) {
        // The message names the file that came second, not the one holding the first A.
        EXPECT_STREQ(e.what(), "two.json: class A is defined twice");
    }
}

TEST(Layout, AFileThatCannotBeReadIsNamed) {
    TempDir dir{"bh-layout"};
    std::string bad = (dir.path() / "b.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it.
    std::ofstream(bad) << R"({"classes": {"A": {"frames": 0}}})";
    LayoutLibrary lib;
    for (auto [path, message] :
         {std::pair{dir.path().string() + "/missing.json", ": cannot be read"},
          std::pair{bad, ": A: frames must be at least 1"}}) {
        try {
            lib.loadFile(path);
            // ADD_FAILURE records the failure and carries on, so the other path is still tried;
            // FAIL would leave the test.
            ADD_FAILURE() << path << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + message);
        }
    }
}

} // namespace
} // namespace bh
