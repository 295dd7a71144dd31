// The checks after every input (see invariants.h). They read the shell through its fields and
// the running level through LevelProbe, and never record a lookup miss themselves.
#include "app/invariants.h"

#include "app/player_actions.h"
#include "platform/stage.h"
#include "runtime/level_probe.h"
#include "shell/mainclass.h"

#include <map>
#include <vector>

namespace bh {

namespace {

using Broken = std::optional<std::string>;

std::string str(int n) {
    return std::to_string(n);
}

// A null clip counts as not shown, so callers can pass the result of a child lookup that may find
// nothing.
bool shown(const Clip* c) {
    return c && c->visible && c->effectivelyVisible();
}

bool tappable(Stage& stage, Clip* c) {
    return c && tapPoint(stage, *c).has_value();
}

// The cast gives null when the stage's main clip is no Mainclass, and each check below then
// returns without a finding. The probe lookup passes that null on in the same way.
Mainclass* shellClip(Stage& stage) {
    return stage.main() ? dynamic_cast<Mainclass*>(stage.main()) : nullptr;
}

LevelProbe* probeOf(Mainclass* shell) {
    Clip* level = shell ? shell->runningLevel() : nullptr;
    return level ? dynamic_cast<LevelProbe*>(level) : nullptr;
}

} // namespace

// Lookup misses already recorded when the checks are set up are counted as seen, so only later
// ones are reported.
Invariants::Invariants(Stage& stage) : stage_(stage), misses_(stage.misses().size()) {}

std::optional<std::string> Invariants::check() {
    if (stage_.services().lifecycle && stage_.services().lifecycle->exited()) return std::nullopt;
    // Only the first new miss is named, but the mark moves past all of them. One miss is thus
    // reported once, and does not hide what the other checks find after the next input.
    if (stage_.misses().size() > misses_) {
        std::string what = stage_.misses()[misses_];
        misses_ = stage_.misses().size();
        return "a lookup of a missing child: " + what;
    }
    // The first broken rule ends the pass, so the order here decides which is reported when
    // several fail together.
    for (auto fn :
         {&Invariants::items, &Invariants::blockers, &Invariants::clocks, &Invariants::reachable})
        if (Broken b = (this->*fn)()) return b;
    return std::nullopt;
}

Broken Invariants::items() {
    LevelProbe* lv = probeOf(shellClip(stage_));
    if (!lv) return std::nullopt;
    std::vector<int> slots = lv->slotItems();
    std::map<int, int> slotOf;
    // Slots are numbered from 1 in the messages and 0 marks an empty one. Slots holding 3, 0, 3
    // give "item 3 is held in two slots, 1 and 3".
    for (int k = 1; k <= static_cast<int>(slots.size()); ++k) {
        int id = slots[k - 1];
        if (id == 0) continue;
        if (auto it = slotOf.find(id); it != slotOf.end())
            return "item " + str(id) + " is held in two slots, " + str(it->second) + " and " +
                   str(k);
        slotOf[id] = k;
    }
    // This needs the finished slot map. An item taken must be in exactly one of two places, a slot
    // or the used-up set: in both it is a contradiction, in neither it is lost.
    for (int id = 1; id <= lv->probeItemCount(); ++id) {
        bool held = slotOf.count(id) > 0, gone = lv->probeUsedUp(id);
        if (held && gone)
            return "item " + str(id) + " is used up but still held in slot " + str(slotOf[id]);
        if (!held && !gone && lv->probeTaken(id))
            return "item " + str(id) + " is lost: picked up, but neither held nor used up";
    }
    if (int sel = lv->probeSelected(); sel != 0 && !slotOf.count(sel))
        return "the selection is item " + str(sel) + ", which is not held";
    return std::nullopt;
}

Broken Invariants::blockers() {
    Mainclass* shell = shellClip(stage_);
    // While the stage is settling a blocker may still be hidden by what is pending, so nothing is
    // judged until it rests.
    if (!shell || stage_.settling()) return std::nullopt;
    LevelProbe* lv = probeOf(shell);
    Clip* level = shell->runningLevel();
    if (level && shown(level->tryChild("stop_mc")))
        return "the input blocker stop_mc is shown with nothing pending that will hide it";
    // The close dialog stands over everything else; its no gives back the screen it covers.
    Clip* dialog = shell->tryChild("gamesClose_mc");
    // With the dialog's no in reach the player has a way back, and the veils beneath are not
    // judged: their own close buttons may be covered by the dialog.
    bool dialogUp = dialog && tappable(stage_, dialog->tryChild("no_btn"));
    if (dialogUp) return std::nullopt;
    if (shown(shell->tryChild("closeStop")))
        return "the close dialog's veil closeStop is shown, and its no cannot be tapped";
    // Without a running level this is false, so a veil still shown then is reported as well.
    bool panelClosable = lv && tappable(stage_, lv->openPanelClose());
    for (Clip* veil :
         {level ? level->tryChild("panel_stop_mc") : nullptr, shell->tryChild("ophide")})
        if (shown(veil) && !panelClosable)
            return "the blocker " + veil->name() +
                   " is shown, and no examination panel's close can be tapped";
    Clip* panel = shell->tryChild("optionsPanel");
    // Both halves are needed: the shell must hold the options panel for open, and a tap must
    // really reach its close button.
    if (shown(shell->tryChild("stopPanel")) &&
        !(shell->optionsOpen() && panel && tappable(stage_, panel->tryChild("closeOp"))))
        return "the blocker stopPanel is shown, and the options panel's close cannot be tapped";
    return std::nullopt;
}

Broken Invariants::clocks() {
    Mainclass* shell = shellClip(stage_);
    if (!shell) return std::nullopt;
    LevelProbe* lv = probeOf(shell);
    // A level counts as played only on the "addlevel" screen, with its probe saying so and the
    // options panel closed.
    bool playing =
        shell->currentLabel() == "addlevel" && lv && lv->probePlaying() && !shell->optionsOpen();
    // Every level's timer is compared, not just the current one. With level 2 being played, a
    // running timer 1 is reported as surely as a stopped timer 2. An id of 0 means no timer was
    // started.
    for (int k = 1; k <= Mainclass::kLevels; ++k) {
        bool runs = shell->tId[k] != 0 && stage_.clock().active(shell->tId[k]);
        bool should = playing && k == shell->lev;
        if (runs == should) continue;
        std::string where = shell->currentLabel().empty() ? "frame " + str(shell->currentFrame())
                                                          : "\"" + shell->currentLabel() + "\"";
        if (runs)
            return "the clock of level " + str(k) + " runs on " + where +
                   (shell->optionsOpen() ? " with the options panel open"
                    : lv                 ? " while level " + str(shell->lev) + " is not played"
                                         : " with no level running");
        return "the clock of level " + str(k) + " is stopped while it is played";
    }
    return std::nullopt;
}

Broken Invariants::reachable() {
    Mainclass* shell = shellClip(stage_);
    if (!shell || stage_.settling()) return std::nullopt;
    std::string screen = shell->currentLabel();
    // This screen is the level select itself, so there is nothing left to reach.
    if (screen == "levelpage") return std::nullopt;
    // The list may hold nulls for controls that this screen lacks; the tap test passes over them.
    // One control that can be tapped is enough.
    std::vector<Clip*> ways;
    if (Clip* d = shell->tryChild("gamesClose_mc")) ways.push_back(d->tryChild("no_btn"));
    for (const char* name : {"play_btn", "options", "nextbtnn", "Again_btn", "backbtnn"})
        ways.push_back(shell->tryChild(name));
    if (Clip* panel = shell->tryChild("optionsPanel"))
        for (const char* name : {"levelSelectBtn", "closeOp", "menuBtn"})
            ways.push_back(panel->tryChild(name));
    if (LevelProbe* lv = probeOf(shell)) {
        ways.push_back(lv->openPanelClose());
        for (Clip* c : lv->waysOn())
            ways.push_back(c);
    }
    for (Clip* c : ways)
        if (tappable(stage_, c)) return std::nullopt;
    return "the level select cannot be reached from " +
           (screen.empty() ? "frame " + str(shell->currentFrame()) : "\"" + screen + "\"") +
           ": no way on can be tapped and nothing is pending";
}

} // namespace bh
