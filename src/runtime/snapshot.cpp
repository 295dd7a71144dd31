// Snapshots of a running level and putting them back (see snapshot.h).
#include "runtime/snapshot.h"

#include "runtime/bytes.h"
#include "runtime/explorable.h"
#include "runtime/restorable.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bh {

namespace {

constexpr long long kVersion = 3;

// Where a clip sits under the stage's root, as child indices; -1 for no clip (or one gone).
void putPlace(ByteWriter& w, const Clip* c) {
    std::vector<long long> at;
    for (; c && c->parent(); c = c->parent()) {
        const auto& kids = c->parent()->children();
        long long k = 0;
        while (k < static_cast<long long>(kids.size()) && kids[k].get() != c)
            ++k;
        at.push_back(k);
    }
    if (c == nullptr || c != &c->stage().root()) {
        w.i64(-1);
        return;
    }
    w.i64(static_cast<long long>(at.size()));
    for (auto k = at.rbegin(); k != at.rend(); ++k)
        w.i64(*k);
}

Clip* getPlace(ByteReader& r, Stage& stage) {
    long long n = r.i64();
    if (n > 1000) r.bad = true; // deeper than any display list: a damaged snapshot
    Clip* c = n >= 0 ? &stage.root() : nullptr;
    for (long long k = 0; k < n && r.ok(); ++k) {
        long long i = r.i64();
        if (c && i >= 0 && i < static_cast<long long>(c->children().size()))
            c = c->children()[static_cast<std::size_t>(i)].get();
        else
            c = nullptr;
    }
    return c;
}

void putValue(ByteWriter& w, const Value& v) {
    w.i64(static_cast<long long>(v.index()));
    if (auto* b = std::get_if<bool>(&v))
        w.i64(*b);
    else if (auto* i = std::get_if<std::int64_t>(&v))
        w.i64(*i);
    else if (auto* d = std::get_if<double>(&v))
        w.f64(*d);
    else
        w.str(std::get<std::string>(v));
}

Value getValue(ByteReader& r) {
    switch (r.i64()) {
    case 0:
        return Value{r.i64() != 0};
    case 1:
        return Value{static_cast<std::int64_t>(r.i64())};
    case 2:
        return Value{r.f64()};
    default:
        return Value{r.str()};
    }
}

void writeClip(ByteWriter& w, const Clip& c) {
    w.str(c.name());
    w.str(c.className());
    w.i64(c.currentFrame());
    w.i64(c.isPlaying());
    w.i64(c.visible);
    w.i64(c.mouseEnabled);
    w.i64(c.mouseChildren);
    w.i64(c.buttonMode);
    w.f64(c.x);
    w.f64(c.y);
    w.f64(c.scaleX);
    w.f64(c.scaleY);
    w.f64(c.alpha);
    w.i64(c.glow.has_value());
    if (c.glow) {
        w.i64(c.glow->color);
        w.f64(c.glow->alpha);
        w.f64(c.glow->blurX);
        w.f64(c.glow->blurY);
        w.f64(c.glow->strength);
        w.i64(c.glow->quality);
    }
    w.str(c.text);
    w.i64(static_cast<long long>(c.fields().size()));
    c.fields().forEach([&](const std::string& n, const Value& v) {
        w.str(n);
        putValue(w, v);
    });
    auto keys = c.listenerKeys();
    w.i64(static_cast<long long>(keys.size()));
    for (const auto& [type, key] : keys) {
        w.i64(static_cast<long long>(type));
        w.str(key);
    }
    auto* e = dynamic_cast<const Explorable*>(&c);
    w.str(e ? e->hiddenState() : std::string());
    auto* m = dynamic_cast<const Restorable*>(&c);
    w.str(m ? m->saveMembers() : std::string());
    w.i64(static_cast<long long>(c.children().size()));
    for (const auto& ch : c.children())
        writeClip(w, *ch);
}

struct Node {
    std::string name, className;
    int frame = 0;
    bool playing = false, visible = true, mouseEnabled = true, mouseChildren = true,
         buttonMode = false;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    std::optional<Glow> glow;
    std::string text;
    std::vector<std::pair<std::string, Value>> fields;
    std::vector<std::pair<PointerType, std::string>> listeners;
    std::string hidden, members;
    std::vector<Node> children;
};

bool readClip(ByteReader& r, Node& n, int depth) {
    if (depth > 64) return false;
    n.name = r.str();
    n.className = r.str();
    n.frame = static_cast<int>(r.i64());
    n.playing = r.i64() != 0;
    n.visible = r.i64() != 0;
    n.mouseEnabled = r.i64() != 0;
    n.mouseChildren = r.i64() != 0;
    n.buttonMode = r.i64() != 0;
    n.x = r.f64();
    n.y = r.f64();
    n.scaleX = r.f64();
    n.scaleY = r.f64();
    n.alpha = r.f64();
    if (r.i64()) {
        Glow g;
        g.color = static_cast<unsigned>(r.i64());
        g.alpha = r.f64();
        g.blurX = r.f64();
        g.blurY = r.f64();
        g.strength = r.f64();
        g.quality = static_cast<int>(r.i64());
        n.glow = g;
    }
    n.text = r.str();
    long long nf = r.i64();
    if (nf < 0 || nf > 100000) return false;
    for (long long k = 0; k < nf && r.ok(); ++k) {
        std::string name = r.str();
        n.fields.emplace_back(std::move(name), getValue(r));
    }
    long long nl = r.i64();
    if (nl < 0 || nl > 1000) return false;
    for (long long k = 0; k < nl && r.ok(); ++k) {
        long long type = r.i64();
        if (type < 0 || type > static_cast<long long>(PointerType::Move)) return false;
        n.listeners.emplace_back(static_cast<PointerType>(type), r.str());
    }
    n.hidden = r.str();
    n.members = r.str();
    long long nc = r.i64();
    if (nc < 0 || nc > 100000) return false;
    n.children.resize(static_cast<std::size_t>(nc));
    for (auto& ch : n.children)
        if (!r.ok() || !readClip(r, ch, depth + 1)) return false;
    return r.ok();
}

// A snapshot writes the fields in the registry's name order, so one walk puts them back.
void putFields(Clip& c, const Node& n) {
    c.fields().assign(n.fields);
}

struct Restorer {
    std::vector<std::pair<Restorable*, const std::string*>> members;
    std::string why;
    bool arrive = true;

