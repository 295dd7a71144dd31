// The items table of a level's layout: the classes it makes and the tables it refuses.
#include "platform/layout.h"
#include "runtime/item_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace bh {
namespace {

// The reader of item tables has to be set up before the text is loaded, as it makes its classes
// during loading. The "classes" object is empty, so what a test finds comes from the table alone.
// Errors are expected to carry the name "lvl.json".
LayoutLibrary withTable(const std::string& items) {
    LayoutLibrary lib;
    readItemTables(lib);
    lib.loadText(R"({"items": )" + items + R"(, "classes": {}})", "lvl.json");
    return lib;
}

TEST(ItemTable, MakesIconPickUpPictureAndTheInventory) {
    // Item 2 is listed before item 1 and has a picture of its own, while item 1 has none. This
    // lets the checks below tell number order from listing order, and a given picture from the
    // fallback.
    LayoutLibrary lib = withTable(R"({"prefix": "t", "slots": {"count": 7, "shown": 2,
        "first": [0, -18], "step": [0, 110], "away": [5, 1000]},
        "list": {"2": {"art": ["a_1.svg", "a_2.svg"], "picture": "a.svg"},
                 "1": {"art": ["b.svg"]}}})");
    const ClassDef* icon = lib.find("t_icon2");
    ASSERT_TRUE(icon);
    // One frame for each file in "art".
    EXPECT_EQ(icon->frames, 2);
    ASSERT_EQ(icon->art.size(), 2u);
    EXPECT_EQ(icon->art[1].svg, "a_2.svg");
    // The table gives no icon size, so this width is the reader's default.
    EXPECT_EQ(icon->art[0].rect.w, 84);
    EXPECT_TRUE(icon->buttonMode);
    const ClassDef* thing = lib.find("t_thing2");
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->art.at(0).svg, "a.svg");
    EXPECT_TRUE(thing->buttonMode);
    const ClassDef* pic = lib.find("t_pic_item1");
    ASSERT_TRUE(pic);
    // Without a "picture", the item's art is used for it.
    EXPECT_EQ(pic->art.at(0).svg, "b.svg");
    EXPECT_FALSE(pic->buttonMode);

    const ClassDef* sd = lib.find("t_storagedevice");
    ASSERT_TRUE(sd);
    // Index 0 is the bar, 1 to 7 are the slots and 8 to 9 the icons, so slot k sits at index k.
    ASSERT_EQ(sd->children.size(), 1u + 7u + 2u); // bar, seven slots, the icons in number order
    EXPECT_EQ(sd->children[0].name, "bar");
    EXPECT_EQ(sd->children[2].name, "pos2");
    // The second slot is one step below the first: -18 + 110 = 92.
    EXPECT_DOUBLE_EQ(sd->children[2].y, 92);
    // Two slots are shown, so from the third on they start at the "away" position instead of
    // following the step.
    EXPECT_DOUBLE_EQ(sd->children[3].x, 5); // pos3 waits out of view
    EXPECT_DOUBLE_EQ(sd->children[3].y, 1000);
    EXPECT_EQ(sd->children[8].name, "stobj1");
    EXPECT_EQ(sd->children[9].className, "t_icon2");
}

TEST(ItemTable, RefusesABrokenTableNamingTheFile) {
    struct Case {
        // A part of the expected message, enough to tell the causes apart. Item numbers start at
        // 1, so "0" is refused like "x", and an empty "art" is refused like a missing one.
        const char* table;
        const char* says;
    } cases[] = {
        {R"({"list": {}})", "prefix"},
        {R"({"prefix": "t"})", "list"},
        {R"({"prefix": "t", "list": {"x": {"art": ["a.svg"]}}})", "not a number"},
        {R"({"prefix": "t", "list": {"0": {"art": ["a.svg"]}}})", "not a number"},
        {R"({"prefix": "t", "list": {"1": {}}})", "needs \"art\""},
        {R"({"prefix": "t", "list": {"1": {"art": []}}})", "needs \"art\""},
        {R"({"prefix": "t", "list": {"1": {"art": [3]}}})", "file names"},
        {R"({"prefix": "t", "slots": {"count": 2, "shown": 3}, "list": {}})", "shown"},
        {R"({"prefix": "t", "slots": {"first": [1]}, "list": {}})", "[x, y]"},
    };
    for (const Case& c : cases) {
        try {
            withTable(c.table);
            ADD_FAILURE() << c.table << " was accepted";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            // Both parts matter to whoever edits a layout: the file that is broken and what is
            // wrong in it.
            EXPECT_NE(m.find("lvl.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << c.table << ": " << m;
        }
    }
}

TEST(ItemTable, AClassDefinedTwiceIsRefused) {
    LayoutLibrary lib;
    readItemTables(lib);
    // Item 1 with prefix "t" already makes t_icon1, so the same name under "classes" clashes.
    // Loading must throw rather than let one definition quietly replace the other.
    EXPECT_THROW(lib.loadText(R"({"items": {"prefix": "t", "list": {"1": {"art": ["a.svg"]}}},
                                  "classes": {"t_icon1": {}}})",
                              "lvl.json"),
                 std::runtime_error);
}

} // namespace
} // namespace bh
