// The sixteen views of level 4: where the hall's ten spots lead, what each view wires and the
// arrival work that is the view's own. Scene clips restore themselves from the flags; what is
// left here is the hollow behind the rock taking the carved tablet and the open door leaving
// the hall no other way on.
#include "levels/level4/level4.h"
#include "runtime/level_runtime.h"

namespace bh::level4 {

namespace {

void arriveHall(LevelRuntime& lv) {
    if (!lv.flag("pan2")) return;
    for (int k = 1; k <= 10; ++k)
        if (Clip* h = lv.tryChild("hit" + std::to_string(k))) {
            h->visible = false;
            h->mouseEnabled = false;
        }
}

// The hollow behind the gold plate is left only with the egg. Once the egg is taken the back
// button stays: a view the player cannot otherwise leave never hides it.
void arriveHollow(LevelRuntime& lv) {
    if (!lv.flag("th8")) lv.showPart("back_btn", false);
}

// The handle puzzle is a puzzle, not a scene clip: solved, the view shows it pulled down.
void arriveHandles(LevelRuntime& lv) {
    if (lv.flag("open3")) lv.setFrame("handle", 2);
}

void arriveBehindRock(LevelRuntime& lv) {
    lv.setFlag("open22");
    lv.specialRemoval(2);
}

} // namespace

void addViews(LevelConfig& c) {
    c.tables["bg1array"] = {"",      "zoom1", "zoom2",  "zoom3",  "zoom4", "zoom5",
                            "zoom7", "zoom9", "zoom11", "zoom12", "zoom14"};
    auto& v = c.views;

    ViewDef hall;
    hall.parent = "";
    hall.hotspots = numberRange(1, 10);
    hall.pictures = {{"thing1", 1}};
    hall.arrive = arriveHall;
    v["bg1"] = hall;

    v["zoom1"].things = {"thing1"};
    v["zoom2"].useHotspots = {"place1.hitstobj1"};
    v["zoom3"].arrive = arriveHandles;
    v["zoom4"].useHotspots = {"locker.hitstobj2"};
    v["zoom8"].things = {"thing6"};
    v["zoom8"].arrive = arriveBehindRock;
    v["zoom10"].arrive = arriveHollow;
    v["zoom9"].useHotspots = {"gold.hitstobj3"};
    v["zoom11"].useHotspots = {"place3.hitstobj5"};
    v["zoom15"].useHotspots = {"door.hitstobj6"};
}

} // namespace bh::level4
