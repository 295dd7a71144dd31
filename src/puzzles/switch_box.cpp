// The switch box. A wrong count on the button turns every switch off and starts over; the
// completion flag makes every later button press repeat the result.
#include "puzzles/switch_box.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"
#include "runtime/feedback.h"

namespace bh {

void SwitchBox::construct() {
    addFrameScript(
        1, [this] { stage().clock().setTimeout(ownerId(), def_.startDelay, [this] { wire(); }); });
    if (totalFrames() >= 2) {
        // The opened box.
        addFrameScript(2, [this] {
            puzzles::setLevelFlag(stage(), def_.openedFlag);
            if (!def_.openedThing.empty()) puzzles::offerThing(*this, def_.openedThing);
        });
    }
}

void SwitchBox::wire() {
    // An arrival may show the box opened before this runs; the opened box has no switches.
    if (currentFrame() != 1) return;
    for (Clip* sw : puzzles::pieces(*this, "g", def_.switches)) {
        sw->buttonMode = true;
        sw->on(PointerType::Down, "flip", [this, sw](const PointerEvent&) { flip(*sw); });
    }
    if (Clip* btn = child("btn")) {
        btn->buttonMode = true;
        btn->on(PointerType::Down, "press", [this](const PointerEvent&) { button(); });
    }
}

void SwitchBox::flip(Clip& sw) {
    playEffect(stage(), sfx::kTurn);
    // Only turning a switch on counts. Turning it off leaves count_ as it was, so on, off, on with
    // one switch counts as two.
    if (sw.currentFrame() == 1) {
        sw.gotoAndStop(2);
        ++count_;
        highlight(false);
    } else {
        sw.gotoAndStop(1);
    }
}

void SwitchBox::button() {
    playEffect(stage(), sfx::kTurn);
    Stage& s = stage();
    const int last = static_cast<int>(def_.groups.size()) - 1;
    // The count must match exactly. With groups 2 and 1, two switch-ons and the button move stage_
    // from 0 to 1, then one switch-on and the button complete the box. An empty group list gives
    // last = -1 and falls to the reset without indexing groups.
    if (last >= 0 && count_ == def_.groups[static_cast<std::size_t>(stage_)]) {
        if (stage_ == last) puzzles::setLevelFlag(s, def_.completionFlag);
        // Wrapping to 0 after the last group keeps stage_ a valid index for the next button press.
        stage_ = stage_ == last ? 0 : stage_ + 1;
        // Switches stay on after a right count, so the next group uses ones still off, or ones
        // turned off and on again.
        count_ = 0;
        highlight(true);
    } else {
        stage_ = 0;
        count_ = 0;
        for (Clip* sw : puzzles::pieces(*this, "g", def_.switches))
            sw->gotoAndStop(1);
        highlight(false);
    }
    if (def_.completionFlag.empty() || !puzzles::levelFlag(s, def_.completionFlag)) return;
    // The delayed callback works from this copy and the level it is handed, so it does not need
    // the box to exist by then.
    SwitchBoxDef d = def_;
    playEffect(stage(), sfx::kSolved);
    puzzles::afterOnLevel(s, d.resultDelay, [d](LevelApi& level) {
        puzzles::setLevelFlag(level, d.resultFlag);
        if (!d.resultView.empty()) level.levelClip().gotoAndStop(d.resultView);
    });
}

std::string SwitchBox::hiddenState() const {
    return std::to_string(stage_) + "/" + std::to_string(count_);
}

void SwitchBox::restoreHidden(const std::string& s) {
    // The text is "stage/count": for "1/2", atoi stops at the slash and gives 1, and the part
    // after it gives 2. Without a slash the count is 0.
    stage_ = std::atoi(s.c_str());
    auto slash = s.find('/');
    count_ = slash == std::string::npos ? 0 : std::atoi(s.c_str() + slash + 1);
}

bool SwitchBox::plays(const Clip& c) const {
    return puzzles::isPiece(*this, c, "g", def_.switches) || &c == tryChild("btn");
}

std::vector<std::vector<std::string>> SwitchBox::moves() const {
    Clip* btn = tryChild("btn");
    if (currentFrame() != 1 || !btn || !btn->hasListener(PointerType::Down)) return {};
    std::vector<std::string> off;
    for (int k = 1; k <= def_.switches; ++k)
        if (Clip* sw = tryChild("g" + std::to_string(k)); sw && sw->currentFrame() == 1)
            off.push_back("g" + std::to_string(k));
    std::vector<std::string> taps;
    std::size_t used = 0;
    int already = count_;
    // Plans from the current state without turning any switch off. With groups 2 and 1, count_ 1
    // and g2, g3, g4 off, the taps are g2, btn, g3, btn. Too few switches left off means no way is
    // offered.
    for (std::size_t g = static_cast<std::size_t>(stage_); g < def_.groups.size(); ++g) {
        for (int n = already; n < def_.groups[g]; ++n) {
            if (used == off.size()) return {};
            taps.push_back(off[used++]);
        }
        // Switch-ons already made count only towards the current group, since button() clears
        // count_ for the next.
        already = 0;
        taps.push_back("btn");
    }
    return {taps};
}

// The glow marks a confirmed group and stays until the next switch-on or a wrong count; turning a
// switch off does not clear it.
void SwitchBox::highlight(bool on) {
    Clip* btn = tryChild("btn");
    if (!btn) return;
    if (on)
        btn->glow = Glow{0xFFFFFF, 1, 7, 7, 5, 5};
    else
        btn->glow.reset();
}

} // namespace bh
