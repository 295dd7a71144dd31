// Level 2's own steps on the shared runtime: the three overviews with their next, previous and
// back histories and the button rule, the hover zoom on icons, the two icon glows and the
// selection object, and pages of five that never dim their arrows.
#include "levels/level2/level2.h"

#include "platform/stage.h"
#include "platform/tween.h"
#include "runtime/bytes.h"
#include "runtime/clip_fields.h"
#include "runtime/scene_clip.h"

namespace bh::level2 {

namespace {

constexpr double kChosenAlpha = 0.4; // the icon of the item chosen
constexpr double kHoverScale = 1.1;
constexpr double kHoverInSec = 0.25, kHoverOutSec = 0.85;
constexpr double kLibraryParkX = -300; // the pick-up's library object waits off screen

bool isOverview(const std::string& label) {
    return label == "bg1" || label == "bg2" || label == "bg3";
}

void scaleTo(Clip& c, double to, double seconds) {
    Tweens& t = c.stage().tweens();
    TweenDef d;
    d.seconds = seconds;
    d.to = to;
    d.prop = Prop::ScaleX;
    t.start(c, d);
    d.prop = Prop::ScaleY;
    t.start(c, d);
}

} // namespace

void Level2::construct() {
    LevelRuntime::construct();
    // In this level panelvarK records that panel K has been opened; nothing reads them.
    for (int k = 1; k <= 5; ++k)
        fields().bind("panelvar" + std::to_string(k), &panelOpened_[static_cast<std::size_t>(k)]);
    fields().bind("num", &num_);
    fields().bind("scount2", &scount2_);
    fields().bind("scount3", &scount3_);
}

// --- the overviews and their histories ---

void Level2::showBackButtonsFor(const std::string& label) {
    auto show = [this](const char* name, bool on) {
        if (Clip* c = child(name)) c->visible = on;
    };
    show("next_btn", label == "bg1" || label == "bg2");
    show("prev_btn", label == "bg2" || label == "bg3");
    show("back_btn", !isOverview(label));
}

void Level2::wireHistoryButtons() {
    // The back button keeps the runtime's handler key, so it is wired once, with its alpha.
    auto wire = [this](const char* name, void (Level2::*fn)()) {
        Clip* b = child(name);
        if (!b) return;
        b->buttonMode = true;
        const char* key = std::string_view(name) == "back_btn" ? "backfun" : "history";
        b->on(PointerType::Down, key, handler([fn](LevelRuntime& lv, Clip& target) {
                  target.alpha = 1;
                  (static_cast<Level2&>(lv).*fn)();
              }));
    };
    wire("next_btn", &Level2::nextOverview);
    wire("prev_btn", &Level2::prevOverview);
    wire("back_btn", &Level2::goBackStep);
}

void Level2::goBackStep() {
    goBack();
}

void Level2::nextOverview() {
    if (nextbg_.empty()) return;
    std::string to = nextbg_.back();
    nextbg_.pop_back();
    gotoAndStop(to);
}

void Level2::prevOverview() {
    if (prevbg_.empty()) return;
    std::string to = prevbg_.back();
    prevbg_.pop_back();
    gotoAndStop(to);
}

void Level2::arriveHome() {
    nextbg_.push_back("bg2");
    LevelRuntime::arriveHome();
    wireHistoryButtons();
}

void Level2::arriveView(const std::string& label) {
    if (label == "bg2") {
        nextbg_.push_back("bg3");
        prevbg_.push_back("bg1");
    } else if (label == "bg3") {
        prevbg_.push_back("bg2");
    }
    wireHistoryButtons();
    LevelRuntime::arriveView(label);
}

// --- the start ---

void Level2::startGame() {
    bool first = !gamestart_;
    LevelRuntime::startGame();
    if (!first) return;
    // The arrows are never dimmed in this level.
    setArrow(true, true, 1);
    setArrow(false, true, 1);
    for (int id = 1; id <= config_.itemCount; ++id) {
        Clip* icon = itemIcon(id);
        if (!icon) continue;
        icon->on(PointerType::Over, "zoomin",
                 [icon](const PointerEvent&) { scaleTo(*icon, kHoverScale, kHoverInSec); });
        icon->on(PointerType::Out, "zoomout",
                 [icon](const PointerEvent&) { scaleTo(*icon, 1, kHoverOutSec); });
    }
}

// --- pick-up, selection and use ---

Clip* Level2::makeLibraryObject(int id) {
    // It belongs to the level, so it goes with the level when the visit ends.
    ClipPtr obj = stage().create("storelib" + std::to_string(id), this);
    if (!obj) return nullptr;
    setIntField(*obj, "id", id);
    return obj.get();
}

void Level2::pickUp(Clip& thing) {
    int id = numberAfter(thing.name(), "thing");
    bool had = holds(id);
    LevelRuntime::pickUp(thing);
    if (had || !holds(id)) return;
    Clip* icon = itemIcon(id);
    if (!icon) return;
    setIntField(*icon, "pressed", 0);
    icon->glow = kNormalGlow;
    icon->alpha = 1;
    if (Clip* obj = makeLibraryObject(id)) {
        Clip* s = slot(slotOf(id));
        setIntField(*obj, "refid", slotOf(id));
        if (s) obj->y = s->y;
        obj->x = kLibraryParkX;
        obj->visible = false;
    }
}

void Level2::clearHighlights() {
    const std::vector<bool> held = heldItems();
    for (int id = 1; id <= config_.itemCount; ++id) {
        Clip* icon = itemIcon(id);
        if (!icon) continue;
        icon->alpha = 1;
        if (held[static_cast<std::size_t>(id)])
            icon->glow = kNormalGlow;
        else
            icon->glow.reset();
    }
    for (int k = 1; k <= config_.inventory.slotCount; ++k)
        if (Clip* s = slot(k)) s->glow.reset();
}

void Level2::selectItem(int id) {
    Clip* icon = itemIcon(id);
    if (!icon || !holds(id)) return;
    clearHighlights();
    selected_ = 0;
    if (dummy_) {
        removeChild(dummy_);
        dummy_ = nullptr;
    }
    num_ = id;
    icon->alpha = kChosenAlpha;
    icon->glow = kSelectedGlow;
    selected_ = id;
    dummy_ = makeLibraryObject(id);
    if (dummy_) dummy_->visible = false;
    // A panel item opens its panel instead of staying chosen; while a panel is open it is
    // chosen like any other item, so one panel never opens over another.
    if (panelvar1_) return;
    for (const PanelDef& p : config_.panels) {
        if (p.item == id) {
            icon->alpha = 1;
            icon->glow = kNormalGlow;
            openPanel(p);
            return;
        }
    }
}

void Level2::endSelection() {
    if (dummy_) dummy_->visible = false;
    clearHighlights();
    selected_ = 0;
}

void Level2::showUseHotspot(const std::string& path, bool on) {
    if (Clip* h = part(path)) h->visible = on;
}

// --- paging and compaction ---

void Level2::placeSlots(int from, int to, int shift) {
    // Slots from..to (either direction) to the home of the slot `shift` places lower, or to
    // the parking place when that is before the first; icons follow their slots.
    int step = from <= to ? 1 : -1;
    for (int k = from; k != to + step; k += step) {
        Clip* s = slot(k);
        if (!s) continue;
        Point p = k - shift >= 1 ? slotHome_[static_cast<std::size_t>(k - shift)] : config_.parking;
        s->x = p.x;
        s->y = p.y;
        int m = intField(*s, "objectId");
        if (intField(*s, "free") == 1 && m != 0)
            if (Clip* icon = itemIcon(m)) {
                icon->x = p.x;
                icon->y = p.y;
            }
    }
}

void Level2::nextPage() {
    const InventoryDef& inv = config_.inventory;
    scount1_ = std::min(scount1_ + 1, inv.lastPage);
    scount2_ = inv.pageSize * scount1_;
    placeSlots(1, inv.slotCount, scount2_);
}

void Level2::prevPage() {
    if (scount1_ < 1) return;
    const InventoryDef& inv = config_.inventory;
    scount3_ = inv.pageSize * (scount1_ - 1);
    placeSlots(inv.slotCount, scount3_ + 1, scount3_);
    --scount1_;
}

// --- snapshots ---

std::string Level2::saveMembers() const {
    ByteWriter w;
    w.str(LevelRuntime::saveMembers());
    for (const auto* h : {&nextbg_, &prevbg_}) {
        w.i64(static_cast<long long>(h->size()));
        for (auto& v : *h)
            w.str(v);
    }
    long long at = -1;
    for (std::size_t k = 0; k < children().size(); ++k)
        if (children()[k].get() == dummy_) at = static_cast<long long>(k);
    w.i64(at);
    return w.buf;
}

void Level2::restoreMembers(const std::string& bytes, bool early) {
    ByteReader r{bytes};
    LevelRuntime::restoreMembers(r.str(), early);
    for (auto* h : {&nextbg_, &prevbg_}) {
        h->clear();
        for (long long n = r.i64(); n > 0 && r.ok(); --n)
            h->push_back(r.str());
    }
    long long at = r.i64();
    bool there = at >= 0 && static_cast<std::size_t>(at) < children().size();
    // Before the clips are put back a selection object that is not the snapshot's goes (the
    // snapshot's is made again in its place); after, the one in its place is the selection's.
    if (early) {
        if (dummy_ && !(there && children()[static_cast<std::size_t>(at)].get() == dummy_)) {
            removeChild(dummy_);
            dummy_ = nullptr;
        }
        return;
    }
    dummy_ = there ? children()[static_cast<std::size_t>(at)].get() : nullptr;
}

} // namespace bh::level2
