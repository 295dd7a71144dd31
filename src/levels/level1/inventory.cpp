// Level 1's inventory: six slots that never close up, one fixed icon per item, the teeth counted
// on one icon, the hover zoom with the teeth label, selection with its `hi` flags and the
// examination panels of the three container items.
#include "levels/level1/level1.h"
#include "runtime/clip_fields.h"
#include "shell/motion.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace bh::level1 {

namespace {

constexpr double kHoverScale = 1.2;
constexpr double kHoverInSec = 0.25, kHoverOutSec = 0.85;
constexpr TimeMs kSkeletonMs = 1000; // from the tenth tooth to the skeleton view
const Point kPanelOpen{600, 350};

// `arr2`: the item at position k carries the selection flag hik.
constexpr int kUsable[] = {1, 2, 4, 5, 7, 8, 10, 11, 12};
// `arr1`: the container item at position k opens panelk.
constexpr int kContainers[] = {3, 6, 9};

} // namespace

Clip* Level1::slot(int k) {
    Clip* inv = tryChild("inventory_mc");
    return inv ? inv->tryChild("ref" + std::to_string(k)) : nullptr;
}

void Level1::describe(nlohmann::json& out) const {
    nlohmann::json inventory = nlohmann::json::array();
    if (Clip* inv = tryChild("inventory_mc"))
        for (int k = 1; k <= kSlots; ++k)
            if (Clip* s = inv->tryChild("ref" + std::to_string(k)); s && intField(*s, "free") == 1)
                if (int id = intField(*s, "objectId"))
                    inventory.push_back({{"slot", k}, {"item", id}});
    out["inventory"] = inventory;
    out["selected"] = dumobj_;
}

int Level1::slotOf(int id) {
    for (int k = 1; k <= kSlots; ++k)
        if (Clip* s = slot(k); s && intField(*s, "free") == 1 && intField(*s, "objectId") == id)
            return k;
    return 0;
}

bool Level1::placeIcon(int id) {
    Clip* icon = itemIcon(id);
    for (int k = 1; k <= kSlots; ++k) {
        Clip* s = slot(k);
        if (!s || intField(*s, "free") != 0) continue;
        setIntField(*s, "free", 1);
        setIntField(*s, "objectId", id);
        if (icon) {
            setIntField(*icon, "id", id);
            setIntField(*icon, "refid", k);
            icon->x = s->x;
            icon->y = s->y;
            icon->visible = true;
        }
        return true;
    }
    return false;
}

bool Level1::slotFreeFor(int id) {
    for (int k = 1; k <= kSlots; ++k)
        if (Clip* s = slot(k); s && intField(*s, "free") == 0) return true;
    return hooksFreeASlot(*this, id);
}

void Level1::consume(int id) {
    if (id >= 1 && id <= kItems) gone_[id] = true;
    // A container used up while its panel is open was selected when the panel opened: an item
    // that is gone cannot stay selected, or the next tap would use it again.
    if (dumobj_ == id) dumobj_ = 0;
    Clip* icon = itemIcon(id);
    if (icon) {
        icon->visible = false;
        int k = intField(*icon, "refid");
        // Only the slot that really holds the item is freed, never another item's.
        if (Clip* s = k ? slot(k) : nullptr; s && intField(*s, "objectId") == id) {
            setIntField(*s, "free", 0);
            setIntField(*s, "objectId", 0);
        }
    }
}

void Level1::addinv(Clip& object) {
    int id = Clip::numberAfter(object.name(), "object");
    if (id < 1 || id > kItems) return;
    // A full inventory refuses the pick-up: the object stays where it is, nothing is set.
    if (!slotFreeFor(id)) {
        std::cerr << "brimhollow: level 1: no free slot for item " << id << "\n";
        return;
    }
    object.visible = false;
    setFlag("n" + std::to_string(id));
    runPickUpHooks(*this, id);
    placeIcon(id);
}

void Level1::addfun1(Clip& tooth) {
    int n = Clip::numberAfter(tooth.name(), "tooth");
    if (n < 1 || n > kTeeth || flag("c" + std::to_string(n))) return;
    if (gcout_ == 0 && !slotFreeFor(kTeethItem)) return;
    tooth.visible = false;
    setFlag("c" + std::to_string(n));
    ++gcout_;
    if (gcout_ == kTeeth) later(kSkeletonMs, [](Level1& lv) { lv.gotoAndStop("skeletonpage"); });
    if (gcout_ == 1) placeIcon(kTeethItem);
}

void Level1::hover(Clip& icon, bool over) {
    double to = over ? kHoverScale : 1;
    double sec = over ? kHoverInSec : kHoverOutSec;
    stage().tweens().start(icon, tweenTo(Prop::ScaleX, to, sec));
    stage().tweens().start(icon, tweenTo(Prop::ScaleY, to, sec));
    Clip* label = tryChild("name_mc");
    if (!label) return;
    if (!over) {
        label->visible = false;
        return;
    }
    if (icon.name() != "obj" + std::to_string(kTeethItem)) return;
    label->visible = true;
    if (Clip* t = label->tryChild("name_txt"))
        t->text = std::to_string(gcout_) + (gcout_ == 1 ? " tooth" : " teeth");
}

void Level1::objtake(int id) {
    if (dumobj_)
        if (Clip* prev = itemIcon(dumobj_)) prev->alpha = 1;
    Clip* icon = itemIcon(id);
    if (!icon) return;
    icon->alpha = 0.4;
    dumobj_ = id;
    for (int k = 1; k <= 9; ++k)
        setFlag("hi" + std::to_string(k), kUsable[k - 1] == id);
    for (int k = 1; k <= 3; ++k) {
        if (kContainers[k - 1] != id || pc_) continue;
        if (ShellApi* s = shell())
            if (Clip* o = s->optionsBlocker()) o->visible = true;
        pc_ = true;
        openPanel_ = k;
        icon->visible = false;
        if (Clip* veil = tryChild("panel_stop_mc")) veil->visible = true;
        if (Clip* p = tryChild("panel" + std::to_string(k))) {
            p->x = kPanelOpen.x;
            p->y = kPanelOpen.y;
        }
        wireClose(k);
    }
}

void Level1::wireClose(int k) {
    std::string n = std::to_string(k);
    if (Clip* close = shown("panel" + n + ".close" + n)) {
        close->buttonMode = true;
        close->on(PointerType::Down, "close",
                  [this, k](const PointerEvent&) { closePanelOf(*this, k); });
    }
}

void Level1::closePanel(int k, bool itemGone, const std::function<void(Clip& icon)>& tidy) {
    pc_ = false;
    openPanel_ = 0;
    Clip* icon = itemIcon(kContainers[k - 1]);
    if (icon && !itemGone) {
        icon->visible = true;
        icon->scaleX = icon->scaleY = 1;
        icon->alpha = 1;
    }
    if (icon) tidy(*icon);
    static const Point kParked[] = {{419.45, 1200}, {419.45, 1200}, {419, 1200}};
    if (Clip* p = tryChild("panel" + std::to_string(k))) {
        p->x = kParked[k - 1].x;
        p->y = kParked[k - 1].y;
    }
    if (Clip* veil = tryChild("panel_stop_mc")) veil->visible = false;
    if (ShellApi* s = shell())
        if (Clip* o = s->optionsBlocker()) o->visible = false;
}

void Level1::fixed(bool success) {
    if (!success && dumobj_)
        if (Clip* icon = itemIcon(dumobj_)) icon->alpha = 1;
    dumobj_ = 0;
}

} // namespace bh::level1
