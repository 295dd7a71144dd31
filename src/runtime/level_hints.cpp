// Looking up and showing a level's hints (see level_hints.h). Nothing here sets a field, moves a
// clip, starts a timer or plays a frame: the only trace a hint leaves is the stage's spot mark.
#include "runtime/level_hints.h"

#include "platform/driver.h"
#include "platform/stage.h"
#include "runtime/clip_fields.h"
#include "runtime/explorable.h"
#include "runtime/hint_search.h"
#include "runtime/level_api.h"
#include "runtime/level_probe.h"
#include "runtime/level_runtime.h"
#include "runtime/state_key.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace bh {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream is(text);
    for (std::string l; std::getline(is, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream is(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string s; is >> s;)
        w.push_back(s);
    return w;
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to && k < lines.size(); ++k)
        out += lines[k] + "\n";
    return out;
}

// The lines of an action's first step: its first input and the waits after it.
std::size_t firstStepEnd(const std::vector<std::string>& lines) {
    std::size_t k = lines.empty() ? 0 : 1;
    while (k < lines.size() && !words(lines[k]).empty() && words(lines[k])[0] == "wait")
        ++k;
    return k;
}

bool inside(const Clip* c, const Clip* of) {
    for (; c; c = c->parent())
        if (c == of) return true;
    return false;
}

// A tap on the middle of the clip reaches it: shown, and not covered by a blocker or a panel.
bool reachable(Stage& s, Clip* c) {
    if (!c || !c->effectivelyVisible()) return false;
    Rect b = c->stageBounds();
    return !b.empty() && inside(s.hitTest(b.centre()), c);
}

// The control the first input of `line` reaches, or null when that input would reach nothing
// it was meant for (the state differs from the one the hint was made in).
Clip* firstTarget(Stage& s, const std::string& line) {
    auto w = words(line);
    if (w.empty() || (w[0] != "tap" && w[0] != "down")) return nullptr;
    Driver d(s);
    if (w.size() == 2) {
        Clip* c = d.tryResolve(w[1]);
        return reachable(s, c) ? c : nullptr;
    }
    if (w.size() != 3) return nullptr;
    Point p;
    try {
        p = {std::stod(w[1]), std::stod(w[2])};
    } catch (...) {
        return nullptr;
    }
    Clip* hit = s.hitTest(p);
    if (!hit) return nullptr;
    // A tap made at a point names its control in a comment: it must still be what is hit.
    if (auto hash = line.find('#'); hash != std::string::npos) {
        std::string path = line.substr(hash + 1);
        path.erase(0, path.find_first_not_of(" \t"));
        path.erase(path.find_last_not_of(" \t\r") + 1);
        if (path.size() > 7 && path.ends_with(" (drag)")) path.resize(path.size() - 7);
        if (Clip* c = path.empty() ? nullptr : d.tryResolve(path))
            return inside(hit, c) ? c : nullptr;
    }
    // A drag's piece: the nearest clip under the point that listens for the pointer.
    for (Clip* c = hit; c; c = c->parent())
        if (c->hasListener(PointerType::Down) || c->hasListener(PointerType::Click)) return c;
    return hit;
}

// The item an inventory icon stands for (its `id`, else the number its name ends in).
int itemOfIcon(const Clip& icon) {
    if (int id = intField(icon, "id")) return id;
    const std::string& n = icon.name();
    std::size_t k = n.size();
    while (k > 0 && std::isdigit(static_cast<unsigned char>(n[k - 1])))
        --k;
    int id = 0;
    std::from_chars(n.data() + k, n.data() + n.size(), id); // left 0 when out of range
    return id;
}

// The slot an icon lies in: the clip beside it that holds its item.
Clip* slotOfIcon(Clip& icon) {
    const int id = itemOfIcon(icon);
    if (Clip* p = icon.parent())
        for (auto& c : p->children())
            if (c.get() != &icon && id && intField(*c, "objectId") == id &&
                intField(*c, "free", 1) == 1)
                return c.get();
    return &icon;
}

