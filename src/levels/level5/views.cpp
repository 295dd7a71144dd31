// The views of level 5 in play: where the hall's eleven hotspots lead and what each arrival
// restores from the flags. Where a clip has several states, the first that holds decides its
// frame, so a restored view goes straight to it and never replays the steps in between.
#include "levels/level5/level5.h"
#include "runtime/level_runtime.h"

#include <initializer_list>
#include <utility>

namespace bh::level5 {

namespace {

constexpr TimeMs kEndDelayMs = 400; // arrival outside -> the completion sequence

using State = std::pair<int, const char*>; // the frame, and the flag that calls for it

void restore(LevelRuntime& lv, std::string_view clip, std::initializer_list<State> states) {
    for (const State& s : states)
        if (lv.flag(s.second)) {
            lv.setFrame(clip, s.first);
            return;
        }
}

bool boxesFull(const LevelRuntime& lv) {
    return lv.allSet(flagRange("dr", 1, 4));
}

void restoreWoodBox(LevelRuntime& lv, std::string_view clip) {
    restore(lv, clip, {{4, "open2"}, {2, "open1"}});
}
void restoreSoil(LevelRuntime& lv) {
    restore(lv, "soil", {{8, "open4"}, {2, "open3"}});
}
void restoreStone(LevelRuntime& lv) {
    restore(lv, "stone", {{3, "ph11"}, {2, "use5"}});
}
void restorePlace1(LevelRuntime& lv) {
    restore(lv, "place1", {{3, "use6"}});
}
void restorePlace2(LevelRuntime& lv) {
    restore(lv, "place2", {{15, "open12"}, {14, "open11"}, {2, "use7"}});
}
// The gate and the chest before it: the chest opens once its four locks hold a gem, the gate
// has taken one rune per lit socket.
void restoreGate(LevelRuntime& lv) {
    if (boxesFull(lv)) lv.setFrame("place5.box", 2);
    restore(lv, "place5", {{21, "use16"}, {16, "use15"}, {11, "use14"}, {6, "use13"}});
}

void arriveHall(LevelRuntime& lv) {
    restoreWoodBox(lv, "woodBox3");
    restoreSoil(lv);
    restorePlace1(lv);
    restore(lv, "locker", {{4, "use3"}});
    restoreStone(lv);
    restorePlace2(lv);
    restore(lv, "arrow1", {{2, "open7"}});
    restore(lv, "circle", {{2, "open22"}});
    restore(lv, "rock", {{6, "open21"}});
    restoreGate(lv);
    // The gate stands open: its doorway is the one way on.
    if (lv.flag("use16"))
        for (int k = 1; k <= 11; ++k) {
            std::string hit = "hit" + std::to_string(k);
            if (Clip* h = lv.shownPart(hit)) {
                h->off(PointerType::Down, "hitfun");
                h->visible = false;
            }
        }
}

ViewDef uses(std::string hotspot, std::function<void(LevelRuntime&)> arrive) {
    ViewDef v;
    v.useHotspots = {std::move(hotspot)};
    v.arrive = std::move(arrive);
    return v;
}

ViewDef arriving(std::function<void(LevelRuntime&)> arrive) {
    ViewDef v;
    v.arrive = std::move(arrive);
    return v;
}

} // namespace

void addViews(LevelConfig& c) {
    c.bg1array = {"",       "zoom18", "zoom1",  "zoom2",  "zoom3",  "zoom5",
                  "zoom6",  "zoom9",  "zoom11", "zoom13", "zoom15", "zoom19"};
    auto& v = c.views;

    ViewDef hall;
    hall.parent = "";
    hall.hotspots = numberRange(1, 11);
    hall.pictures = {"thing1"};
    hall.arrive = arriveHall;
    v["bg1"] = hall;

    v["zoom1"] = uses("woodBox.hitstobj1", [](LevelRuntime& lv) { restoreWoodBox(lv, "woodBox"); });
    v["zoom2"] = uses("soil.hitstobj2", restoreSoil);
    v["zoom3"] = arriving([](LevelRuntime& lv) { restore(lv, "arrow1", {{2, "open7"}}); });
    v["zoom5"] = uses("locker.hitstobj3",
                      [](LevelRuntime& lv) { restore(lv, "locker", {{4, "use3"}}); });
    v["zoom6"] = uses("stone.hitstobj5", restoreStone);
    v["zoom9"] = uses("place1.hitstobj6", restorePlace1);
    v["zoom11"] = uses("place2.hitstobj7", restorePlace2);
    v["zoom13"] = arriving([](LevelRuntime& lv) { restore(lv, "circle", {{2, "open22"}}); });
    v["zoom15"] = uses("rock.hitstobj8", [](LevelRuntime& lv) { restore(lv, "rock", {{7, "open21"}}); });

    ViewDef passage; // behind the moved rock
    passage.things = {"thing14"};
    v["zoom16"] = passage;

    ViewDef locks; // the four locks of the chest before the gate
    locks.useHotspots = {"boxes.hitstobj9", "boxes.hitstobj10", "boxes.hitstobj11",
                         "boxes.hitstobj12"};
    locks.arrive = [](LevelRuntime& lv) {
        for (int k = 1; k <= 4; ++k)
            if (lv.flag("dr" + std::to_string(k))) lv.setFrame("boxes.b" + std::to_string(k), 2);
    };
    v["zoom17"] = locks;

    ViewDef niche;
    niche.things = {"thing1"};
    v["zoom18"] = niche;

    v["zoom19"] = uses("place5.hitstobj13", [](LevelRuntime& lv) {
        restoreGate(lv);
        restorePlace1(lv);
        restorePlace2(lv);
        restoreStone(lv);
    });

    // Outside: the level ends 400 ms after the player steps through the gate.
    v["zoom21"] = arriving([](LevelRuntime& lv) {
        lv.showPart("back_btn", false);
        if (ShellApi* s = lv.shell())
            if (Clip* o = s->optionsButton()) o->visible = false;
        restorePlace2(lv);
        lv.later(kEndDelayMs, [](LevelRuntime& l) { l.endStep(); });
    });
}

} // namespace bh::level5
