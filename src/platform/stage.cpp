// The stage: class creation, frame work per tick, and input turned into clip events.
// Hit testing uses the layout's art rectangles, so headless runs hit-test like the window.
#include "stage.h"

#include "script_host.h"

#include <algorithm>
#include <iostream>

namespace bh {

Stage::Stage() : tweens_(clock_) {
    root_ = std::make_shared<Clip>(*this);
    root_->setName("stage");
}

Stage::~Stage() {
    // Clips outliving the stage would reach back into it; drop the tree first. Listeners,
    // timers and tweens may hold the last reference to a clip whose destructor cancels what it
    // owns through the stage, so they go while the stage is still whole.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    listeners.clear();
    root_.reset();
    clock_.cancelAll();
    tweens_.cancelAll();
}

void Stage::registerClass(const std::string& name, Factory f) {
    factories_[name] = std::move(f);
}

bool Stage::knows(const std::string& name) const {
    return factories_.count(name) || library_.find(name);
}

ClipPtr Stage::instantiate(const std::string& className) {
    auto f = factories_.find(className);
    const ClassDef* def = library_.find(className);
    if (f == factories_.end() && !def) return nullptr;
    ClipPtr c = f != factories_.end() ? f->second(*this) : std::make_shared<Clip>(*this);
    c->applyDef(def, className);
    c->construct();
    return c;
}

ClipPtr Stage::create(const std::string& className, Clip* parent) {
    ClipPtr c = instantiate(className);
    if (!c) return nullptr;
    if (parent) parent->addChild(c);
    c->enterFirstFrame();
    return c;
}

void Stage::setMain(ClipPtr c) {
    main_ = c.get();
    scriptHost_ = dynamic_cast<ScriptHost*>(main_);
    root_->addChild(std::move(c));
}

void Stage::ownerDiscarded(OwnerId id) {
    clock_.cancelOwner(id);
    tweens_.cancelOwner(id);
    std::erase_if(listeners_, [id](auto& kv) { return kv.second.owner == id; });
    if (auto d = dragged_.lock(); d && d->ownerId() == id) dragged_.reset();
}

void Stage::collectPlaying(Clip& c, std::vector<ClipWeak>& out) {
    if (c.isPlaying()) out.push_back(c.self());
    for (auto& ch : c.children())
        collectPlaying(*ch, out);
}

void Stage::advance(TimeMs ms) {
    clock_.advance(ms, [this] {
        tweens_.tick();
        if (!mayPlay_) return;
        std::vector<ClipWeak> playing;
        collectPlaying(*root_, playing);
        if (playing.empty()) mayPlay_ = false; // until a clip plays or a subtree is attached
        for (auto& w : playing)
            if (auto c = w.lock()) c->tick();
    });
    dirty = true;
}

namespace {
bool anyPlaying(const Clip& c) {
    if (c.isPlaying() && c.totalFrames() > 1) return true;
    for (auto& ch : c.children())
        if (anyPlaying(*ch)) return true;
    return false;
}

// Whether a clip with no children takes a tap at p (in its parent's coordinates), as hitIn
// would say; most clips a tap passes over are such leaves (slots, labels, frames).
bool leafHit(const Clip& c, Point p) {
    if (!c.visible || !c.mouseEnabled || c.scaleX == 0 || c.scaleY == 0) return false;
    const Rect r = c.ownRect();
    return !r.empty() && r.contains({(p.x - c.x) / c.scaleX, (p.y - c.y) / c.scaleY});
}

// Topmost hit under p within c (c itself included), or null. p is in c's parent's
// coordinates: each level turns it into its own on the way down, so a tap costs one pass
// over the tree and no walk back up to the root per clip.
Clip* hitIn(Clip& c, Point p) {
    if (!c.visible) return nullptr;
    // A clip scaled to nothing covers no point (its inverse would put every point on its
    // origin); one that keeps its children's events and takes none itself lets them through.
    if (c.scaleX == 0 || c.scaleY == 0) return nullptr;
    if (!c.mouseChildren && !c.mouseEnabled) return nullptr;
    const Point l{(p.x - c.x) / c.scaleX, (p.y - c.y) / c.scaleY};
    auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Clip& k = **it;
        Clip* h = k.children().empty() ? (leafHit(k, l) ? &k : nullptr) : hitIn(k, l);
        if (h) return c.mouseChildren ? h : &c;
    }
    if (!c.mouseEnabled) return nullptr;
    Rect r = c.ownRect();
    if (r.empty()) return nullptr;
    return r.contains(l) ? &c : nullptr;
}
} // namespace

bool Stage::animating() const {
    return tweens_.running() || (mayPlay_ && anyPlaying(*root_)) || spotMark() != nullptr;
}

void Stage::markSpot(Clip& c, TimeMs ms) {
    mark_ = {c.self(), clock_.now(), clock_.now() + std::max<TimeMs>(ms, 1)};
    dirty = true;
}

Clip* Stage::spotMark(double* phase) const {
    const TimeMs now = clock_.now();
    if (now >= mark_.until) return nullptr;
    ClipPtr c = mark_.clip.lock();
    if (!c || c->discarded() || !c->onStage() || !c->effectivelyVisible()) return nullptr;
    if (phase) *phase = double(now - mark_.from) / double(mark_.until - mark_.from);
    return c.get();
}

bool Stage::settling() const {
    return clock_.pendingOneShots() > 0 || clock_.tickListeners() > 0 || tweens_.ending() ||
           (mayPlay_ && anyPlaying(*root_));
}

Clip* Stage::hitTest(Point p) const {
    Clip* h = hitIn(*root_, p);
    return h == root_.get() ? nullptr : h;
}

