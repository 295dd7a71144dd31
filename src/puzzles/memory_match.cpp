// The memory match: the deal uses randomNumber on the stage's random source, so a seeded run
// deals the same faces. Each card keeps its face number in its field "prob".
#include "puzzles/memory_match.h"

#include "nature/random_number.h"
#include "platform/stage.h"
#include "puzzles/level_link.h"
#include "runtime/feedback.h"

namespace bh {

namespace {
const std::string kTurn = "turn";

int faceOf(const Clip& c) {
    auto v = c.fields().get("prob");
    return v ? static_cast<int>(asWhole(*v).value_or(0)) : 0;
}
} // namespace

void MemoryMatch::construct() {
    addFrameScript(1, [this] {
        // Face down until the deal, so no card shows a picture it will not keep.
        for (int n = 1; n <= def_.cards; ++n)
            if (Clip* c = card(n)) c->gotoAndStop(def_.back);
        stage().clock().setTimeout(ownerId(), def_.dealDelay, [this] { deal(); });
    });
}

Clip* MemoryMatch::card(int n) const {
    Clip* deck = child("puz");
    return deck ? deck->child("s" + std::to_string(n)) : nullptr;
}

void MemoryMatch::deal() {
    if (def_.cards <= 0 || def_.faces <= 0) return; // nothing to deal
    Random& r = stage().random();
    std::vector<int> cards = randomNumber::generateRandom(r, 1, def_.cards);
    std::vector<int> faces = randomNumber::generateRandom(r, 1, def_.faces);
    for (int j = 1; j <= def_.cards; ++j) {
        if (Clip* c = card(j)) wireCard(*c);
        int face = faces[static_cast<std::size_t>((j - 1) % def_.faces)];
        if (Clip* c = card(cards[static_cast<std::size_t>(j - 1)])) {
            c->fields().set("prob", Value{std::int64_t{face}});
            c->gotoAndStop(face);
        }
    }
    stage().clock().setTimeout(ownerId(), def_.peekTime, [this] { allFaceDown(); });
}

void MemoryMatch::wireCard(Clip& c) {
    c.buttonMode = true;
    c.on(PointerType::Down, kTurn, [this, &c](const PointerEvent&) { turn(c); });
}

void MemoryMatch::turn(Clip& c) {
    playEffect(stage(), sfx::kTurn);
    c.off(PointerType::Down, kTurn); // a turned card cannot be pressed again
    c.gotoAndStop(faceOf(c));
    if (!firstCard_) {
        firstCard_ = &c;
        return;
    }
    Clip* first = firstCard_;
    firstCard_ = nullptr;
    ++count_;
    if (faceOf(*first) == faceOf(c)) {
        for (Clip* m : {first, &c}) {
            m->buttonMode = false;
            m->glow = Glow{0xFFFFFF, 1, 5, 5, 4, 4};
        }
        if (count_ < def_.cards / 2) return; // every pair found
        Stage& s = stage();
        MemoryMatchDef d = def_;
        playEffect(stage(), sfx::kSolved);
        puzzles::afterOnLevel(s, d.resultDelay, [&s, d](LevelApi& level) {
            puzzles::setLevelFlag(level, d.resultFlag);
            if (!d.resultChild.empty())
                if (Clip* c = puzzles::shownLevelChild(level, d.resultChild))
                    c->gotoAndStop(d.resultChildFrame);
            if (d.advert) puzzles::askAdvert(s);
        });
        return;
    }
    count_ = 0;
    stage().clock().setTimeout(ownerId(), def_.missDelay, [this] { allFaceDown(); });
}

std::string MemoryMatch::hiddenState() const {
    std::string first;
    for (int n = 1; n <= def_.cards; ++n)
        if (firstCard_ && card(n) == firstCard_) first = std::to_string(n);
    return std::to_string(count_) + "/" + first;
}

void MemoryMatch::restoreHidden(const std::string& s) {
    count_ = std::atoi(s.c_str());
    auto slash = s.find('/');
    int first = slash == std::string::npos ? 0 : std::atoi(s.c_str() + slash + 1);
    firstCard_ = first > 0 ? card(first) : nullptr;
    // A card takes a press while it lies face down (a turned card and a found pair take none).
    for (int n = 1; n <= def_.cards; ++n)
        if (Clip* c = card(n)) {
            if (c->currentFrame() == def_.back)
                wireCard(*c);
            else
                c->off(PointerType::Down, kTurn);
        }
}

bool MemoryMatch::plays(const Clip& c) const {
    for (int n = 1; n <= def_.cards; ++n)
        if (&c == card(n)) return true;
    return false;
}

std::vector<std::vector<std::string>> MemoryMatch::moves() const {
    auto name = [](int n) { return "puz.s" + std::to_string(n); };
    auto open = [this](int n) {
        Clip* c = card(n);
        return c && c->hasListener(PointerType::Down);
    };
    auto partner = [&](int n) {
        for (int m = 1; m <= def_.cards; ++m)
            if (m != n && open(m) && faceOf(*card(m)) == faceOf(*card(n))) return m;
        return 0;
    };
    for (int n = 1; n <= def_.cards; ++n) {
        if (firstCard_ && card(n) == firstCard_) {
            int m = partner(n);
            return m ? std::vector<std::vector<std::string>>{{name(m)}}
                     : std::vector<std::vector<std::string>>{};
        }
    }
    for (int n = 1; n <= def_.cards; ++n)
        if (open(n))
            if (int m = partner(n)) return {{name(n), name(m)}};
    return {};
}

void MemoryMatch::allFaceDown() {
    // Every card back, found pairs too, and a pair begun meanwhile is forgotten with them: a
    // face-down card is never the first card of a pair.
    firstCard_ = nullptr;
    count_ = 0;
    for (int n = 1; n <= def_.cards; ++n) {
        Clip* c = card(n);
        if (!c) continue;
        c->gotoAndStop(def_.back);
        c->glow.reset();
        wireCard(*c);
    }
}

} // namespace bh
