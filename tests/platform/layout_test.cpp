// The layout loader refuses layouts that could never be built: a class that places itself,
// directly or through other classes, even across files. Placing one class many times is fine.
#include "platform/layout.h"
#include "platform/stage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bh {
namespace {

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
    EXPECT_THROW(stage.library().loadText(R"({"classes": {"b": {},
                     "a": {"children": [{"name": "x", "class": "a"}]}}})",
                                          "f2"),
                 std::runtime_error);
    EXPECT_EQ(stage.library().find("a"), nullptr);
    EXPECT_EQ(stage.library().find("b"), nullptr);
    EXPECT_NE(stage.create("kept"), nullptr);
    EXPECT_EQ(stage.create("a"), nullptr);
}

} // namespace
} // namespace bh
