// How a level registers a puzzle instance: a class name its layout places, made by one of the
// puzzle mechanisms with the level's definition (combination, flags, result).
#pragma once

#include "platform/stage.h"

#include <memory>
#include <string>

namespace bh::puzzles {

// Registers `name` as a class whose clips are made by mechanism T with a copy of `def`.
template <class T, class Def> void registerPuzzle(Stage& stage, const std::string& name, Def def) {
    stage.registerClass(name,
                        [def = std::move(def)](Stage& s) { return std::make_shared<T>(s, def); });
}

} // namespace bh::puzzles
