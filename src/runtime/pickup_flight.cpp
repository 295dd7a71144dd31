// A picked item's way into the bar: its icon flies from the spot where it was taken to its slot,
// or to the page arrow when the slot is on a page not in view, where a pulsing "+1" then waits
// until that page is shown. The slot bookkeeping is done before the flight starts, so the
// flight changes only what is seen, never what the bar holds.
#include "runtime/feedback.h"
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/clip_fields.h"
#include "shell/motion.h"

#include <algorithm>

namespace bh {

namespace {
constexpr double kNewsScale = 1.2;     // the "+1" swells to this and back
constexpr double kNewsPulseSec = 0.35; // each way
constexpr double kNewsPauseSec = 0.3;  // between swells
} // namespace

void LevelRuntime::flyIn(Clip& icon, Point fromStage) {
    Clip* bar = icon.parent();
    if (!bar) return;
    const int id = intField(icon, "id");
    const int k = intField(icon, "refid");
    const int first = config_.inventory.pageSize * scount1_ + 1;
    const int last = first + config_.inventory.pageSize - 1;
    Point dest = icon.localToStage({0, 0});
    if (k < first || k > last) {
        // Off the page in view: towards the arrow that leads to it, and marked as news there.
        const InventoryDef& inv = config_.inventory;
        if (Clip* arrow = tryChild(k > last ? inv.next : inv.prev)) {
            Rect r = arrow->stageBounds();
            if (!r.empty()) dest = r.centre();
        }
        if (std::find(unseen_.begin(), unseen_.end(), id) == unseen_.end()) unseen_.push_back(id);
        refreshNews();
    }
    // The icon itself is in its slot already and takes taps there; a copy that takes none does
    // the flying, over everything, while the icon waits unseen.
    ClipPtr flyer = stillCopy(icon, *this, "flying" + std::to_string(id));
    if (!flyer) return;
    flyer->scaleX = icon.scaleX;
    flyer->scaleY = icon.scaleY;
    icon.alpha = 0;
    ClipWeak iconRef = icon.self(), flyerRef = flyer;
    std::weak_ptr<Clip> w = weak_from_this();
    fly(*flyer, stageToLocal(fromStage), stageToLocal(dest), [w, iconRef, flyerRef] {
        if (auto i = iconRef.lock()) i->alpha = 1;
        auto c = w.lock();
        auto f = flyerRef.lock();
        if (c && f && f->parent() == c.get()) c->removeChild(f.get());
    });
}

void LevelRuntime::refreshNews() {
    const InventoryDef& inv = config_.inventory;
    const int first = inv.pageSize * scount1_ + 1;
    const int last = first + inv.pageSize - 1;
    bool before = false, after = false;
    const std::vector<int> where = itemSlots(); // one pass over the bar for every unseen item
    std::erase_if(unseen_, [&](int id) {
        int k = id > 0 && id < static_cast<int>(where.size()) ? where[id] : slotOf(id);
        if (k == 0 || (k >= first && k <= last)) return true; // gone, or shown now
        (k < first ? before : after) = true;
        return false;
    });
    auto mark = [this](const std::string& arrowName, bool on) {
        Clip* arrow = tryChild(arrowName);
        Clip* news = arrow ? arrow->tryChild("news") : nullptr;
        if (!news) return;
        news->mouseEnabled = false; // the arrow (or its blocker) takes the tap, not the badge
        Tweens& t = stage().tweens();
        if (on && !news->visible) {
            for (Prop p : {Prop::ScaleX, Prop::ScaleY})
                t.start(*news, pulse(p, kNewsScale, kNewsPulseSec, kNewsPauseSec));
        } else if (!on) {
            t.stopAll(*news);
            news->scaleX = news->scaleY = 1;
        }
        news->visible = on;
    };
    mark(inv.next, after);
    mark(inv.prev, before);
}

void LevelRuntime::restartNews() {
    const InventoryDef& inv = config_.inventory;
    for (const std::string& name : {inv.next, inv.prev}) {
        Clip* arrow = tryChild(name);
        Clip* news = arrow ? arrow->tryChild("news") : nullptr;
        if (!news) continue;
        Tweens& t = stage().tweens();
        t.stopAll(*news);
        news->scaleX = news->scaleY = 1;
        if (news->visible)
            for (Prop p : {Prop::ScaleX, Prop::ScaleY})
                t.start(*news, pulse(p, kNewsScale, kNewsPulseSec, kNewsPauseSec));
    }
}

} // namespace bh