    bool put(Clip& c, const Node& n, bool isLevel) {
        if (c.name() != n.name) {
            why = "a clip is named " + c.name() + ", not " + n.name;
            return false;
        }
        auto* m = dynamic_cast<Restorable*>(&c);
        if (isLevel) {
            putFields(c, n);
            if (m) m->restoreMembers(n.members, true);
        }
        // Arriving again runs the frame's script, which wires the clip's pieces as the fields
        // say (a pick-up offered, a button live); a later pass puts back what it moved.
        if (arrive || c.currentFrame() != n.frame) c.gotoAndStop(n.frame);
        if (c.discarded()) {
            why = n.name + " left the display list while being put back";
            return false;
        }
        if (n.playing && !c.isPlaying()) c.play();
        if (!n.playing && c.isPlaying()) c.stop();
        c.visible = n.visible;
        c.mouseEnabled = n.mouseEnabled;
        c.mouseChildren = n.mouseChildren;
        c.buttonMode = n.buttonMode;
        c.x = n.x;
        c.y = n.y;
        c.scaleX = n.scaleX;
        c.scaleY = n.scaleY;
        c.alpha = n.alpha;
        c.glow = n.glow;
        c.text = n.text;
        putFields(c, n);
        if (m) members.emplace_back(m, &n.members);
        // Children made at run time (a level's library objects) are added last: those the
        // snapshot lacks go, those it has are made again, of their class.
        std::size_t same = 0;
        while (same < c.children().size() && same < n.children.size() &&
               c.children()[same]->name() == n.children[same].name &&
               c.children()[same]->className() == n.children[same].className)
            ++same;
        for (std::size_t k = same; k < c.children().size(); ++k)
            if (c.fromTimeline(c.children()[k].get())) {
                why = "the children of " + n.name + " differ from " + c.children()[k]->name();
                return false;
            }
        while (c.children().size() > same)
            c.removeChild(c.children().back().get());
        for (std::size_t k = same; k < n.children.size(); ++k) {
            ClipPtr made = c.stage().instantiate(n.children[k].className);
            if (!made) {
                why = "cannot make a " + n.children[k].className + " in " + n.name;
                return false;
            }
            made->setName(n.children[k].name);
            c.addChild(made);
            made->enterFirstFrame();
        }
        // The children as they stand now: held, since putting one back may change the list.
        std::vector<ClipPtr> kids = c.children();
        if (kids.size() != n.children.size()) {
            why = "clip " + n.name + " has " + std::to_string(kids.size()) + " children, not " +
                  std::to_string(n.children.size());
            return false;
        }
        for (std::size_t k = 0; k < kids.size(); ++k)
            if (!put(*kids[k], n.children[k], false)) return false;
        if (c.children().size() != n.children.size()) {
            why = "the children of " + n.name + " changed while being put back";
            return false;
        }
        // A mechanism's own state goes on last, over its pieces as they stand now.
        if (auto* e = dynamic_cast<Explorable*>(&c)) e->restoreHidden(n.hidden);
        return true;
    }
};

// Shown and on the canvas: a closed panel's button, slid out of view, takes no taps.
bool tappable(const Clip& c) {
    if (!c.effectivelyVisible()) return false;
    Rect b = c.stageBounds();
    return b.x < Stage::kWidth && b.y < Stage::kHeight && b.x + b.w > 0 && b.y + b.h > 0;
}

// What takes taps as it did: a handler the game put back onto has wired and the state did not
// have goes (a button a later flag wired), and one a clip a tap can reach had that nothing wired
// again refuses the snapshot (the caller replays instead); a hidden clip, or one off the canvas,
// takes no taps (a thing picked up keeps its handler in play, not on a game put back). The key does
// not read handlers, so this is what keeps a state put back from offering other taps than the same
// state played to. While a delay is pending (a mechanism wires its pieces a moment after its
// arrival) a missing handler may still come: the caller lets the delays run out and puts the
// snapshot back again, and that pass checks.
bool putListeners(Clip& c, const Node& n, bool pending, std::string& why) {
    for (const auto& l : c.listenerKeys())
        if (std::find(n.listeners.begin(), n.listeners.end(), l) == n.listeners.end())
            c.off(l.first, l.second);
    const auto now = c.listenerKeys();
    for (const auto& l : n.listeners) {
        if (!pending && tappable(c) && std::find(now.begin(), now.end(), l) == now.end()) {
            why = n.name + " has no " + l.second + " handler wired as it had";
            return false;
        }
    }
    if (c.children().size() != n.children.size()) {
        why = "clip " + n.name + " changed while its handlers were put back";
        return false;
    }
    for (std::size_t k = 0; k < n.children.size(); ++k)
        if (!putListeners(*c.children()[k], n.children[k], pending, why)) return false;
    return true;
}

} // namespace

