// The random player: plays one game with random inputs chosen from what the display list
// offers, the way a careless player would: taps on the controls a tap reaches, taps anywhere,
// drags, the back key, leaving the app and coming back, waits of up to 3 s, and an item selected
// and then used on whatever can be tapped. It enters levels through the level select like a
// player, and never presses the close dialog's yes.
//
// Every input is a line of the driver's script language run through the driver, so the lines
// played are an exact replay of the game (with the same --seed for the game's own randomness).
// Its own choices come from a seeded random source of their own, so a seed replays exactly.
#pragma once

#include "platform/driver.h"
#include "platform/random.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace bh {

class Stage;
class Clip;

class Monkey {
  public:
    static constexpr std::int64_t kLongestWaitMs = 3000;

    // level: enter only that level (1..5); 0: a level that exists, chosen afresh at each visit.
    Monkey(Stage& stage, std::uint64_t seed, int level = 0);

    // Chooses one input, runs it through the driver and returns its script line. Throws
    // DriverError if the driver refuses it.
    std::string step();

    std::map<int, int> levelsEntered() const { return entered_; } // level -> visits
    const std::set<std::string>& viewsSeen() const { return views_; }

  private:
    std::string choose();
    std::optional<std::string> towardLevel(int level);
    std::optional<std::string> tapControl();
    std::optional<std::string> selectItem();
    std::string useTap();
    std::string randomTap();
    std::string drag();
    std::string waitLine();
    bool forbidden(double x, double y) const; // the close dialog's yes lies there
    std::string tapAt(double x, double y) const;
    int below(int n) { return static_cast<int>(rng_.next() * n); }
    bool chance(double p) { return rng_.next() < p; }
    void notice();

    Stage& stage_;
    Driver driver_;
    Random rng_;
    int level_;
    int aim_ = 0; // the level this visit to the level select goes to
    bool active_ = true;
    std::deque<std::string> queued_; // inputs already chosen ("?use": chosen when its turn comes)
    std::uint64_t lastLevel_ = 0;    // owner id of the level seen last (ids are never reused)
    std::map<int, int> entered_;
    std::set<std::string> views_;
};

} // namespace bh