// The mechanism (a puzzle that describes its moves) a piece belongs to, inside the level.
Explorable* mechanismOf(Clip& level, Clip& piece) {
    for (Clip* c = &piece; c && c != &level; c = c->parent())
        if (auto* m = dynamic_cast<Explorable*>(c)) return m;
    return nullptr;
}

// A clip's script path from the level ("level.stone.puz.s1").
std::string pathFrom(Clip& level, Clip& c) {
    std::string path;
    for (Clip* k = &c; k && k != &level; k = k->parent())
        path = "." + k->name() + path;
    return "level" + path;
}

// An item to select that is held on a page of the bar not in view: the arrow towards its page.
Clip* arrowTowards(Clip& level, const std::string& line) {
    auto* rt = dynamic_cast<LevelRuntime*>(&level);
    auto w = words(line);
    if (!rt || w.size() != 2 || w[0] != "tap") return nullptr;
    Clip* icon = Driver(level.stage()).tryResolve(w[1]);
    const int slot = icon ? rt->slotOf(itemOfIcon(*icon)) : 0;
    if (!slot) return nullptr;
    const InventoryDef& inv = rt->config().inventory;
    Clip* arrow = level.tryChild(slot > (rt->page() + 1) * inv.pageSize ? inv.next : inv.prev);
    return reachable(level.stage(), arrow) ? arrow : nullptr;
}

} // namespace

// A mechanism's move in the table holds for the mechanism as the explorer met it (its deal of
// cards, its dials where they stood). Away from the states it met, the mechanism says its own
// move from where it stands; the waits are the table's, and a second at least, for it to rest.
LevelHints::Pick LevelHints::mechanismMove(Clip& level, Explorable& m,
                                           const std::vector<std::string>& tableLines) {
    Pick p;
    auto moves = m.moves();
    auto* mc = dynamic_cast<Clip*>(&m);
    if (moves.empty() || !mc) return p;
    long long waited = 0;
    for (const std::string& l : tableLines)
        if (auto w = words(l); w.size() == 2 && w[0] == "wait") {
            long long ms = 0;
            std::from_chars(w[1].data(), w[1].data() + w[1].size(), ms);
            waited += std::clamp(ms, 0LL, 60000LL);
        }
    for (const std::string& piece : moves.front()) {
        Clip* c = mc->tryFind(piece);
        if (!c) return {};
        if (!p.mark) {
            if (!reachable(level.stage(), c)) return {};
            p.mark = c;
        }
        p.lines += "tap " + pathFrom(level, *c) + "\n";
    }
    p.lines += "wait " + std::to_string(std::max(waited, 1000LL)) + "\n";
    return p;
}

const HintTable* LevelHints::table(Clip& level) {
    if (!read_) {
        read_ = true;
        const std::string& dir = level.stage().assetsDir;
        const std::string path = dir + "/hints/" + level.className() + ".json";
        std::ifstream in(path);
        if (!dir.empty() && in) {
            std::stringstream ss;
            ss << in.rdbuf();
            try {
                table_ = std::make_unique<HintTable>(readHintTable(ss.str()));
            } catch (const std::exception& e) {
                std::cerr << "brimhollow: " << path << ": " << e.what() << " (no hints)\n";
            }
        }
    }
    return table_.get();
}