std::string snapshotLevel(Stage& stage, Clip& level) {
    ByteWriter w;
    w.i64(kVersion);
    w.u64(stage.random().state());
    w.i64(stage.clock().untilNextTick());
    w.f64(stage.pointer().x);
    w.f64(stage.pointer().y);
    Clip* over = stage.hovered();
    putPlace(w, over && !over->discarded() ? over : nullptr);
    writeClip(w, level);
    Clip* main = stage.main();
    w.i64(main ? main->currentFrame() : 0);
    w.i64(main ? static_cast<long long>(main->children().size()) : 0);
    if (main)
        for (const auto& ch : main->children()) {
            w.str(ch->name());
            w.i64(ch->visible);
            w.f64(ch->x);
            w.f64(ch->y);
        }
    return w.buf;
}

RestoreResult restoreLevel(Stage& stage, Clip& level, const std::string& snapshot, bool arrive) {
    ByteReader r{snapshot};
    RestoreResult out;
    if (r.i64() != kVersion) {
        out.why = "not a snapshot of this version";
        return out;
    }
    std::uint64_t random = r.u64();
    TimeMs phase = r.i64();
    Point pointer{r.f64(), r.f64()};
    ByteReader overAt = r; // read once the clips are back
    getPlace(r, stage);
    // A search puts the same snapshot back before each of a state's actions: its clip tree is
    // read once and kept until another snapshot comes.
    static std::string parsedBytes;
    static Node parsed;
    static std::size_t parsedEnd = 0;
    if (parsedBytes.empty() || parsedBytes != snapshot) {
        parsedBytes.clear();
        parsed = Node{};
        if (!readClip(r, parsed, 0)) {
            out.why = "a damaged snapshot";
            return out;
        }
        parsedBytes = snapshot;
        parsedEnd = r.at;
    } else {
        r.at = parsedEnd;
    }
    const Node& root = parsed;
    int mainFrame = static_cast<int>(r.i64());
    long long nMain = r.i64();
    Clip* main = stage.main();
    if (main ? main->currentFrame() != mainFrame ||
                   static_cast<long long>(main->children().size()) != nMain
             : nMain != 0) {
        out.why = "the shell is on another screen";
        return out;
    }
    // The clock to the same place in its frame: a tween started by the next tap then ends on
    // the same tick as it did after the taps that first led here.
    if (phase >= 1 && phase <= Clock::kTickMs) {
        TimeMs ahead = (stage.clock().untilNextTick() - phase + Clock::kTickMs) % Clock::kTickMs;
        if (ahead > 0) stage.advance(ahead);
    }
    // The pointer first: moving it runs the overs and outs that moving it between taps would.
    if (stage.pointer().x != pointer.x || stage.pointer().y != pointer.y)
        stage.pointerMove(pointer);
    ClipPtr hold = level.self();
    std::vector<std::pair<Restorable*, const std::string*>> members;
    // Every clip onto its frame first, arriving only where the frame differs: the view's
    // arrival then wires what those frames hold (a use hotspot only a scene clip's first frame
    // has, its clip moved on in the game put back onto), as a player's arrival finds it. Then
    // every clip arrives again on its frame, and a pass without arrivals puts back what the
    // scripts of that one changed. The first pass may fail where the tree differs; the next
    // says why.
    for (int pass = arrive ? -1 : 1; pass < 2; ++pass) {
        Restorer put;
        put.arrive = pass == 0;
        if (!put.put(level, root, true)) {
            if (pass < 0) continue;
            out.why = put.why;
            return out;
        }
        members = std::move(put.members);
    }
    putFields(level, root);
    for (auto& [m, bytes] : members)
        m->restoreMembers(*bytes, false);
    if (!putListeners(level, root, stage.clock().untilNextTimeout() >= 0, out.why)) return out;
    for (long long k = 0; k < nMain; ++k) {
        std::string name = r.str();
        Clip& ch = *main->children()[static_cast<std::size_t>(k)];
        ch.visible = r.i64() != 0;
        ch.x = r.f64();
        ch.y = r.f64();
        if (ch.name() != name) {
            out.why = "the shell's panels differ";
            return out;
        }
    }
    if (!r.ok()) {
        out.why = "a damaged snapshot";
        return out;
    }
    // What the pointer was over: a tap that moves it away runs that clip's out (an icon's hover
    // label hidden), whatever the move onto the pointer's place above hit in the game as it was.
    stage.setHovered(getPlace(overAt, stage));
    stage.random().seed(random);
    stage.dirty = true;
    out.ok = true;
    return out;
}

} // namespace bh
