// The random player's choices (see monkey.h). Weights favour what moves a game on: taps on
// what a tap reaches, and an item selected then used. The shell's ways out of a level (the
// options button and its panel) weigh less, so a game spends most of its inputs in levels.
#include "app/monkey.h"

#include "app/player_actions.h"
#include "platform/stage.h"
#include "runtime/level_api.h"
#include "runtime/level_probe.h"
#include "shell/mainclass.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace bh {

namespace {

constexpr int kLevels = Mainclass::kLevels;

// The level select's page of a level, and the strip's x on each page.
int pageOf(int level) {
    return level <= 2 ? 1 : level <= 4 ? 2 : 3;
}
int pageAt(double x) {
    return x == 60 ? 1 : x == -1000 ? 2 : x == -2000 ? 3 : 0; // 0: sliding
}

double weightOf(const Clip& c) {
    const std::string& n = c.name();
    if (n == "options") return 0.1; // the ways out of a level
    if (n == "menuBtn" || n == "levelSelectBtn" || n == "menu_btn" || n == "level_btn") return 0.1;
    return 1;
}

Mainclass* mainOf(Stage& stage) {
    return stage.main() ? dynamic_cast<Mainclass*>(stage.main()) : nullptr;
}

} // namespace

Monkey::Monkey(Stage& stage, std::uint64_t seed, int level)
    : stage_(stage), driver_(stage), rng_(seed ^ 0x6d6f6e6b6579ull), level_(level) {}

std::string Monkey::step() {
    std::string line = choose();
    std::ostringstream ignored;
    driver_.command(line, ignored);
    notice();
    return line;
}

void Monkey::notice() {
    Mainclass* shell = mainOf(stage_);
    Clip* level = shell ? shell->runningLevel() : nullptr;
    if (!level) return;
    if (level->ownerId() != lastLevel_) {
        lastLevel_ = level->ownerId();
        ++entered_[shell->lev];
    }
    views_.insert(level->className() + ":" + level->currentLabel());
}

std::string Monkey::choose() {
    if (!queued_.empty()) {
        std::string next = queued_.front();
        queued_.pop_front();
        return next == "?use" ? useTap() : next;
    }
    Mainclass* shell = mainOf(stage_);
    if (shell && shell->currentLabel() == "levelpage") {
        if (aim_ == 0) {
            // A player picks a level that is there to be played.
            std::vector<int> there;
            for (int k = 1; k <= kLevels; ++k)
                if ((level_ == 0 || level_ == k) && stage_.knows("level" + std::to_string(k)))
                    there.push_back(k);
            aim_ = there.empty() ? level_ : there[below(static_cast<int>(there.size()))];
        }
        if (chance(0.85))
            if (auto line = towardLevel(aim_)) return *line;
        // Now and then something else on the level select, but never a tap on a level the
        // visit does not aim at.
        double r = rng_.next();
        if (r < 0.6) return waitLine();
        if (r < 0.8) return "key back";
        active_ = !active_;
        return active_ ? "activate" : "deactivate";
    }
    aim_ = 0;
    double r = rng_.next();
    if (r < 0.50)
        if (auto line = tapControl()) return *line;
    if (r >= 0.50 && r < 0.62)
        if (auto line = selectItem()) {
            queued_.push_back("?use");
            return *line;
        }
    if (r < 0.70) return randomTap();
    if (r < 0.74) return drag();
    if (r < 0.76) return "key back";
    if (r < 0.78) {
        active_ = !active_;
        return active_ ? "activate" : "deactivate";
    }
    return waitLine();
}

std::optional<std::string> Monkey::towardLevel(int level) {
    Mainclass* shell = mainOf(stage_);
    Clip* strip = shell ? shell->tryFind("coml.comlevel") : nullptr;
    if (!strip || level < 1) return std::nullopt;
    // The close dialog over the strip: its no first, as a player would.
    if (Clip* d = shell->tryChild("gamesClose_mc"))
        if (Clip* no = d->tryChild("no_btn"))
            if (auto p = tapPoint(stage_, *no)) return tapAt(p->x, p->y);
    if (Clip* b = strip->tryChild("levl" + std::to_string(level)))
        if (auto p = tapPoint(stage_, *b)) return tapAt(p->x, p->y);
    int here = pageAt(strip->x), want = pageOf(level);
    if (here == 0 || here == want) return waitLine(); // sliding, or the button is covered
    // prevlevel moves the strip towards the higher levels.
    Clip* arrow = shell->tryChild(want > here ? "prevlevel" : "nextlevel");
    if (auto p = arrow ? tapPoint(stage_, *arrow) : std::nullopt) return tapAt(p->x, p->y);
    return std::nullopt;
}

