// The hint table's format (see hint_table.h): made from the explorer's entries, written, read.
#include "runtime/hint_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace bh {

// The result points into `actions`, so it lasts only while that vector is unchanged. An unknown
// key and an index outside the list both give null.
const HintAction* HintTable::at(const std::map<std::string, int>& m, const StateKey& k) const {
    auto it = m.find(k.hex());
    if (it == m.end() || it->second < 0 || it->second >= static_cast<int>(actions.size()))
        return nullptr;
    return &actions[static_cast<std::size_t>(it->second)];
}

// Actions are collected first and numbered only once sorted and distinct, so the order of the
// entries does not affect the indices.
HintTable makeHintTable(const std::string& level, const std::vector<HintEntry>& entries) {
    HintTable t;
    t.level = level;
    for (const HintEntry& e : entries)
        t.actions.push_back(e.action);
    // unique drops only neighbouring equals, so the sort must come first; the binary search in
    // `index` relies on the same order and finds every entry's action.
    std::sort(t.actions.begin(), t.actions.end());
    t.actions.erase(std::unique(t.actions.begin(), t.actions.end()), t.actions.end());
    auto index = [&](const HintAction& a) {
        return static_cast<int>(std::lower_bound(t.actions.begin(), t.actions.end(), a) -
                                t.actions.begin());
    };
    std::map<std::string, std::map<int, int>> votes; // progress key -> action -> states
    for (const HintEntry& e : entries) {
        const int i = index(e.action);
        // When a state key comes twice, the later entry's action replaces the earlier one, yet
        // both entries count as votes below.
        t.states[e.key.hex()] = i;
        ++votes[e.progress.hex()][i];
    }
    for (const auto& [key, count] : votes) {
        // Indices come in ascending order and only a strictly larger count wins: with votes {2: 3,
        // 5: 3} the result is 2.
        int best = -1, most = 0;
        for (const auto& [i, n] : count)
            if (n > most) best = i, most = n;
        t.progress[key] = best;
    }
    return t;
}

// The braces and line breaks are put together by hand to keep one entry a line; json only quotes
// and escapes the strings. The maps iterate in key order, which keeps the output sorted.
std::string writeHintTable(const HintTable& t) {
    using nlohmann::json;
    std::string out = "{\"level\": " + json(t.level).dump() + ",\n \"actions\": [";
    for (std::size_t i = 0; i < t.actions.size(); ++i) {
        const HintAction& a = t.actions[i];
        out += i ? ",\n  " : "\n  ";
        out += json::array({a.spot, a.then, a.lines}).dump();
    }
    out += "]";
    for (const auto* m : {&t.states, &t.progress}) {
        out += m == &t.states ? ",\n \"states\": {" : ",\n \"progress\": {";
        bool first = true;
        for (const auto& [key, i] : *m) {
            out += first ? "\n  " : ",\n  ";
            out += json(key).dump() + ": " + std::to_string(i);
            first = false;
        }
        out += "}";
    }
    out += "}\n";
    return out;
}

HintTable readHintTable(const std::string& text) {
    using nlohmann::json;
    // With exceptions off, a syntax error yields a discarded value, so the caller gets a
    // runtime_error like every other failure here.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
    HintTable t;
    if (!j.contains("level") || !j["level"].is_string())
        throw std::runtime_error("no \"level\" name");
    t.level = j["level"].get<std::string>();
    if (!j.contains("actions") || !j["actions"].is_array())
        throw std::runtime_error("no \"actions\" list");
    for (const json& a : j["actions"]) {
        if (!a.is_array() || a.size() != 3 || !a[0].is_string() || !a[1].is_string() ||
            !a[2].is_string())
            throw std::runtime_error("an action is [spot, then, lines], three texts");
        t.actions.push_back(
            {a[0].get<std::string>(), a[1].get<std::string>(), a[2].get<std::string>()});
    }
    // The actions are already read at this point, because each index is checked against their
    // number.
    for (const char* name : {"states", "progress"}) {
        if (!j.contains(name) || !j[name].is_object())
            throw std::runtime_error(std::string("no \"") + name + "\" map");
        auto& m = std::string(name) == "states" ? t.states : t.progress;
        for (const auto& [key, i] : j[name].items()) {
            // The range is checked as long long before narrowing to int; with three actions, 0 to
            // 2 pass and 3 throws.
            if (!i.is_number_integer() || i.get<long long>() < 0 ||
                i.get<long long>() >= static_cast<long long>(t.actions.size()))
                throw std::runtime_error(std::string(name) + " \"" + key + "\" names no action");
            m[key] = i.get<int>();
        }
    }
    return t;
}

} // namespace bh
