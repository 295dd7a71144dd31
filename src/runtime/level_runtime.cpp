// The level object: its named fields, the arrival scripts of its views, the back history and
// navigation hotspots, the start, and the helpers level content restores its views with.
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/clip_fields.h"
#include "runtime/feedback.h"
#include "runtime/scene_clip.h"

#include <algorithm>

namespace bh {

namespace {
bool listed(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
} // namespace

LevelRuntime::LevelRuntime(Stage& stage, LevelConfig config)
    : Clip(stage), config_(std::move(config)) {
    // Slots and items are numbered from 1, so both lists get one entry more than the count and
    // index 0 stays unused: 12 items give 13 entries, 1 to 12 in use.
    slotHome_.assign(config_.inventory.slotCount + 1, Point{});
    gone_.assign(config_.itemCount + 1, false);
    // A negative page count is raised to 0 first, since converted to an unsigned size it would ask
    // for an enormous list.
    inVar_.assign(std::max(config_.inventory.pagesWithNext, 0), false);
}

// Ties the level's named fields to its members, declares the flags its config mentions, and gives
// each labelled frame its arrival script. The first four names are bound to the members' own
// addresses, so a member put back by restoreMembers shows under its name with no further step.
void LevelRuntime::construct() {
    FieldRegistry& f = fields();
    f.bind("gamestart", &gamestart_);
    f.bind("fix", &fix_);
    f.bind("panelvar1", &panelvar1_);
    f.bind("scount1", &scount1_);
    // The list counts from 0 and the names from 1: entry 0 is read as inVar1.
    for (std::size_t k = 0; k < inVar_.size(); ++k)
        f.bindGetter("inVar" + std::to_string(k + 1), [this, k] { return Value{inVar_[k]}; });
    // Read by scripts and the state key, never by a rule: not counted as an ask (selected()).
    f.bindGetter("dummy", [this] { return Value{static_cast<std::int64_t>(selected_)}; });

    // Every flag the level names reads false from the start, so scripts can expect it unset.
    auto declare = [&f](const std::string& n) {
        // Empty names come from optional config entries such as a panel without a guard. A name
        // already present is left alone, so a flag listed twice is harmless and one that names a
        // bound field, such as panelvar1, keeps its link to the member.
        if (!n.empty() && !f.has(n)) f.setFlag(n, false);
    };
    for (int id = 1; id <= config_.itemCount; ++id)
        declare("th" + std::to_string(id));
    // A rule can name flags in three places: its own condition, the flags of an effect, and the
    // condition on that effect.
    for (const UseRule& r : config_.rules) {
        for (auto& n : r.when.flags())
            declare(n);
        for (const Effect& e : r.effects) {
            for (auto& n : e.flags)
                declare(n);
            for (auto& n : e.when.flags())
                declare(n);
        }
    }
    for (const PanelDef& p : config_.panels) {
        for (auto& n : p.empties)
            declare(n);
        declare(p.guard);
        declare(p.openFlag);
    }
    for (const SpecialRemoval& r : config_.removals) {
        declare(r.trigger);
        declare(r.guard);
    }
    for (auto& n : config_.flags)
        declare(n);

    // Without a definition there are no labels to attach scripts to; the fields and flags above
    // are declared all the same.
    if (!def()) return;
    for (auto& [label, frame] : def()->labels) {
        std::string l = label;
        addFrameScript(frame, [this, l] {
            if (l == config_.homeView)
                arriveHome();
            else
                arriveView(l);
            // Runs after the arrival, when the view's pick-ups and hotspots have been wired and
            // taken things hidden.
            markSpots(l);
        });
    }
}

// The callback holds a weak pointer, so a waiting timer does not keep the level alive. Locking it
// gives a strong reference for the length of the call, and the discarded check covers a level that
// was dropped while something else still holds it.
int LevelRuntime::later(TimeMs ms, std::function<void(LevelRuntime&)> fn) {
    std::weak_ptr<Clip> w = weak_from_this();
    return stage().clock().setTimeout(ownerId(), ms, [w, fn] {
        if (auto c = w.lock(); c && !c->discarded()) fn(static_cast<LevelRuntime&>(*c));
    });
}

PointerHandler LevelRuntime::handler(std::function<void(LevelRuntime&, Clip& target)> fn) {
    std::weak_ptr<Clip> w = weak_from_this();
    return [w, fn](const PointerEvent& e) {
        auto c = w.lock();
        if (!c || c->discarded() || !e.currentTarget) return;
        fn(static_cast<LevelRuntime&>(*c), *e.currentTarget);
    };
}

// --- views ---

const ViewDef& LevelRuntime::viewDef(const std::string& label) const {
    // Static because a reference is returned. A label without an entry gets this empty definition:
    // it wires nothing, has no arrival hook and adds no parent to the history.
    static const ViewDef plain;
    auto it = config_.views.find(label);
    return it == config_.views.end() ? plain : it->second;
}

// Unlike arriveView, this adds nothing to the back history. It also wires the controls that belong
// to the whole level and not to one view: back buttons, page arrows and hints.
void LevelRuntime::arriveHome() {
    linkInventory();
    stop();
    showBackButtonsFor(config_.homeView);
    // Scheduled on every arrival home, not just the first; startGame itself keeps the clock and
    // inventory setup from running twice.
    later(config_.startDelayMs, [](LevelRuntime& lv) { lv.startGame(); });
    for (const BackButton& b : config_.backButtons) {
        if (Clip* c = child(b.name)) {
            c->buttonMode = true;
            c->on(PointerType::Down, "backfun",
                  handler([](LevelRuntime& lv, Clip&) { lv.goBack(); }));
        }
    }
    if (Clip* n = child(config_.inventory.next)) {
        n->buttonMode = true;
        n->on(PointerType::Down, "movenext_inv",
              handler([](LevelRuntime& lv, Clip&) { lv.nextPage(); }));
    }
    if (Clip* p = child(config_.inventory.prev)) {
        p->buttonMode = true;
        p->on(PointerType::Down, "moveprev_inv",
              handler([](LevelRuntime& lv, Clip&) { lv.prevPage(); }));
    }
    hints_.wire(*this);
    const ViewDef& v = viewDef(config_.homeView);
    wireView(v);
    restoreSceneClips(*this, *this);
    // The view's own hook comes last, so it can change what the wiring and the restored scene
    // clips have set.
    if (v.arrive) v.arrive(*this);
}

void LevelRuntime::arriveView(const std::string& label) {
    linkInventory();
    stop();
    showBackButtonsFor(label);
    const ViewDef& v = viewDef(label);
    // The top of the history is always the parent of the view shown, however it was reached.
    if (!v.parent.empty()) backarray_.push_back(v.parent);
    wireView(v);
    restoreSceneClips(*this, *this);
    if (v.arrive) v.arrive(*this);
}

void LevelRuntime::wireView(const ViewDef& v) {
    for (int n : v.hotspots) {
        Clip* h = child("hit" + std::to_string(n));
        if (!h) continue;
        h->buttonMode = true;
        h->mouseEnabled = true;
        h->mouseChildren = false; // its pictures take the press for it
        h->on(PointerType::Down, "hitfun",
              handler([](LevelRuntime& lv, Clip& target) { lv.followHotspot(target); }));
    }
    for (const std::string& path : v.things)
        if (Clip* t = find(path)) offerPickUp(*t);
    // This only hides the picture of an item already taken; nothing here shows one again.
    for (const ItemPicture& p : v.pictures) {
        Clip* t = find(p.path);
        if (t && itemTaken(p.item)) t->visible = false;
    }
    for (const std::string& path : v.useHotspots)
        if (Clip* h = find(path)) wireHotspot(*h);
    for (const auto& [path, label] : v.buttons) {
        Clip* b = find(path);
        if (!b) continue;
        b->buttonMode = true;
        std::string to = label;
        b->on(PointerType::Down, "showView", handler([to](LevelRuntime& lv, Clip&) {
                  playEffect(lv.stage(), sfx::kTap);
                  lv.showView(to);
              }));
    }
}

void LevelRuntime::showBackButtonsFor(const std::string& label) {
    for (const BackButton& b : config_.backButtons) {
        Clip* c = child(b.name);
        if (!c) continue;
        // A filled shownOn decides alone and hiddenOn is then ignored. With shownOn empty the
        // button shows everywhere but on the hiddenOn views, so with both empty it shows on every
        // view.
        c->visible = b.shownOn.empty() ? !listed(b.hiddenOn, label) : listed(b.shownOn, label);
    }
}

// Only the top entry is read. Say A's parent is home and B's is A: going home, A, B leaves [home,
// A]. Back takes A off and jumps to A, whose arrival adds home again, so the next back leads home.
void LevelRuntime::goBack() {
    if (backarray_.empty()) return;
    std::string to = backarray_.back();
    // The name is copied before the pop destroys it, and the pop comes before the jump because the
    // arrival script pushes the new view's parent, which must stay on top.
    backarray_.pop_back();
    playEffect(stage(), sfx::kTap);
    gotoAndStop(to);
    if (config_.afterBack) config_.afterBack(*this);
}

// Goes from the label to its ViewDef, then to the table that definition names, so several views
// can share one table. An unknown name gives an empty list, in which no hotspot leads anywhere.
const std::vector<std::string>& LevelRuntime::tableOf(const std::string& label) const {
    static const std::vector<std::string> none;
    auto it = config_.tables.find(viewDef(label).table);
    return it == config_.tables.end() ? none : it->second;
}

void LevelRuntime::followHotspot(Clip& hotspot) {
    int n = numberAfter(hotspot.name(), "hit");
    // The table is looked up at the press, by the view then shown: hit3 takes entry 3 of that
    // view's table, so the same name can lead elsewhere in another view.
    const std::vector<std::string>& table = tableOf(currentLabel());
    // Entries are 1 .. size - 1; a number past the last entry leads nowhere.
    if (n < 1 || n >= static_cast<int>(table.size())) return;
    const std::string& to = table[n];
    // An empty entry marks a number that leads nowhere; returning here also keeps the tap silent.
    if (to.empty()) return;
    playEffect(stage(), sfx::kTap);
    gotoAndStop(to);
}

void LevelRuntime::hideChild(const char* name) {
    if (Clip* c = child(name)) c->visible = false;
}

void LevelRuntime::showOptionsBlocker(bool on) {
    if (ShellApi* s = shell())
        if (Clip* b = s->optionsBlocker()) b->visible = on;
}

// Each tween moves one property, so a slide takes two. They share duration and easing, which keeps
// the path a straight line.
void LevelRuntime::slide(Clip& c, Point to, double seconds) {
    TweenDef d;
    d.seconds = seconds;
    d.ease = Ease::Out;
    d.prop = Prop::X;
    d.to = to.x;
    stage().tweens().start(c, d);
    d.prop = Prop::Y;
    d.to = to.y;
    stage().tweens().start(c, d);
}

// Runs after each arrival home. The part above the gamestart_ check repeats every time and lifts
// the blockers; the rest runs once.
void LevelRuntime::startGame() {
    hideChild("stop_mc");
    // A panel opened in the 10 ms since the arrival keeps its blockers until it is closed.
    if (!panelvar1_) {
        hideChild("panel_stop_mc");
        showOptionsBlocker(false);
    }
    // Also true after restoreMembers has put back a started game, whose clock and inventory must
    // not be set up afresh.
    if (gamestart_) return;
    if (ShellApi* s = shell()) s->startLevelClock(config_.number);
    setupInventory();
    // From here probePlaying reports the level as being played, until the ending begins.
    gamestart_ = true;
}

// --- what scene clips wire ---

void LevelRuntime::wireThing(Clip& thing) {
    noteOffer(thing);
    thing.buttonMode = true;
    thing.on(PointerType::Down, "addstoragefunction",
             handler([](LevelRuntime& lv, Clip& target) { lv.pickUp(target); }));
}

void LevelRuntime::wireHotspot(Clip& hotspot) {
    // The event that triggers a use comes from the config, whereas pick-ups and navigation respond
    // to a press.
    hotspot.buttonMode = true;
    hotspot.on(config_.useOn, "hitobject",
               handler([](LevelRuntime& lv, Clip& target) { lv.useSelectedOn(target); }));
}

// The icon's name is the configured prefix plus the id, so "stobj" and 3 give stobj3, looked up
// inside the inventory clip. The result is null when either clip is missing.
Clip* LevelRuntime::itemIcon(int id) {
    const InventoryDef& inv = config_.inventory;
    Clip* sd = tryChild(inv.device);
    return sd ? sd->tryChild(inv.iconPrefix + std::to_string(id)) : nullptr;
}

std::vector<std::string> LevelRuntime::backButtonNames() const {
    std::vector<std::string> out;
    for (const BackButton& b : config_.backButtons)
        out.push_back(b.name);
    return out;
}

// --- helpers for level content ---

Clip* LevelRuntime::part(std::string_view path) {
    return find(path);
}

Clip* LevelRuntime::shownPart(std::string_view path) {
    Clip* c = tryFind(path);
    return c && c->onStage() && c->effectivelyVisible() ? c : nullptr;
}

void LevelRuntime::setFrame(std::string_view path, int frame) {
    if (Clip* c = part(path)) c->gotoAndStop(frame);
}

void LevelRuntime::showPart(std::string_view path, bool on) {
    if (Clip* c = part(path)) c->visible = on;
}

// True for an empty list, so a caller with no flags to require passes.
bool LevelRuntime::allSet(const std::vector<std::string>& flags) const {
    return std::all_of(flags.begin(), flags.end(), [this](auto& n) { return flag(n); });
}

} // namespace bh