// How a hint is shown: its first spot marked, an item to select first by its slot (or the
// arrow towards its page), a mechanism met away from the table's states by its own next move.
// `exact`: the action was found for this very state (not a neighbour's by its progress key).
LevelHints::Pick LevelHints::shown(Clip& level, const HintAction& a, bool exact, int selected,
                                   const StateKey& progress) {
    Stage& s = level.stage();
    Pick p;
    const std::vector<std::string> lines = splitLines(a.lines);
    const std::size_t cut = firstStepEnd(lines);
    Clip* first = lines.empty() ? nullptr : firstTarget(s, lines[0]);
    const bool pair = !a.then.empty() && cut < lines.size();
    // (Only an icon on the bar stands for an item: a spot's name may end in a number too.)
    const bool icon = first && slotOfIcon(*first) != first;
    if (pair && icon && selected && itemOfIcon(*first) == selected) {
        // The item is in hand already: on to the spot it is used on.
        Clip* use = firstTarget(s, lines[cut]);
        if (use) p = {use, joined(lines, cut, lines.size()), ""};
    } else if (Explorable* m = first && !exact ? mechanismOf(level, *first) : nullptr) {
        p = mechanismMove(level, *m, lines);
    } else if (first) {
        // An item to select, alone or as half of a pair, is marked by its slot.
        p = {slotOfIcon(*first), a.lines, ""};
        if (pair) pending_ = a, pendingAt_ = progress;
    }
    if (!first && !lines.empty())
        if (Clip* arrow = arrowTowards(level, lines[0]))
            p = {arrow, "tap " + pathFrom(level, *arrow) + "\nwait 1000\n", ""};
    return p;
}

LevelHints::Pick LevelHints::pick(Clip& level) {
    Stage& s = level.stage();
    Pick p;
    auto* probe = dynamic_cast<LevelProbe*>(&level);
    const HintTable* t = table(level);
    const StateKey key = foldedKey(s, level), progress = progressKey(level);
    const int selected = probe ? probe->probeSelected() : 0;
    const HintAction* a = t ? t->byState(key) : nullptr;
    const bool exact = a != nullptr;
    if (!a && selected && !pending_.then.empty() && pendingAt_ == progress) a = &pending_;
    if (!a && t) a = t->byProgress(progress);
    if (!a) p.why = t ? "the hints know nothing of this moment" : "this level has no hints";
    if (a) {
        p = shown(level, *a, exact, selected, progress);
        if (p.lines.empty()) p.why = "the hinted spot cannot be reached from here";
    }
    // Off the table: a look a few actions ahead, from this very state, to one the table knows
    // or one that has done more.
    if (p.lines.empty() && t) {
        if (!search_ && hintSearchMaker()) search_ = hintSearchMaker()(level);
        if (auto found = search_ ? search_->wayOn(level, *t) : std::nullopt) {
            Pick q = shown(level, *found, true, selected, progress);
            if (!q.lines.empty()) return q;
        } else if (search_) {
            p.why += " (nor is a way on found a few actions ahead)";
        }
    }
    if (!p.lines.empty()) return p;
    // No way on known: the way back, where there is one, else the button itself says so.
    if (probe && reachable(s, probe->openPanelClose())) {
        p.mark = probe->openPanelClose();
        return p;
    }
    if (auto* api = dynamic_cast<LevelApi*>(&level))
        for (const std::string& n : api->backButtonNames())
            if (Clip* b = level.tryChild(n); reachable(s, b)) {
                p.mark = b;
                return p;
            }
    p.mark = level.tryChild(kButton);
    return p;
}

void LevelHints::show(Clip& level) {
    Pick p = pick(level);
    if (p.mark) level.stage().markSpot(*p.mark, kMarkMs);
}

bool LevelHints::lines(Clip& level, std::string& out, std::string& why) {
    Pick p = pick(level);
    out = p.lines;
    why = p.why;
    return !out.empty();
}

void LevelHints::wire(Clip& level) {
    ClipWeak w = level.self();
    auto ask = [this, w] {
        auto lv = w.lock();
        if (lv && !lv->discarded()) show(*lv);
    };
    if (Clip* b = level.tryChild(kButton)) {
        b->buttonMode = true;
        b->on(PointerType::Down, "hintfun", [ask](const PointerEvent&) { ask(); });
    }
    if (keyWired_) return;
    keyWired_ = true;
    // The key does what a tap on the button does, when a tap would reach it (not under the
    // options panel, a blocker or the close dialog).
    level.stage().onKey(level.ownerId(), [this, w, ask](KeyEvent& e) {
        auto lv = w.lock();
        if (e.key != Key::H || !lv || lv->discarded()) return;
        Clip* b = lv->tryChild(kButton);
        if (!b || reachable(lv->stage(), b)) ask();
    });
}

} // namespace bh
