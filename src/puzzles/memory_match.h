// The memory match: cards inside the child `puz`, dealt face up for a moment, then face down.
// All pairs must be found in a row; a miss turns every card face down again, with the faces
// kept on the same cards. The level gives the card and face counts, timings and the result.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"
#include "runtime/explorable.h"

#include <string>
#include <vector>

namespace bh {

struct MemoryMatchDef {
    int cards = 0;            // cards s1 .. sN; each face is dealt to cards / faces of them
    int faces = 0;            // card frames 1 .. faces are the faces
    int back = 0;             // the card frame that shows its back
    TimeMs dealDelay = 500;   // ms from creation until the deal shows the faces
    TimeMs peekTime = 300;    // ms the dealt faces stay up
    TimeMs missDelay = 100;   // ms from a miss until every card turns back
    TimeMs resultDelay = 300; // ms from the last pair until the result
    std::string resultFlag;   // set on the level with the result
    std::string resultChild;  // a level child sent to resultChildFrame, if shown
    int resultChildFrame = 1;
    bool advert = true; // full-screen advertisement with the result
};

class MemoryMatch : public Clip, public Explorable {
  public:
    MemoryMatch(Stage& stage, MemoryMatchDef def) : Clip(stage), def_(std::move(def)) {}
    void construct() override;
    const MemoryMatchDef& def() const { return def_; }
    int pairsInARow() const { return count_; }
    // The pairs found in a row and a card turned first; one way to play: the next pair, found
    // as a player who remembers the deal would (a miss only turns every card back).
    std::string hiddenState() const override;
    void restoreHidden(const std::string& s) override;
    std::vector<std::vector<std::string>> moves() const override;
    bool plays(const Clip& c) const override;

  private:
    Clip* card(int n) const; // s1 .. sN inside the child puz
    void deal();
    void wireCard(Clip& c);
    void turn(Clip& c);
    void allFaceDown();

    MemoryMatchDef def_;
    Clip* firstCard_ = nullptr; // first card of the pair being turned, or null
    int count_ = 0;             // pairs found in a row
};

} // namespace bh
