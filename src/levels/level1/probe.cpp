// What a check from outside reads of level 1 (see runtime/level_probe.h): its six slots and
// its open panel. Every read is silent: looking never counts as a lookup miss.
#include "levels/level1/level1.h"
#include "runtime/clip_fields.h"

namespace bh::level1 {

std::vector<int> Level1::slotItems() {
    std::vector<int> out(kSlots, 0);
    for (int k = 1; k <= kSlots; ++k)
        if (Clip* s = slot(k); s && intField(*s, "free") == 1)
            out[k - 1] = intField(*s, "objectId");
    return out;
}

Clip* Level1::openPanelClose() {
    if (!pc_ || openPanel_ == 0) return nullptr;
    Clip* p = tryChild("panel" + std::to_string(openPanel_));
    return p ? p->tryChild("close" + std::to_string(openPanel_)) : nullptr;
}

std::vector<const Clip*> Level1::arrangementClips() {
    if (Clip* inv = tryChild("inventory_mc")) return {inv};
    return {};
}

std::vector<Clip*> Level1::waysOn() {
    std::vector<Clip*> out;
    for (const char* path : {"back_btn", "menu_panel.level_btn", "menu_panel.menu_btn"})
        if (Clip* c = tryFind(path)) out.push_back(c);
    return out;
}

} // namespace bh::level1