std::optional<std::string> Monkey::tapControl() {
    std::vector<PlayerTap> offers;
    for (const PlayerTap& o : playerTaps(stage_))
        if (!forbidden(o.at.x, o.at.y)) offers.push_back(o);
    if (offers.empty()) return std::nullopt;
    double total = 0;
    for (const PlayerTap& o : offers)
        total += weightOf(*o.control);
    double pick = rng_.next() * total;
    for (const PlayerTap& o : offers) {
        pick -= weightOf(*o.control);
        if (pick < 0) return tapAt(o.at.x, o.at.y);
    }
    return tapAt(offers.back().at.x, offers.back().at.y);
}

std::optional<std::string> Monkey::selectItem() {
    Mainclass* shell = mainOf(stage_);
    Clip* level = shell ? shell->runningLevel() : nullptr;
    auto* probe = level ? dynamic_cast<LevelProbe*>(level) : nullptr;
    auto* api = level ? dynamic_cast<LevelApi*>(level) : nullptr;
    if (!probe || !api) return std::nullopt;
    std::vector<Point> icons;
    for (int id : probe->slotItems())
        if (Clip* icon = id ? api->itemIcon(id) : nullptr)
            if (auto p = tapPoint(stage_, *icon); p && !forbidden(p->x, p->y)) icons.push_back(*p);
    if (icons.empty()) return std::nullopt;
    Point p = icons[below(static_cast<int>(icons.size()))];
    return tapAt(p.x, p.y);
}

std::string Monkey::useTap() {
    // Mostly a use hotspot; sometimes whatever else can be tapped, as a player trying things.
    std::vector<PlayerTap> spots, others;
    for (const PlayerTap& o : playerTaps(stage_)) {
        if (forbidden(o.at.x, o.at.y)) continue;
        (Clip::numberAfter(o.control->name(), "hitstobj") > 0 ? spots : others).push_back(o);
    }
    auto& from = !spots.empty() && (others.empty() || chance(0.8)) ? spots : others;
    if (from.empty()) return randomTap();
    const PlayerTap& o = from[below(static_cast<int>(from.size()))];
    return tapAt(o.at.x, o.at.y);
}

std::string Monkey::randomTap() {
    for (;;) {
        double x = below(static_cast<int>(Stage::kWidth)),
               y = below(static_cast<int>(Stage::kHeight));
        if (!forbidden(x, y)) return tapAt(x, y);
    }
}

std::string Monkey::drag() {
    // Press on a control (or anywhere), move a few times, let go somewhere else.
    std::vector<PlayerTap> offers;
    for (const PlayerTap& o : playerTaps(stage_))
        if (!forbidden(o.at.x, o.at.y)) offers.push_back(o);
    Point from;
    if (!offers.empty() && chance(0.8)) {
        from = offers[below(static_cast<int>(offers.size()))].at;
    } else {
        do {
            from = {static_cast<double>(below(static_cast<int>(Stage::kWidth))),
                    static_cast<double>(below(static_cast<int>(Stage::kHeight)))};
        } while (forbidden(from.x, from.y));
    }
    Point to{static_cast<double>(below(static_cast<int>(Stage::kWidth))),
             static_cast<double>(below(static_cast<int>(Stage::kHeight)))};
    int moves = 1 + below(4);
    for (int i = 1; i <= moves; ++i) {
        double f = static_cast<double>(i) / moves;
        queued_.push_back("move " + std::to_string(static_cast<int>(from.x + (to.x - from.x) * f)) +
                          " " + std::to_string(static_cast<int>(from.y + (to.y - from.y) * f)));
    }
    queued_.push_back("up " + std::to_string(static_cast<int>(to.x)) + " " +
                      std::to_string(static_cast<int>(to.y)));
    return "down " + std::to_string(static_cast<int>(from.x)) + " " +
           std::to_string(static_cast<int>(from.y));
}

std::string Monkey::waitLine() {
    // Short waits are the common case (a step is 400 ms); now and then a long one.
    std::int64_t ms = chance(0.7) ? below(600) : below(static_cast<int>(kLongestWaitMs) + 1);
    return "wait " + std::to_string(ms);
}

bool Monkey::forbidden(double x, double y) const {
    Clip* dialog = stage_.main() ? stage_.main()->tryChild("gamesClose_mc") : nullptr;
    Clip* yes = dialog ? dialog->tryChild("yes_btn") : nullptr;
    for (const Clip* h = yes ? stage_.hitTest({x, y}) : nullptr; h; h = h->parent())
        if (h == yes) return true;
    return false;
}

std::string Monkey::tapAt(double x, double y) const {
    // To a 64th of a unit, which prints short and reads back as the very same number.
    auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", std::round(v * 64) / 64);
        return std::string(buf);
    };
    return "tap " + num(x) + " " + num(y);
}

} // namespace bh
