// The layout loader turns a broken layout file into one clear message naming the file, the
// class and what is wrong, at start-up; nothing of a rejected class is half-loaded into play.
#include "platform/layout.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace bh::test {
namespace {

std::string rejection(const std::string& text) {
    LayoutLibrary lib;
    try {
        lib.loadText(text, "bad.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(Layout, BrokenFilesAreRejectedWithTheFileAndTheReason) {
    struct Case {
        const char* json;
        const char* message; // the whole message begins with it
    } cases[] = {
        {R"({"classes": )", "bad.json: not valid JSON: "},
        {R"([1, 2])", R"(bad.json: expected {"classes": {...}})"},
        {R"({"classes": []})", R"(bad.json: expected {"classes": {...}})"},
        {R"({"classes": {"A": 5}})", "bad.json: [json.exception"},
        {R"({"classes": {"A": {"frames": 0}}})", "bad.json: A: frames must be at least 1"},
        {R"({"classes": {"A": {"frames": "3"}}})", "bad.json: [json.exception"},
        {R"({"classes": {"A": {"frames": 2, "labels": {"end": 3}}}})",
         R"(bad.json: A: label "end" is off the timeline)"},
        {R"({"classes": {"A": {"labels": {"one": "1"}}}})", "bad.json: [json.exception"},
        {R"({"classes": {"A": {"bounds": [0, 0, 10]}}})",
         "bad.json: A.bounds: a rectangle is [x, y, width, height]"},
        {R"({"classes": {"A": {"bounds": [0, 0, "10", 10]}}})",
         "bad.json: A.bounds: rectangle values must be numbers"},
        {R"({"classes": {"A": {"art": "a.svg"}}})",
         R"(bad.json: A: art without "artRect" or "bounds")"},
        {R"({"classes": {"A": {"art": [{"svg": "a.svg"}]}}})",
         "bad.json: A: art entry without a rect"},
        {R"({"classes": {"A": {"bounds": [0, 0, 1, 1], "art": [7]}}})",
         "bad.json: A: an art entry is a file name, {svg, rect} or null"},
        {R"({"classes": {"A": {"bounds": [0, 0, 1, 1], "art": ["a.svg", "b.svg"]}}})",
         "bad.json: A: more art entries than frames"},
        {R"({"classes": {"A": {"text": {"align": "middle"}}}})",
         "bad.json: A: text align is left, center or right"},
        {R"({"classes": {"A": {"text": {"color": "red"}}}})",
         R"(bad.json: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"text": {"color": "#12345g"}}}})",
         R"(bad.json: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"text": {"color": "#-12345"}}}})",
         R"(bad.json: A.text.color: a colour is "#rrggbb")"},
        {R"({"classes": {"A": {"children": [{"name": "b"}]}}})",
         R"(bad.json: A: a child needs "name" and "class")"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": "all"}]}}})",
         R"(bad.json: A.b: "frames" is N or [first, last])"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": [3, 2]}]}}})",
         "bad.json: A.b: bad frame span"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "frames": 0}]}}})",
         "bad.json: A.b: bad frame span"},
        {R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "x": "left"}]}}})",
         "bad.json: [json.exception"},
    };
    for (auto& c : cases) {
        std::string got = rejection(c.json);
        EXPECT_EQ(got.rfind(c.message, 0), 0u) << c.json << "\n  gave: " << got;
    }
}

TEST(Layout, AGoodFileLoadsAndAClassMayNotBeDefinedTwice) {
    LayoutLibrary lib;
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
        EXPECT_STREQ(e.what(), "two.json: class A is defined twice");
    }
}

TEST(Layout, AFileThatCannotBeReadIsNamed) {
    TempDir dir{"bh-layout"};
    std::string bad = (dir.path() / "b.json").string();
    std::ofstream(bad) << R"({"classes": {"A": {"frames": 0}}})";
    LayoutLibrary lib;
    for (auto [path, message] :
         {std::pair{dir.path().string() + "/missing.json", ": cannot be read"},
          std::pair{bad, ": A: frames must be at least 1"}}) {
        try {
            lib.loadFile(path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + message);
        }
    }
}

} // namespace
} // namespace bh::test
