// Level 1's use handler `hitfunction` and its ten rules, in table order. A rule is entered by
// its item's selection flag (and, for most, the view shown); entered, it either is accepted and
// does its work, or it fails and the selection ends. No rule entered: the item stays selected.
#include "levels/level1/level1.h"

#include <functional>

namespace bh::level1 {

namespace {

struct Rule {
    const char* hi;   // selection flag of its item
    int item;         // the item it uses
    const char* view; // "" = any view
    // Whether it is accepted for this target; sets nothing.
    std::function<bool(Level1&, const std::string& target)> accepts;
    // The work once accepted, after the done flag and before the item is used up.
    std::function<void(Level1&, const std::string& target)> effect;
    const char* done; // the rule's done flag
    bool consumes = true;
    bool advert = false;
};

bool noPanel(Level1& lv, const std::string&) {
    return !lv.panelOpen();
}

void toFrame(Level1& lv, const char* path, int frame) {
    if (Clip* c = lv.shown(path)) c->gotoAndStop(frame);
}

// Rules 5 and 6: a stone into a free socket of the crown, in its panel.
Rule stone(const char* hi, int item, const char* done) {
    Rule r{hi, item, "", nullptr, nullptr, done};
    r.accepts = [done](Level1& lv, const std::string& t) {
        if (!lv.panelOpen() || lv.flag(done)) return false;
        return (t == "stone1" && !lv.flag("rightvar")) || (t == "stone2" && !lv.flag("leftvar"));
    };
    r.effect = [](Level1& lv, const std::string& t) {
        lv.setFlag(t == "stone1" ? "rightvar" : "leftvar");
        if (Clip* s = lv.shown("panel2.crown." + t)) s->visible = true;
    };
    return r;
}

// Rules 7 and 8: a key into a free keyhole of the third chest.
Rule key(const char* hi, int item, const char* done) {
    Rule r{hi, item, "", nullptr, nullptr, done};
    r.accepts = [done](Level1& lv, const std::string& t) {
        if (lv.panelOpen() || lv.currentLabel() != "page7" || lv.flag(done)) return false;
        return (t == "po1" && !lv.flag("kleft")) || (t == "po2" && !lv.flag("kright"));
    };
    r.effect = [](Level1& lv, const std::string& t) {
        lv.setFlag(t == "po1" ? "kleft" : "kright");
    };
    return r;
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = [] {
        std::vector<Rule> t;
        t.push_back({"hi1", 1, "page3", noPanel,
                     [](Level1& lv, const std::string&) { toFrame(lv, "lava", 2); }, "h1", true,
                     true});
        Rule hand{"hi2",
                  2,
                  "page2",
                  noPanel,
                  [](Level1& lv, const std::string&) {
                      if (Clip* h = lv.shown("box1.hand")) h->gotoAndPlay(21);
                  },
                  "h2",
                  false,
                  true};
        t.push_back(hand);
        t.push_back({"hi3", 4, "page4", noPanel,
                     [](Level1& lv, const std::string&) { toFrame(lv, "box2", 2); }, "h3"});
        t.push_back({"hi4", 5, "skeletonpage", noPanel,
                     [](Level1& lv, const std::string&) { toFrame(lv, "skelet", 2); }, "h4"});
        t.push_back(stone("hi5", 7, "h5"));
        t.push_back(stone("hi6", 8, "h6"));
        t.push_back(key("hi7", 10, "h7"));
        t.push_back(key("hi8", 11, "h8"));
        t.push_back({"hi9", 12, "page11", noPanel,
                     [](Level1& lv, const std::string&) { toFrame(lv, "handle", 8); }, "h9"});
        t.push_back({"hi2", 2, "page14", noPanel,
                     [](Level1& lv, const std::string&) { toFrame(lv, "dragon", 2); }, "h11", true,
                     true});
        return t;
    }();
    return table;
}

} // namespace

void Level1::hitfunction(Clip& hotspot) {
    if (!dumobj_) return;
    stagefixed_ = false;
    const std::string target = hotspot.name();
    for (const Rule& r : rules()) {
        if (!flag(r.hi) || dumobj_ != r.item) continue;
        if (*r.view && currentLabel() != r.view) continue;
        if (!r.accepts(*this, target)) {
            fixed(false);
            return;
        }
        setFlag(r.done);
        stagefixed_ = true;
        if (r.consumes) {
            consume(r.item);
        } else if (Clip* icon = itemIcon(r.item)) {
            icon->visible = false; // it comes back when the chest's hand lets go of it
        }
        r.effect(*this, target);
        bool advertNow = r.advert;
        if (r.item == 7 || r.item == 8) {
            if (flag("h5") && flag("h6")) {
                toFrame(*this, "panel2.crown", 2);
                advertNow = true;
            }
            if (Clip* icon = itemIcon(6)) icon->gotoAndStop(2);
        }
        if (r.item == 10 || r.item == 11) {
            if (Clip* box = shown("box3")) {
                box->gotoAndStop(flag("h7") && flag("h8") ? 3 : 2);
            }
        }
        if (advertNow) advert();
        fixed(true);
        return;
    }
}

} // namespace bh::level1
