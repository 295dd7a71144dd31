// The level definition lint (see level_lint.h).
#include "support/level_lint.h"

#include "platform/stage.h"

#include <set>

namespace bh::test {

// Returns one message per problem, and an empty list when nothing was found. The level is moved
// through its views on the way and is left on the last one visited, not the one it started in.
std::vector<std::string> lintLevel(LevelRuntime& lv) {
    std::vector<std::string> out;
    const LevelConfig& c = lv.config();
    const ClassDef* def = lv.def();
    // The label checks below all read this definition, so there is nothing to go on with.
    if (!def) return {"the level has no layout class"};
    auto isLabel = [def](const std::string& l) { return def->labels.count(l) > 0; };

    // Collects the flags that some part of the configuration can set. It has to be complete before
    // the first call of `read`, because a rule may depend on a flag that a later rule, panel or
    // removal sets.
    std::set<std::string> setSomewhere(c.flags.begin(), c.flags.end());
    // Each item has its own flag, numbered from 1: an itemCount of 3 adds th1, th2 and th3.
    for (int id = 1; id <= c.itemCount; ++id)
        setSomewhere.insert("th" + std::to_string(id));
    for (const UseRule& r : c.rules)
        for (const Effect& e : r.effects)
            setSomewhere.insert(e.flags.begin(), e.flags.end());
    for (const PanelDef& p : c.panels) {
        setSomewhere.insert(p.guard);
        setSomewhere.insert(p.openFlag);
    }
    for (const SpecialRemoval& r : c.removals)
        setSomewhere.insert(r.guard);
    // Empty names count as no condition and are skipped. A flag read in several places is reported
    // once for each, with the place named.
    auto read = [&](const std::vector<std::string>& flags, const std::string& where) {
        for (const std::string& f : flags)
            if (!f.empty() && !setSomewhere.count(f))
                out.push_back(where + " reads flag " + f + ", which nothing sets");
    };
    for (std::size_t k = 0; k < c.rules.size(); ++k) {
        // Messages count from 1, so the rule at index 0 is reported as "rule 1".
        std::string where = "rule " + std::to_string(k + 1);
        read(c.rules[k].when.flags(), where);
        if (!c.rules[k].when.view.empty() && !isLabel(c.rules[k].when.view))
            out.push_back(where + " names view " + c.rules[k].when.view + ", not a label");
        for (const Effect& e : c.rules[k].effects) {
            read(e.when.flags(), where);
            // The path is compared with the labels only for View effects; for other kinds it is
            // not checked here.
            if (e.kind == Effect::Kind::View && !isLabel(e.path))
                out.push_back(where + " leads to " + e.path + ", not a label");
        }
    }
    for (const PanelDef& p : c.panels) {
        read(p.empties, "panel " + std::to_string(p.number));
        // Panels and back buttons are looked up before the view loop moves the level, so they must
        // exist in the view the caller left it in.
        Clip* panel = lv.tryChild(p.clipName());
        if (!panel)
            out.push_back("panel " + std::to_string(p.number) + ": no child " + p.clipName());
        else if (!panel->tryChild(p.closeName()))
            out.push_back(p.clipName() + ": no close button " + p.closeName());
    }
    for (const SpecialRemoval& r : c.removals)
        read({r.trigger}, "removal of item " + std::to_string(r.item));
    for (const BackButton& b : c.backButtons)
        if (!lv.tryChild(b.name)) out.push_back("no back button " + b.name);
    for (const auto& [name, table] : c.tables)
        for (std::size_t n = 1; n < table.size(); ++n)
            if (!table[n].empty() && !isLabel(table[n]))
                out.push_back(name + "[" + std::to_string(n) + "] leads to " + table[n] +
                              ", not a label");
    if (!isLabel(c.homeView)) out.push_back("the home view " + c.homeView + " is not a label");

    for (const auto& [label, v] : c.views) {
        // An unknown label is reported and passed over, since the level cannot be sent there to
        // look for its clips.
        if (!isLabel(label)) {
            out.push_back("view " + label + " is not a label of " + def->name);
            continue;
        }
        if (!v.parent.empty() && !isLabel(v.parent))
            out.push_back(label + ": parent " + v.parent + " is not a label");
        // A table is required only when the view has hotspots to use it.
        if (!v.hotspots.empty() && !c.tables.count(v.table))
            out.push_back(label + ": no hotspot table " + v.table);
        // The lookups below search the level as it stands, so it has to show this view first.
        lv.gotoAndStop(label);
        auto exists = [&](const std::string& path, const char* what) {
            if (!lv.tryFind(path)) out.push_back(label + ": no " + what + " " + path);
        };
        // Hotspot numbers become clip names: 4 is looked up as hit4.
        for (int n : v.hotspots)
            exists("hit" + std::to_string(n), "hotspot");
        for (const std::string& p : v.things)
            exists(p, "pick-up");
        for (const ItemPicture& p : v.pictures)
            exists(p.path, "picture");
        for (const std::string& p : v.useHotspots)
            exists(p, "use hotspot");
        // Clip and target are checked separately, so one bad button can give two messages.
        for (const auto& [p, to] : v.buttons) {
            exists(p, "button");
            if (!isLabel(to)) out.push_back(label + ": button " + p + " leads to " + to);
        }
    }
    return out;
}

} // namespace bh::test
