// Level 2's use rules, in the order the level tests them: the panels' rules match in any view,
// every other rule only in its own view. Each uses up its item first. The seven targets that
// take several items finish (and ask for the advertisement) when their last part goes in.
#include "levels/level2/level2.h"

namespace bh::level2 {

namespace {

Effect hideHotspot(int n) {
    return custom(
        [n](LevelRuntime& lv, int, int) { lv.showPart("hitstobj" + std::to_string(n), false); });
}

// When every part is in: the advertisement, then the target's change.
std::vector<Effect> check(const std::vector<std::string>& parts, std::vector<Effect> result) {
    std::vector<Effect> out{onlyIf(parts, advert())};
    for (Effect& e : result)
        out.push_back(onlyIf(parts, std::move(e)));
    return out;
}

// One part of a target: its item on its hotspot in its view, its flag, its part's frame.
UseRule part(std::vector<int> items, int hotspot, const char* view, const std::string& flag,
             const std::string& partPath, const std::vector<std::string>& parts,
             std::vector<Effect> result, bool hideSpot = false) {
    UseRule r{std::move(items), {hotspot}, {consume()}, inView(view) && noneOf({flag})};
    if (hideSpot) r.effects.push_back(hideHotspot(hotspot));
    r.effects.push_back(toFrame(partPath, 2));
    r.effects.push_back(setFlags({flag}));
    for (Effect& e : check(parts, std::move(result)))
        r.effects.push_back(std::move(e));
    return r;
}

} // namespace

void addRules(LevelConfig& c) {
    c.useOn = PointerType::Click;
    auto& r = c.rules;
    // inside the panels, over whatever view is shown
    r.push_back({{1},
                 {1},
                 {consume(), setFlags({"use1"}), toFrame("panel1_mc.water", 3),
                  after(10, toFrame("panel1_mc.water", 4)), after(20, setFlags({"pvar2"})),
                  after(20, toFrame("panel1_mc.water", 5)), advert()}});
    r.push_back({{27}, {23}, {consume(), setFlags({"use21"}), toFrame("panel3_mc.ma", 3)}});
    r.push_back(
        {{28}, {22}, {consume(), setFlags({"use22"}), toFrame("panel3_mc.ma", 2), advert()}});

    // single uses; the step animations' flags are set even if the player leaves meanwhile
    r.push_back({{3},
                 {2},
                 {consume(), toFrame("fire.bgfir", 3), after(300, setFlags({"use2"})), advert()},
                 inView("zoom1")});
    r.push_back({{5},
                 {3},
                 {consume(), toFrame("pr", 2), after(100, setFlags({"open2"}))},
                 inView("zoom4")});

    // the six holes of the slab
    const auto holes = flagRange("use", 3, 8);
    const std::vector<Effect> slabOpens{toFrame("sphole", 2)};
    r.push_back(part({7, 12}, 5, "zoom5", "use3", "sphole.spr2", holes, slabOpens, true));
    r.push_back(part({7, 12}, 8, "zoom5", "use8", "sphole.spr5", holes, slabOpens, true));
    r.push_back(part({9}, 4, "zoom5", "use5", "sphole.spr1", holes, slabOpens));
    r.push_back(part({8}, 6, "zoom5", "use4", "sphole.spr3", holes, slabOpens));
    r.push_back(part({10}, 7, "zoom5", "use6", "sphole.spr4", holes, slabOpens));
    r.push_back(part({11}, 9, "zoom5", "use7", "sphole.spr6", holes, slabOpens));

    // the three sockets of the rune stone
    const std::vector<std::string> sockets{"use9", "use10", "use11"};
    const std::vector<Effect> nicheOpens{toFrame("kad.iea", 2)};
    r.push_back(part({13}, 10, "zoom3", "use11", "kad.kadd.ka1", sockets, nicheOpens));
    r.push_back(part({4}, 11, "zoom3", "use9", "kad.kadd.ka2", sockets, nicheOpens));
    r.push_back(part({6}, 12, "zoom3", "use10", "kad.kadd.ka3", sockets, nicheOpens));

    r.push_back(
        {{15},
         {13},
         {consume(), toFrame("firsolu", 2), after(300, setFlags({"open4", "use12"})), advert()},
         inView("zoom8")});

    // the skull's eyes
    const std::vector<std::string> eyes{"use13", "use14"};
    const std::vector<Effect> jawOpens{toFrame("headbone.mouthopen", 2)};
    r.push_back(part({14, 17}, 14, "zoom6", "use13", "headbone.headi1", eyes, jawOpens, true));
    r.push_back(part({14, 17}, 15, "zoom6", "use14", "headbone.headi2", eyes, jawOpens, true));

    // the skeleton's six bones
    const auto bones = flagRange("use", 15, 20);
    for (int k = 0; k < 6; ++k)
        r.push_back(part({19 + k}, 16 + k, "zoom11", "use" + std::to_string(15 + k),
                         "human.hum.b" + std::to_string(1 + k), bones, {toFrame("human", 2)}));

    r.push_back({{30},
                 {24},
                 {consume(), toFrame("maaa", 2), after(1000, setFlags({"open15"}))},
                 inView("zoom9")});

    // the three symbols of the wall, then its two gem rows
    const std::vector<std::string> symbols{"use23", "use24", "use25"};
    const std::vector<Effect> doorsShow{toFrame("symw.mw", 3)};
    r.push_back(part({26}, 25, "zoomwindowopen", "use23", "symw.mw.s1", symbols, doorsShow));
    r.push_back(part({18}, 26, "zoomwindowopen", "use24", "symw.mw.s2", symbols, doorsShow));
    r.push_back(part({25}, 27, "zoomwindowopen", "use25", "symw.mw.s3", symbols, doorsShow));
    const auto top = flagRange("use", 26, 29);
    for (int k = 0; k < 4; ++k)
        r.push_back(part({33 + k}, 28 + k, "fdt", "use" + std::to_string(26 + k),
                         "dimand.da.di.d" + std::to_string(1 + k), top,
                         {toFrame("dimand.da.di", 2), setFlags({"pvar6"})}));
    const auto bottom = flagRange("use", 30, 33);
    for (int k = 0; k < 4; ++k)
        r.push_back(part({37 + k}, 32 + k, "fdb", "use" + std::to_string(30 + k),
                         "dia.da.dii.d" + std::to_string(5 + k), bottom,
                         {toFrame("dia.da.dii", 2), setFlags({"pvar7"})}));
}

} // namespace bh::level2
