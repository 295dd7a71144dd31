// The generic state key (see state_key.h). Places are rounded to a tenth of a unit and alphas to
// a hundredth, so two ways of arriving at the same picture give the same key.
#include "runtime/state_key.h"

#include "platform/tween.h"
#include "runtime/explorable.h"

#include "runtime/level_probe.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace bh {

namespace {

void num(std::string& out, double v, double scale) {
    // Every clip's place is written in every key: to_chars, not a formatted print, for speed.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::llround(v * scale)));
    out.append(buf, r.ptr);
    out += ',';
}

// What a folded description leaves out (see foldedKey): the arrangement clips' places and
// fields, the level's record fields, whatever is inside a hidden clip but its own glow, and
// whether a clip at rest out of sight shows.
struct Fold {
    std::vector<const Clip*> arranged;
    std::vector<const Clip*> resting;
    std::vector<std::string> records; // of the level clip
    const Clip* level = nullptr;
    // Set while a panel is open, for the key that leaves out the view behind it: of the level's
    // parts only the bar and this panel are described, and not the level's frame.
    const Clip* panelOnly = nullptr;
    bool in(const Clip& c) const {
        return std::find(arranged.begin(), arranged.end(), &c) != arranged.end();
    }
    bool rests(const Clip& c) const {
        return std::find(resting.begin(), resting.end(), &c) != resting.end();
    }
};

// An arrangement clip folded: its parts' names and frames (an icon that shows a stone set in
// it), whatever their places. What shows and glows follows what is held and selected, and the
// marks of news on a page not in view follow the page.
void describeArranged(const Clip& c, std::string& out) {
    out += c.name();
    out += ':';
    out += std::to_string(c.currentFrame());
    out += '{';
    for (auto& ch : c.children())
        describeArranged(*ch, out);
    out += '}';
}

// The bar itself: its parts as a set, each without the number it is named by (a slot's number
// is its place; an item's icon is told by what it holds, and the items held are said apart).
void describeBar(const Clip& c, std::string& out) {
    out += c.name();
    out += ':';
    out += std::to_string(c.currentFrame());
    std::vector<std::string> parts;
    for (auto& ch : c.children()) {
        std::string part;
        describeArranged(*ch, part);
        std::size_t name = ch->name().size(), digits = name;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(ch->name()[digits - 1])))
            --digits;
        parts.push_back(part.erase(digits, name - digits));
    }
    std::sort(parts.begin(), parts.end());
    out += '{';
    for (const std::string& p : parts)
        out += p;
    out += '}';
}

void describeClip(const Clip& c, std::string& out, bool withFields, const Fold* fold) {
    if (fold && fold->in(c)) {
        describeBar(c, out);
        return;
    }
    const bool behind = fold && fold->panelOnly && &c == fold->level;
    out += c.name();
    out += '[';
    out += behind ? std::string("*") : std::to_string(c.currentFrame());
    const bool shows = c.visible && !(fold && fold->rests(c));
    out += shows ? 'v' : 'h';
    out += c.glow ? 'g' : '-';
    // A hidden clip's inside is set again when it is shown, but not its own glow: a glow given
    // for good (a pressed back button's) shows again with the clip.
    if (fold && !shows) {
        out += ']';
        return;
    }
    out += c.mouseEnabled ? 'm' : '-';
    out += ',';
    // A property a pulse or twinkle moves counts only as moving: its value depends on the
    // moment, and the same state seen a frame later must have the same key.
    const Tweens& tw = c.stage().tweens();
    auto prop = [&](Prop p, double v, double scale) {
        if (tw.running() && tw.endless(c, p))
            out += "~,";
        else
            num(out, v, scale);
    };
    prop(Prop::X, c.x, 10);
    prop(Prop::Y, c.y, 10);
    prop(Prop::Alpha, c.alpha, 100);
    prop(Prop::ScaleX, c.scaleX, 100);
    prop(Prop::ScaleY, c.scaleY, 100);
    if (withFields) {
        c.fields().forEach([&](const std::string& n, const Value& v) {
            if (fold && &c == fold->level &&
                std::find(fold->records.begin(), fold->records.end(), n) != fold->records.end())
                return;
            out += n;
            out += '=';
            out += toText(v);
            out += ';';
        });
    }
    if (auto* e = dynamic_cast<const Explorable*>(&c)) {
        out += '#';
        out += e->hiddenState();
    }
    if (!c.text.empty()) {
        out += '"';
        out += c.text;
    }
    out += '{';
    for (auto& ch : c.children())
        if ((!fold || !isSpotMark(*ch)) &&
            (!behind || fold->in(*ch) || ch.get() == fold->panelOnly))
            describeClip(*ch, out, withFields, fold);
    out += "}]";
}

