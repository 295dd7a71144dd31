// What must hold after every input, whatever the player did: the checks of the random player
// and of a script run with --check. Each names what broke in words a tester can act on.
//
//   - no item is held in two slots; an item picked up is held or used up, never lost; an item
//     used up is held nowhere; the selection is always a held item;
//   - an input blocker (stop_mc, panel_stop_mc, stopPanel, ophide, closeStop) is shown only while
//     time will still change something or, for a veil, while what closes it can be tapped;
//   - no lookup of a missing child has happened;
//   - the level clock runs exactly while a level is being played on the play screen with the
//     options panel closed, and no other level's clock runs;
//   - the level select can be reached from where the game stands: a way on is tappable (the
//     options button or panel, a close button, back, the menu's play button, ...) or time will
//     still change something.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace bh {

class Stage;

class Invariants {
  public:
    explicit Invariants(Stage& stage);
    // The first invariant that does not hold, or nothing.
    std::optional<std::string> check();

  private:
    std::optional<std::string> items();
    std::optional<std::string> blockers();
    std::optional<std::string> clocks();
    std::optional<std::string> reachable();
    Stage& stage_;
    std::size_t misses_; // lookup misses already reported
};

} // namespace bh
