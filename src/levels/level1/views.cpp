// Level 1's views: where back leads from each, and each view's own arrival work: its hotspots,
// its tooth pick-ups and the frames its clips and mirrors show for the flags.
#include "levels/level1/level1.h"

#include <initializer_list>
#include <utility>

namespace bh::level1 {

namespace {

using Choice = std::pair<int, std::initializer_list<const char*>>; // frame, flags all set

// The first choice whose flags are all set decides the clip's frame; none: it stays.
void frameFor(Level1& lv, const char* path, std::initializer_list<Choice> choices) {
    // An absent clip is left alone. Choices are tried in the order written, so the most specific
    // must come first. An empty flag list always matches, since `all` starts out true.
    Clip* c = lv.shown(path);
    if (!c) return;
    for (const Choice& ch : choices) {
        bool all = true;
        for (const char* f : ch.second)
            all = all && lv.flag(f);
        if (all) {
            c->gotoAndStop(ch.first);
            return;
        }
    }
}

// Hides only: with the flag unset, visibility is left as it was.
void hideIf(Level1& lv, const char* path, const std::string& flag) {
    if (Clip* c = lv.shown(path); c && lv.flag(flag)) c->visible = false;
}

void toView(Level1& lv, const char* name, std::string label) {
    Clip* c = lv.shown(name);
    if (!c) return;
    c->buttonMode = true;
    // The label is captured by value because the handler runs after this call has returned; `lv`
    // is held by reference and must outlive the listener.
    c->on(PointerType::Down, "view", [&lv, label](const PointerEvent&) { lv.gotoAndStop(label); });
}

void tooth(Level1& lv, const char* path) {
    Clip* t = lv.shown(path);
    if (!t) return;
    // The number is read from the clip's own name, not from the path, so "head.tooth6" tests flag
    // c6.
    if (lv.flag("c" + std::to_string(Clip::numberAfter(t->name(), "tooth"))))
        t->visible = false;
    else
        lv.wireThing(*t);
}

// Mirrors and pictures show the state; taps pass through them to the hotspot beneath.
void passThrough(Level1& lv, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Clip* c = lv.shown(n)) {
            c->mouseEnabled = false;
            // Only direct children are switched off, and those named "object3" or "lock" keep
            // their taps.
            for (auto& k : c->children())
                if (k->name() != "object3" && k->name() != "lock") k->mouseEnabled = false;
        }
}

void skeletonMirror(Level1& lv, const char* path) {
    // The pair is tested before either single flag, and a10 last. With n7 and a10 set but not n8,
    // the result is frame 4; testing a10 first would give 3.
    frameFor(lv, path, {{2, {"n7", "n8"}}, {4, {"n7"}}, {5, {"n8"}}, {3, {"a10"}}});
}

void startView(Level1& lv) {
    for (int k = 1; k <= 13; ++k)
        toView(lv, ("hit" + std::to_string(k)).c_str(), "page" + std::to_string(k));
    if (Clip* way = lv.shown("way")) {
        // The wheel raises a12 before it sends the level to the start view, so the way to page14
        // is already open on that arrival.
        way->visible = lv.flag("a12");
        if (way->visible) toView(lv, "way", "page14");
    }
    passThrough(lv,
                {"shieldpic", "tooth1", "bgred", "boox1", "teeth2", "teeth3", "teeth4", "boox3",
                 "teeth5", "headpic", "bgt", "mural", "teeth9", "teeth10", "sk4", "rod", "slide"});
    // With a12 alone the slab starts at frame 2 and its own script steps it on to 4, where a13 is
    // raised; later arrivals go straight to 4.
    frameFor(lv, "slide", {{4, {"a12", "a13"}}, {2, {"a12"}}});
    frameFor(lv, "rod", {{13, {"a12"}}});
    // Frame 3 lowers the arm and moves to frame 2, which raises f. Testing f first keeps that
    // movement from replaying while a1 is still set.
    frameFor(lv, "sold", {{2, {"f"}}, {3, {"a1"}}});
    skeletonMirror(lv, "sk4");
    // The open and closed flags come before a4 and a2, which record earlier stages and can still
    // be set once the lid works.
    frameFor(lv, "boox", {{7, {"opnhitvar1"}}, {1, {"closehitvar1"}}, {4, {"a4"}}, {2, {"a2"}}});
    frameFor(lv, "boox1", {{4, {"closehitvar2"}}, {3, {"opnhitvar2"}}, {2, {"h3"}}});
    frameFor(lv, "boox3", {{4, {"opnhitvar3"}}, {5, {"closehitvar3"}}});
    // Looked up after boox3 has been given its frame, so the path is resolved against the frame on
    // show.
    hideIf(lv, "boox3.object12", "n12");
    hideIf(lv, "boox1.object6", "n6");
    frameFor(lv, "jug", {{2, {"w6"}}});
    hideIf(lv, "jug.tooth8", "c8");
    // With both flags set, n2 wins and the picture goes back to frame 1.
    frameFor(lv, "bgred", {{1, {"n2"}}, {2, {"a7"}}});
    frameFor(lv, "bgt", {{2, {"a6"}}});
    hideIf(lv, "bgt.ttbg", "c7");
    hideIf(lv, "tooth1", "c1");
    for (int k : {2, 3, 4, 5, 9, 10})
        hideIf(lv, ("teeth" + std::to_string(k)).c_str(), "c" + std::to_string(k));
    hideIf(lv, "sold.mc2.teeth6", "c6");
}

} // namespace