void Stage::dispatchBubbling(Clip* target, PointerType type, Point p) {
    if (!target) return;
    // Most events (moves, overs) reach no listener at all: say so before holding the chain.
    bool heard = false;
    for (Clip* c = target; c && !heard; c = c->parent())
        heard = c->hasListener(type);
    if (!heard) return;
    std::vector<ClipPtr> chain;
    for (Clip* c = target; c; c = c->parent())
        chain.push_back(c->self());
    PointerEvent e{type, target, nullptr, p};
    ClipPtr holdTarget = chain.front();
    for (auto& c : chain) {
        if (c->discarded()) continue;
        e.currentTarget = c.get();
        c->dispatch(e);
    }
}

void Stage::pointerDown(Point p) {
    Clip* t = moveAndHit(p);
    downTarget_ = t ? t->self() : ClipWeak{};
    dispatchBubbling(t, PointerType::Down, p);
    dirty = true;
}

void Stage::pointerUp(Point p) {
    Clip* t = moveAndHit(p);
    ClipPtr hold = t ? t->self() : nullptr;
    dispatchBubbling(t, PointerType::Up, p);
    // Release anywhere: stage listeners hear every up, wherever it lands.
    notify([](const Listener& l) { return l.pointer && l.type == PointerType::Up; },
           [p](const Listener& l) { l.pointer(p); });
    // A click is a down and an up on the same object (or inside it).
    ClipPtr down = downTarget_.lock();
    downTarget_.reset();
    if (down && hold && !down->discarded()) {
        for (Clip* c = hold.get(); c; c = c->parent()) {
            if (c == down.get()) {
                dispatchBubbling(down.get(), PointerType::Click, p);
                break;
            }
        }
    }
    dirty = true;
}

void Stage::pointerMove(Point p) {
    moveAndHit(p);
}

Clip* Stage::moveAndHit(Point p) {
    pointer_ = p;
    if (auto d = dragged_.lock()) {
        Clip* parent = d->parent();
        Point local = parent ? parent->stageToLocal(p) : p;
        d->x = dragLock_ ? local.x : local.x - dragOffset_.x;
        d->y = dragLock_ ? local.y : local.y - dragOffset_.y;
        dirty = true;
    }
    Clip* t = hitTest(p);
    const std::uint64_t ran = handlersRun_;
    ClipPtr old = hovered_.lock();
    if (old.get() != t) {
        if (old && !old->discarded()) dispatchBubbling(old.get(), PointerType::Out, p);
        hovered_ = t ? t->self() : ClipWeak{};
        if (t) dispatchBubbling(t, PointerType::Over, p);
    }
    if (t) dispatchBubbling(t, PointerType::Move, p);
    notify([](const Listener& l) { return l.pointer && l.type == PointerType::Move; },
           [p](const Listener& l) { l.pointer(p); });
    // Only a handler can change what lies under the pointer: while none ran, the hit stands.
    return handlersRun_ == ran ? t : hitTest(p);
}

Clip* Stage::hovered() const {
    return hovered_.lock().get();
}

void Stage::key(Key k) {
    KeyEvent e{k, false};
    notify([](const Listener& l) { return bool(l.key); }, [&e](const Listener& l) { l.key(e); });
    // The back key's default action closes the app unless a listener cancelled it.
    if (k == Key::Back && !e.defaultPrevented && services_.lifecycle) services_.lifecycle->exit();
    dirty = true;
}

void Stage::app(AppEvent ev) {
    notify([](const Listener& l) { return bool(l.app); }, [ev](const Listener& l) { l.app(ev); });
    dirty = true;
}

void Stage::notify(const std::function<bool(const Listener&)>& pick,
                   const std::function<void(const Listener&)>& run) {
    // Listeners may add or remove listeners (their own among them) while they run: take the
    // handles first and run a copy of each one still there.
    std::vector<int> handles;
    for (auto& [h, l] : listeners_)
        if (pick(l)) handles.push_back(h);
    for (int h : handles) {
        auto it = listeners_.find(h);
        if (it == listeners_.end()) continue;
        Listener copy = it->second;
        ++handlersRun_;
        run(copy);
    }
}

int Stage::onStagePointer(OwnerId owner, PointerType type, std::function<void(Point)> fn) {
    int h = nextListener_++;
    listeners_[h] = Listener{owner, type, std::move(fn), {}, {}};
    return h;
}

int Stage::onKey(OwnerId owner, std::function<void(KeyEvent&)> fn) {
    int h = nextListener_++;
    listeners_[h] = Listener{owner, PointerType::Down, {}, std::move(fn), {}};
    return h;
}

int Stage::onApp(OwnerId owner, std::function<void(AppEvent)> fn) {
    int h = nextListener_++;
    listeners_[h] = Listener{owner, PointerType::Down, {}, {}, std::move(fn)};
    return h;
}

void Stage::removeListener(int handle) {
    listeners_.erase(handle);
}

void Stage::setDragged(Clip* c, bool lockCenter) {
    dragged_ = c ? c->self() : ClipWeak{};
    dragLock_ = lockCenter;
    if (c && !lockCenter) {
        Point local = c->parent() ? c->parent()->stageToLocal(pointer_) : pointer_;
        dragOffset_ = {local.x - c->x, local.y - c->y};
    }
    if (c && lockCenter) pointerMove(pointer_);
}

Clip* Stage::dragged() const {
    return dragged_.lock().get();
}

ClipPtr bootMain(Stage& stage, const std::string& mainClass) {
    ClipPtr m = stage.instantiate(mainClass);
    if (!m) {
        std::cerr << "brimhollow: no class " << mainClass << " to start with\n";
        return nullptr;
    }
    m->setName("root");
    stage.setMain(m);
    m->enterFirstFrame();
    return m;
}

} // namespace bh
