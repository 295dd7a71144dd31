// Furniture written once: a child entry that places another class's children there.
#include "platform/layout.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bh {
namespace {

TEST(LayoutInclude, PlacesTheIncludedChildrenInOrderAcrossFiles) {
    test::TempDir dir("bh-layout");
    // a.json names a class that b.json, read after it, defines.
    std::ofstream(dir.path() / "a.json") << R"({"classes": {"lvl": {"children": [
        {"name": "first", "class": "x"}, {"include": "top"}, {"name": "last", "class": "x"}]}}})";
    std::ofstream(dir.path() / "b.json") << R"({"classes": {"x": {}, "top": {"children": [
        {"name": "t1", "class": "x", "x": 5}, {"name": "t2", "class": "x"}]}}})";
    LayoutLibrary lib;
    // a.json alone cannot settle its include, since "top" arrives only with b.json, so the include
    // has to wait until both files are read.
    lib.loadFolder(dir.path().string());
    const ClassDef* lvl = lib.find("lvl");
    ASSERT_TRUE(lvl);
    std::vector<std::string> names;
    for (auto& c : lvl->children)
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "t1", "t2", "last"}));
    // The include entry leaves no child of its own: t1 takes its slot, index 1 after first, and
    // brings along the x of 5 written in top.
    EXPECT_DOUBLE_EQ(lvl->children[1].x, 5);
}

TEST(LayoutInclude, RefusesAnUnknownOrNestedIncludeAndExtraKeys) {
    // In turn: a name that no class has, a class whose included class holds an include itself
    // (here one back to lvl), and an include with another key beside it, so an x cannot be used to
    // shift the whole group.
    const char* layouts[] = {
        R"({"classes": {"lvl": {"children": [{"include": "nowhere"}]}}})",
        R"({"classes": {"lvl": {"children": [{"include": "mid"}]},
                        "mid": {"children": [{"include": "lvl"}]}}})",
        R"({"classes": {"lvl": {"children": [{"include": "top", "x": 3}]}, "top": {}}})",
    };
    for (const char* text : layouts) {
        test::TempDir dir("bh-layout");
        std::ofstream(dir.path() / "a.json") << text;
        LayoutLibrary lib;
        EXPECT_THROW(lib.loadFolder(dir.path().string()), std::runtime_error) << text;
    }
}

} // namespace
} // namespace bh
