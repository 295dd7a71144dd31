// What a dump shows of a level on the shared runtime beyond its view and flags: which item
// lies in which inventory slot, and the selected item. Reading it never counts as a lookup
// miss, so a dump in the middle of a script leaves the miss count alone.
#include "runtime/clip_fields.h"
#include "runtime/level_runtime.h"

#include <nlohmann/json.hpp>

namespace bh {

void LevelRuntime::describe(nlohmann::json& out) const {
    const InventoryDef& inv = config_.inventory;
    nlohmann::json inventory = nlohmann::json::array();
    if (Clip* sd = tryChild(inv.device)) {
        for (int k = 1; k <= inv.slotCount; ++k) {
            Clip* s = sd->tryChild(inv.slotPrefix + std::to_string(k));
            if (!s) continue;
            if (int id = intField(*s, "objectId")) inventory.push_back({{"slot", k}, {"item", id}});
        }
    }
    out["inventory"] = inventory;
    out["selected"] = selected_;
}

} // namespace bh
