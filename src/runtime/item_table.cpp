// Turns a level's items table into layout classes (see item_table.h for the format).
#include "runtime/item_table.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace bh {

namespace {

using nlohmann::json;

// The reader registered at the end receives the section's text, checks its shape, builds every
// class as a JSON value and hands the dumped text back to the same library through addClass. One
// children list grows along the way: the bar and slots go in first, the icons after the items have
// been walked, and the storage class made from it is added last. A failed check throws, so nothing
// after it is added.
json point(const json& j, const char* key, json otherwise) {
    if (!j.contains(key)) return otherwise;
    // The contains() test has to come first, because operator[] on a const json must not be given
    // a missing key.
    const json& p = j[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is [x, y]");
    return p;
}

void addClass(LayoutLibrary& lib, const std::string& name, const json& def) {
    lib.addFromText(name, def.dump(), "items table");
}

void readTable(const std::string& text, LayoutLibrary& lib) {
    json t = json::parse(text);
    if (!t.is_object() || !t.contains("prefix") || !t["prefix"].is_string())
        throw std::runtime_error("the table needs a \"prefix\"");
    if (!t.contains("list") || !t["list"].is_object())
        throw std::runtime_error("the table needs a \"list\" of items by number");
    std::string prefix = t["prefix"].get<std::string>();
    json slots = t.value("slots", json::object());
    int count = slots.value("count", 30);
    int shown = slots.value("shown", 5);
    if (count < 1 || shown < 0 || shown > count)
        throw std::runtime_error("slots: \"count\" at least 1, \"shown\" 0 to count");
    json first = point(slots, "first", json::array({0, 0}));
    json step = point(slots, "step", json::array({0, 110}));
    json away = point(slots, "away", json::array({0, 1000}));
    json iconsAt = point(t, "iconsAt", json::array({0.45, -428.6}));

    // The explicit json::array keeps this a list holding one object, ready for the push_back calls
    // below.
    json children = json::array({{{"name", "bar"}, {"class", "rt_bar"}, {"x", 0}, {"y", 0}}});
    for (int k = 1; k <= count; ++k) {
        bool inBar = k <= shown;
        // With first [0, -18] and step [0, 110], slot 3 lands at y = -18 + 2 * 110 = 202. Slots
        // past "shown" all share the one "away" point.
        double x = inBar ? first[0].get<double>() + (k - 1) * step[0].get<double>()
                         : away[0].get<double>();
        double y = inBar ? first[1].get<double>() + (k - 1) * step[1].get<double>()
                         : away[1].get<double>();
        children.push_back(
            {{"name", "pos" + std::to_string(k)}, {"class", "rt_slot"}, {"x", x}, {"y", y}});
    }
    int highest = 0;
    for (auto& [key, item] : t["list"].items()) {
        int n = 0;
        // stoi throws on text without a leading number or out of int range, which leaves n at 0,
        // and "12a" stops after two of three characters and is reset to 0. All of these fail the n
        // < 1 test, as do zero and negative keys.
        try {
            std::size_t used = 0;
            n = std::stoi(key, &used);
            if (used != key.size()) n = 0;
        } catch (...) {
        }
        if (n < 1) throw std::runtime_error("item \"" + key + "\" is not a number from 1");
        highest = std::max(highest, n);
        if (!item.is_object() || !item.contains("art") || !item["art"].is_array() ||
            item["art"].empty())
            throw std::runtime_error("item " + key + " needs \"art\": [one or more pictures]");
        for (auto& a : item["art"])
            if (!a.is_string()) throw std::runtime_error("item " + key + ": art is file names");
        const json& art = item["art"];
        // The fallback art[0] is read even when "picture" is given, so the checks for a non-empty
        // list of strings must run before this.
        std::string picture = item.value("picture", art[0].get<std::string>());
        json pictureArt = {{"svg", picture}, {"rect", {-50, -50, 100, 100}}};
        json icon = {{"buttonMode", true},
                     {"artRect", {-42, -42, 84, 84}},
                     {"frames", art.size()},
                     {"art", art}};
        // Parts drawn over the icon that the level shows or hides (a container's contents).
        if (item.contains("children")) {
            if (!item["children"].is_array())
                throw std::runtime_error("item " + key + ": children is a list");
            icon["children"] = item["children"];
        }
        addClass(lib, prefix + "_icon" + key, icon);
        addClass(lib, prefix + "_thing" + key, {{"buttonMode", true}, {"art", pictureArt}});
        addClass(lib, prefix + "_pic_item" + key, {{"art", pictureArt}});
    }
    // Icons in number order, so the later ones are drawn over the earlier ones as before.
    for (int n = 1; n <= highest; ++n) {
        std::string key = std::to_string(n);
        if (!t["list"].contains(key)) continue;
        children.push_back({{"name", "stobj" + key},
                            {"class", prefix + "_icon" + key},
                            {"x", iconsAt[0]},
                            {"y", iconsAt[1]}});
    }
    addClass(lib, prefix + "_storagedevice", {{"children", children}});
}

} // namespace

void readItemTables(LayoutLibrary& library) {
    library.setSectionReader("items", readTable);
}

} // namespace bh
