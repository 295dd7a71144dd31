// What a check from outside reads of a level on the shared runtime (see level_probe.h). Every
// read is silent: looking never counts as a lookup miss.
#include "runtime/clip_fields.h"
#include "runtime/level_runtime.h"

namespace bh {

// Entry k - 1 belongs to slot k, and is 0 when the slot is missing or empty. A slot holds an item
// when its "free" field is 1, the reverse of what the name suggests.
std::vector<int> LevelRuntime::slotItems() {
    const InventoryDef& inv = config_.inventory;
    std::vector<int> out(inv.slotCount, 0);
    Clip* sd = tryChild(inv.device);
    if (!sd) return out;
    for (int k = 1; k <= inv.slotCount; ++k)
        if (Clip* s = sd->tryChild(inv.slotPrefix + std::to_string(k)))
            out[k - 1] = intField(*s, "free") == 1 ? intField(*s, "objectId") : 0;
    return out;
}

// Ids index gone_ directly; one below 1 or past its end counts as not used up.
bool LevelRuntime::probeUsedUp(int id) const {
    return id >= 1 && id < static_cast<int>(gone_.size()) && gone_[id];
}

Clip* LevelRuntime::openPanelClose() {
    if (openPanel_ == 0) return nullptr;
    for (const PanelDef& p : config_.panels)
        if (p.number == openPanel_)
            if (Clip* panel = tryChild(p.clipName())) return panel->tryChild(p.closeName());
    return nullptr;
}

// Names not found are skipped, so a position in the result does not tell which name it came from.
std::vector<const Clip*> LevelRuntime::arrangementClips() {
    const InventoryDef& inv = config_.inventory;
    std::vector<const Clip*> out;
    for (const std::string* name :
         {&inv.device, &inv.next, &inv.prev, &inv.nextBlock, &inv.prevBlock})
        if (Clip* c = tryChild(*name)) out.push_back(c);
    return out;
}

// inVar_ counts from 0 but the names from 1: two entries give inVar1 and inVar2.
std::vector<std::string> LevelRuntime::recordFields() const {
    std::vector<std::string> out{"scount1", "fix"};
    for (std::size_t k = 0; k < inVar_.size(); ++k)
        out.push_back("inVar" + std::to_string(k + 1));
    return out;
}

// closePanel() zeroes openPanel_ as its slide out starts, so the number alone would let a moving
// panel through; the tween checks keep it out until it stops.
std::vector<const Clip*> LevelRuntime::restingClips() {
    std::vector<const Clip*> out;
    const Tweens& tw = stage().tweens();
    for (const PanelDef& p : config_.panels)
        if (Clip* c = tryChild(p.clipName());
            c && p.number != openPanel_ && !tw.running(*c, Prop::X) && !tw.running(*c, Prop::Y))
            out.push_back(c);
    return out;
}

// Hidden buttons are included, as visibility is not checked.
std::vector<Clip*> LevelRuntime::waysOn() {
    std::vector<Clip*> out;
    for (const std::string& name : backButtonNames())
        if (Clip* b = tryChild(name)) out.push_back(b);
    return out;
}

} // namespace bh
