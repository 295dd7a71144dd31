// The parts of level 5 that its files hand each other: each file adds its share of the one
// LevelConfig (views, items and panels, use rules) or registers its clip classes.
#pragma once

#include "platform/stage.h"
#include "puzzles/maze.h"
#include "runtime/level_config.h"

namespace bh::level5 {

void addViews(LevelConfig& config); // views.cpp: hotspots, arrival scripts, the ending
void addItems(LevelConfig& config); // items.cpp: panels, pick-up effects, panel tidying
void addRules(LevelConfig& config); // rules.cpp: use rules and special removals
void registerScenes(Stage& stage);  // scenes.cpp: the scene clip classes
void registerPuzzles(Stage& stage); // puzzles.cpp: the dials, the cards and the maze
MazeDef mazeDef();                  // puzzles.cpp: the maze's balls, walls and holes

} // namespace bh::level5
