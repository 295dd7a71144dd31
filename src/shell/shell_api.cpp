// What scripts and dumps see through any shell: the running level, and its state in a dump.
// A level that knows more of itself (its inventory, its selection) adds that as an Inspectable.
#include "shell/shell_api.h"

#include <nlohmann/json.hpp>

namespace bh {

Clip* ShellApi::scriptRoot(std::string_view name) {
    return name == "level" ? runningLevel() : nullptr;
}

HintSource* ShellApi::hintSource() {
    return dynamic_cast<HintSource*>(runningLevel());
}

void ShellApi::describe(nlohmann::json& out) const {
    Clip* level = runningLevel();
    out["level"] = level ? nlohmann::json(level->className()) : nlohmann::json(nullptr);
    out["view"] = level ? nlohmann::json(level->currentLabel()) : nlohmann::json(nullptr);
    out["flags"] = level ? level->fields().setFlags() : std::vector<std::string>{};
    out["inventory"] = nlohmann::json::array();
    out["selected"] = 0;
    if (auto* own = dynamic_cast<const Inspectable*>(level)) own->describe(out);
}

} // namespace bh
