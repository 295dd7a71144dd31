// The parts of level 3 that its files hand each other: each file adds its share of the one
// LevelConfig (views, items and panels, use rules) or registers its clip classes.
#pragma once

#include "platform/stage.h"
#include "runtime/level_config.h"

namespace bh::level3 {

void addViews(LevelConfig& config); // views.cpp: hotspots, parents, arrival scripts
void addItems(LevelConfig& config); // items.cpp: item count, panels, panel tidying
void addRules(LevelConfig& config); // rules.cpp: use rules and special removals
void registerScenes(Stage& stage);  // scenes.cpp: the scene clip and picture classes
void registerPuzzles(Stage& stage); // puzzles.cpp: the puzzle instances of its views

} // namespace bh::level3