StateKey hashOf(const std::string& s) {
    // The second hash runs over the text backwards from another seed, so the two are independent.
    std::uint64_t a = 14695981039346656037ULL, b = 0x9E3779B97F4A7C15ULL;
    const std::size_t n = s.size();
    for (std::size_t k = 0; k < n; ++k) {
        a = (a ^ static_cast<unsigned char>(s[k])) * 1099511628211ULL;
        b = (b ^ static_cast<unsigned char>(s[n - 1 - k])) * 1099511628211ULL;
    }
    return {a, b};
}

} // namespace

std::string StateKey::hex() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

namespace {

std::string describeWith(Stage& stage, Clip& level, const Fold* fold) {
    std::string out;
    out.reserve(8192);
    describeClip(level, out, true, fold);
    // The shell's own panels over the level (the options panel, its veil): where they stand and
    // whether they show, not what they count (the level clock ticks on in there).
    if (Clip* main = stage.main()) {
        out += "|shell:";
        out += std::to_string(main->currentFrame());
        for (auto& ch : main->children()) {
            out += ch->name();
            out += ch->visible ? 'v' : 'h';
            num(out, ch->x, 10);
            num(out, ch->y, 10);
        }
    }
    return out;
}

std::string describeFoldedWith(Stage& stage, Clip& level, const Clip* panelOnly) {
    Fold fold;
    fold.level = &level;
    fold.panelOnly = panelOnly;
    if (auto* a = dynamic_cast<ArrangedLevel*>(&level)) {
        fold.arranged = a->arrangementClips();
        fold.records = a->recordFields();
        fold.resting = a->restingClips();
    }
    std::string out = describeWith(stage, level, &fold);
    // The bar folded to what it holds: the items as a set, and the one selected.
    if (auto* probe = dynamic_cast<LevelProbe*>(&level)) {
        std::vector<int> held = probe->slotItems();
        std::sort(held.begin(), held.end());
        out += "|held:";
        for (int id : held)
            if (id != 0) out += std::to_string(id) + ',';
        out += "|selected:" + std::to_string(probe->probeSelected());
    }
    return out;
}

} // namespace

std::string describeState(Stage& stage, Clip& level) {
    return describeWith(stage, level, nullptr);
}

std::string describeFolded(Stage& stage, Clip& level) {
    return describeFoldedWith(stage, level, nullptr);
}

std::string describeInPanel(Stage& stage, Clip& level) {
    auto* probe = dynamic_cast<LevelProbe*>(&level);
    Clip* close = probe ? probe->openPanelClose() : nullptr;
    if (!close) return {};
    const Clip* panel = close;
    while (panel->parent() && panel->parent() != &level)
        panel = panel->parent();
    return "panel|" + describeFoldedWith(stage, level, panel);
}

StateKey inPanelKey(Stage& stage, Clip& level) {
    std::string d = describeInPanel(stage, level);
    return d.empty() ? StateKey{} : hashOf(d);
}

StateKey foldedKey(Stage& stage, Clip& level) {
    return hashOf(describeFolded(stage, level));
}

StateKey stateKey(Stage& stage, Clip& level) {
    return hashOf(describeState(stage, level));
}

StateKey progressKey(Clip& level) {
    std::string out = level.currentLabel() + '|';
    for (const auto& f : level.fields().setFlags()) {
        out += f;
        out += ',';
    }
    return hashOf(out);
}

} // namespace bh
