// How the game answers a tap: short sound effects, a shake for "no", and the flight of a picked
// item into the bar. Written once here so every level, its scene clips and the puzzles answer
// the same way; none of it changes what a tap does, only how it looks and sounds.
#pragma once

#include "platform/clip.h"
#include "platform/geometry.h"

#include <functional>
#include <string>

namespace bh {

// The effects the game plays (assets/sound/fx_NAME.wav, made by tools/make_sounds.cpp).
namespace sfx {
inline constexpr const char* kTap = "tap";           // a control pressed
inline constexpr const char* kPickUp = "pickup";     // an item taken into the bar
inline constexpr const char* kFail = "fail";         // a use that matches nothing, a locked spot
inline constexpr const char* kTurn = "turn";         // a dial, tile, switch or piece moved
inline constexpr const char* kSolved = "solved";     // a puzzle solved
inline constexpr const char* kOpen = "open";         // an item used: something opens or changes
inline constexpr const char* kComplete = "complete"; // the level's way out is open
} // namespace sfx

// Plays an effect, unless the sound switch is off (the sound service decides).
void playEffect(Stage& stage, const char* name);

constexpr double kShakeSec = 0.2; // the "no" shake, side to side
constexpr double kShakeUnits = 7; // its widest swing, in the clip's parent's units
constexpr double kFlySec = 0.3;   // a picked item's flight into the bar

// A short side-to-side shake that ends exactly where the clip stood. A clip already moving (a
// shake or a flight) is left to finish.
void shake(Clip& clip);
// Moves the clip from `from` to `to` (both in its parent's coordinates) over kFlySec, easing
// out; `landed` runs on arrival. It never holds input up: the clip can be tapped in flight.
void fly(Clip& clip, Point from, Point to, std::function<void()> landed = {});
// A copy of the clip's class on its current frame, added to `into` under `name`; it takes no
// taps (a flying icon, an examined item's ghost). Null when the class cannot be made.
ClipPtr stillCopy(Clip& of, Clip& into, const std::string& name);
// Stops a shake or flight at once, so code that places the clip has the last word.
void settle(Clip& clip);
bool moving(const Clip& clip);

} // namespace bh
