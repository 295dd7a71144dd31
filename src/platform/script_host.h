// What scripts and dumps see of a game the engine knows nothing about. The driver reads the
// main timeline as "root"; when the main timeline is a ScriptHost it names further roots (the
// running level, say) and adds the game's own state to a dump. The parts it holds describe
// themselves the same way, each adding what only it knows.
#pragma once

#include "value.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace bh {

class Clip;
class Stage;

class Inspectable {
  public:
    virtual ~Inspectable() = default;
    // Adds this part's state to a dump, as members of the JSON object `out`.
    virtual void describe(nlohmann::json& out) const = 0;
};

// A part that knows the way on (a level with hints): the next action a player could take
// towards the end, as script lines, or false with a reason on why.
class HintSource {
  public:
    virtual ~HintSource() = default;
    virtual bool hintLines(std::string& lines, std::string& why) = 0;
};

class ScriptHost : public Inspectable {
  public:
    // What `hint` asks, or null when nothing running gives hints.
    virtual HintSource* hintSource() { return nullptr; }
    // The names a script path may start with besides "root".
    virtual std::vector<std::string> scriptRoots() const = 0;
    // The clip one of those names stands for now, or null while it is empty.
    virtual Clip* scriptRoot(std::string_view name) = 0;
};

// A value as a dump shows it: a flag, a whole number, a decimal or text.
nlohmann::json valueJson(const Value& v);

// The stage's main timeline as a host, or null when it is none (or there is no main timeline).
ScriptHost* scriptHostOf(const Stage& stage);

} // namespace bh
