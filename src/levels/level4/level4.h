// The parts of level 4 that its files hand each other: each file adds its share of the one
// LevelConfig (views, items and panels, use rules) or registers its clip classes.
#pragma once

#include "platform/stage.h"
#include "runtime/level_config.h"

namespace bh::level4 {

void addViews(LevelConfig& config); // views.cpp: hotspots, parents, arrival work
void addItems(LevelConfig& config); // items.cpp: item count, panels, pick-up and back rules
void addRules(LevelConfig& config); // rules.cpp: use rules and special removals
void registerScenes(Stage& stage);  // scenes.cpp: the scene clip classes
void registerPuzzles(Stage& stage); // puzzles.cpp: the handles, the nine dials, the switch box

} // namespace bh::level4