std::string parentOf(const std::string& label) {
    if (label == "puzzlepage") return "page1";
    if (label == "skeletonpage") return "page13";
    return "startpage";
}

// Labels without a branch, such as page3 and page9, get nothing here; their clips choose their
// frames in their own scripts.
void arriveAt(Level1& lv, const std::string& label) {
    if (label == "startpage") return startView(lv);
    if (label == "page1") {
        toView(lv, "shield", "puzzlepage");
        passThrough(lv, {"soldcopy"});
    } else if (label == "page2") {
        tooth(lv, "tooth1");
        frameFor(lv, "box1", {{13, {"opnhitvar1"}}, {14, {"closehitvar1"}}});
    } else if (label == "page4") {
        tooth(lv, "tooth2");
        // The chest's own frame 1 jumps to 4 once w10 is set, so a reopened chest needs opnhitvar2
        // to bring it back to 3.
        frameFor(lv, "box2", {{3, {"opnhitvar2"}}, {4, {"closehitvar2"}}});
    } else if (label == "page5") {
        tooth(lv, "tooth3");
    } else if (label == "page6") {
        tooth(lv, "tooth4");
    } else if (label == "page7") {
        tooth(lv, "tooth5");
        frameFor(lv, "box3", {{4, {"opnhitvar3"}}, {5, {"closehitvar3"}}});
    } else if (label == "page8") {
        tooth(lv, "head.tooth6");
    } else if (label == "page11") {
        tooth(lv, "tooth9");
        frameFor(lv, "handle", {{13, {"a12"}}});
    } else if (label == "page12") {
        tooth(lv, "tooth10");
    } else if (label == "page13") {
        hideIf(lv, "bgtooth4", "c4");
        passThrough(lv, {"sk2", "p13_obj", "bgtooth4"});
        toView(lv, "skel", "skeletonpage");
        skeletonMirror(lv, "sk2");
        frameFor(lv, "p13_obj", {{4, {"opnhitvar3"}}, {5, {"closehitvar3"}}});
        hideIf(lv, "p13_obj.object12", "n12");
    } else if (label == "skeletonpage") {
        // The mouth takes its item only when the count equals kTeeth. With h4 set, the skeleton
        // enters frame 2, which moves on to 3 at once if a10 is set, otherwise after 500 ms.
        if (lv.gcout() == kTeeth) {
            if (Clip* mouth = lv.shown("skelet.mouth")) lv.wireHotspot(*mouth);
            if (lv.flag("h4")) frameFor(lv, "skelet", {{2, {}}});
        }
    }
}

} // namespace bh::level1
