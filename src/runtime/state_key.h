// One key for what a player has changed in a running level, read from the running objects
// themselves: every clip of the level with its frame, visibility, place, glow and fields, the
// hidden state of its mechanisms, and where the shell's own panels stand. Two moments with the
// same key are the same state of the level; a new level needs nothing of its own for it.
#pragma once

#include "platform/stage.h"

#include <cstdint>
#include <string>

namespace bh {

struct StateKey {
    std::uint64_t a = 0, b = 0; // two independent hashes of the description
    bool operator==(const StateKey&) const = default;
    std::string hex() const;
};

// The description the key hashes (for a report or a test that wants to see why two differ).
std::string describeState(Stage& stage, Clip& level);
StateKey stateKey(Stage& stage, Clip& level);
// The key with what a player cannot change meaningfully folded away (see ArrangedLevel in
// explorable.h): the inventory's page in view, the order of its items, the record fields, and
// what lies inside hidden clips. States with the same folded key play on alike; a search that
// has tried one of them need not try the others.
std::string describeFolded(Stage& stage, Clip& level);
StateKey foldedKey(Stage& stage, Clip& level);
// While a panel is open: the folded key without the view behind it (the level's frame and
// everything in the view), for a search that takes a panel opened in one view for the same
// panel opened in another (closing it leads back to different views, which walks join). Empty
// (all zero) when no panel is open.
std::string describeInPanel(Stage& stage, Clip& level);
StateKey inPanelKey(Stage& stage, Clip& level);
// Only the level's flags and its view: the same for states that differ in places and frames.
StateKey progressKey(Clip& level);

struct StateKeyHash {
    std::size_t operator()(const StateKey& k) const { return static_cast<std::size_t>(k.a ^ k.b); }
};

} // namespace bh
