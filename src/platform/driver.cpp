// The script language: one command per line, run against the real game on the virtual clock.
// Only `wait` moves time; every failure names the script line.
#include "driver.h"

#include "script_host.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace bh {

// Turns script text into calls on the stage and checks on its state. A file is read whole and run
// line by line; each line is cut into words, and the first word picks the work. Dotted paths go
// through one resolver, which starts at a root clip and searches below it. Failures travel as a
// DriverError to the line loop, which adds the origin and line number and ends the run. Checks and
// printing return early, so the exit check and the afterInput hook apply to inputs, while a hint
// makes the exit check itself.
ScriptHost* scriptHostOf(const Stage& stage) {
    return stage.scriptHost();
}

namespace {

// Blanks as a stream reading words skips them; split by hand, since a stream per line cost
// more than many of the commands it reads.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where the word starting at or after `from` ends (npos when there is none).
std::size_t wordEnd(const std::string& line, std::size_t from, std::size_t* start = nullptr) {
    // For "tap a", a call from 0 gives start 0 and end 3, and a call from 3 gives start 4 and end
    // 5. The start is written only when a word was found.
    while (from < line.size() && blank(line[from]))
        ++from;
    if (from >= line.size()) return std::string::npos;
    if (start) *start = from;
    while (from < line.size() && !blank(line[from]))
        ++from;
    return from;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    w.reserve(8); // a command has a few words
    std::size_t start = 0;
    // Each end is the next call's starting point, so the loop moves past one word a turn and stops
    // at npos.
    for (std::size_t end = 0; (end = wordEnd(line, end, &start)) != std::string::npos;)
        w.emplace_back(line, start, end - start);
    return w;
}

bool isNumber(const std::string& s) {
    Value v = parseLiteral(s);
    // The type the parser chose decides, so a literal read as a boolean or as text is no
    // coordinate.
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

double toNumber(const std::string& s, const std::string& what) {
    Value v = parseLiteral(s);
    auto n = asNumber(v);
    if (!n) throw DriverError(what + " must be a number, not \"" + s + "\"");
    return *n;
}

// Compares an actual value with a script literal: numbers within 1e-6, the rest as text.
bool same(const Value& actual, const std::string& expected) {
    Value e = parseLiteral(expected);
    auto a = asNumber(actual), b = asNumber(e);
    // The tolerance absorbs rounding, so 0.1 + 0.2 matches 0.3. NaN matches nothing, since every
    // comparison with it is false.
    if (a && b) return std::fabs(*a - *b) <= 1e-6;
    return toText(actual) == expected;
}

} // namespace

// Tells whether a name may start a path, not whether a clip stands there now: a listed root can
// still have no clip. resolve() relies on that difference to choose its message.
bool Driver::isRoot(const std::string& head) const {
    if (head == "root") return true;
    ScriptHost* host = scriptHostOf(stage_);
    if (!host) return false;
    const auto names = host->scriptRoots();
    return std::find(names.begin(), names.end(), head) != names.end();
}

Clip* Driver::rootClip(const std::string& head) const {
    if (head == "root") return stage_.main();
    ScriptHost* host = scriptHostOf(stage_);
    // The host is asked for a clip only under a name it listed itself.
    return host && isRoot(head) ? host->scriptRoot(head) : nullptr;
}

Clip* Driver::tryResolve(const std::string& path) const {
    auto dot = path.find('.');
    // With no dot, substr up to npos takes the whole path as the head. "root.menu.ok" gives the
    // head "root" and leaves "menu.ok" for the search below it.
    Clip* base = rootClip(path.substr(0, dot));
    if (!base) return nullptr;
    if (dot == std::string::npos) return base;
    return base->tryFind(std::string_view(path).substr(dot + 1));
}

// The throwing twin of tryResolve(). It tells apart a head that is no root, a root with no clip at
// present, and a child that is not there, so the script's writer knows which part of the path to
// mend.
Clip& Driver::resolve(const std::string& path) const {
    auto dot = path.find('.');
    std::string head = path.substr(0, dot);
    // Most paths start at the main timeline or the level: one look at the head settles it.
    Clip* base = rootClip(head);
    if (base) {
        Clip* c =
            dot == std::string::npos ? base : base->tryFind(std::string_view(path).substr(dot + 1));
        if (!c) throw DriverError("nothing at \"" + path + "\"");
        return *c;
    }
    // Reached only when the head gave no clip. The message lists the roots accepted now, such as
    // "root or A or B" for a host naming A and B.
    if (!isRoot(head)) {
        std::string names = "root";
        if (ScriptHost* host = scriptHostOf(stage_))
            for (auto& n : host->scriptRoots())
                names += " or " + n;
        throw DriverError("a path starts with " + names + ": \"" + path + "\"");
    }
    if (!rootClip(head)) throw DriverError("no " + head + " is running (path \"" + path + "\")");
    Clip* c = tryResolve(path);
    if (!c) throw DriverError("nothing at \"" + path + "\"");
    return *c;
}

Value Driver::field(const std::string& path) const {
    // Splits at the last dot, since clip names come before the field: "root.menu.th5" reads field
    // "th5" of the clip "root.menu".
    auto dot = path.rfind('.');
    if (dot == std::string::npos)
        throw DriverError("a field path is OBJECT.FIELD: \"" + path + "\"");
    Clip& c = resolve(path.substr(0, dot));
    std::string name = path.substr(dot + 1);
    auto v = c.fields().get(name);
    if (!v) throw DriverError("no field \"" + name + "\" on \"" + path.substr(0, dot) + "\"");
    return *v;
}

Point Driver::centreOf(const std::string& path) const {
    Clip& c = resolve(path);
    Rect b = c.stageBounds();
    // An empty rectangle has no meaningful centre, so the command fails here instead of sending a
    // tap to an arbitrary point.
    if (b.empty()) throw DriverError("\"" + path + "\" has no area to tap");
    return b.centre();
}

void Driver::requireRunning(const std::string& what) const {
    auto* lc = stage_.services().lifecycle;
    // A stage with no lifecycle service counts as running. Checks, dump and where don't come
    // through here, so a script can still examine the state after the game has exited.
    if (lc && lc->exited()) throw DriverError("the game has exited; \"" + what + "\" cannot run");
}

void Driver::down(Point p) {
    stage_.pointerDown(p);
}
void Driver::up(Point p) {
    stage_.pointerUp(p);
}
void Driver::move(Point p) {
    stage_.pointerMove(p);
}
void Driver::tap(Point p) {
    // Press and release come with no advance between them, so both happen at the same virtual
    // time. A held press needs down, wait and up.
    stage_.pointerDown(p);
    stage_.pointerUp(p);
}
void Driver::tap(const std::string& path) {
    tap(centreOf(path));
}
void Driver::keyBack() {
    stage_.key(Key::Back);
}
void Driver::wait(TimeMs ms) {
    stage_.advance(ms);
}

// The first three kinds are settled before the path is resolved as a clip: a service path is a
// record name, exists must accept a missing clip, and a field path ends in a name that is no clip.
void Driver::expect(const std::string& kind, const std::string& path, const std::string& value) {
    // This always throws, so the code after a call to it runs only when the check has passed.
    auto fail = [&](const std::string& actual) {
        throw DriverError("expected " + kind + " of " + path + " to be " + value + ", got " +
                          actual);
    };
    if (kind == "service") {
        auto v = stage_.services().query(path);
        if (!v) throw DriverError("unknown service record \"" + path + "\"");
        if (!same(*v, value)) fail(toText(*v));
        return;
    }
    if (kind == "exists") {
        bool there = tryResolve(path) != nullptr;
        // A misspelt value gets its own message; otherwise it would count as "not true" and could
        // pass for a missing clip.
        if (value != "true" && value != "false") throw DriverError("exists takes true or false");
        if (there != (value == "true")) fail(there ? "true" : "false");
        return;
    }
    if (kind == "field") {
        Value v = field(path);
        if (!same(v, value)) fail(toText(v));
        return;
    }
    Clip& c = resolve(path);
    Value actual;
    if (kind == "frame")
        actual = static_cast<std::int64_t>(c.currentFrame());
    else if (kind == "label")
        actual = c.currentLabel();
    else if (kind == "visible")
        actual = c.visible;
    else if (kind == "alpha")
        actual = c.alpha;
    else if (kind == "x")
        actual = c.x;
    else if (kind == "y")
        actual = c.y;
    else if (kind == "text")
        actual = c.text;
    else
        throw DriverError("unknown expect kind \"" + kind + "\"");
    // Called only for its throw. Without it a mistyped number would be compared as text and
    // reported as a mismatch.
    if (kind == "frame" || kind == "alpha" || kind == "x" || kind == "y") toNumber(value, kind);
    if (!same(actual, value)) fail(toText(actual));
}

// Lookups of children that were not there, counted by the stage since the start of the run.
void Driver::expectMisses(const std::string& value) {
    auto want = asWhole(parseLiteral(value));
    if (!want || *want < 0) throw DriverError("expect misses takes a whole number");
    const auto& misses = stage_.misses();
    if (static_cast<std::int64_t>(misses.size()) == *want) return;
    std::string msg = "expected misses to be " + value + ", got " + std::to_string(misses.size());
    constexpr std::size_t kShown = 5; // enough to find the fault, short enough to read
    // With seven misses the message lists the first five, parted by semicolons, and ends in ";
    // ...".
    for (std::size_t k = 0; k < misses.size() && k < kShown; ++k)
        msg += (k == 0 ? ": " : "; ") + misses[k];
    if (misses.size() > kShown) msg += "; ...";
    throw DriverError(msg);
}

void Driver::command(const std::string& rawLine, std::ostream& out) {
    // Everything from the first '#' is dropped, even inside an expected text. A line left with no
    // words does nothing and doesn't reach afterInput.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    auto w = words(line);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    auto point = [&](std::size_t at) -> Point {
        // The word count decides first: "tap 10 20" is a point, but a lone "tap 10" is taken as a
        // path.
        if (w.size() == at + 1) return centreOf(w[at]);
        if (w.size() == at + 2 && isNumber(w[at]) && isNumber(w[at + 1]))
            return {toNumber(w[at], "x"), toNumber(w[at + 1], "y")};
        throw DriverError(cmd + " takes PATH or X Y");
    };
    // Has to come before the general form, which would refuse this one for having too few words.
    if (cmd == "expect" && w.size() >= 2 && w[1] == "misses") {
        if (w.size() != 3) throw DriverError("expect misses takes a count");
        expectMisses(w[2]);
        return;
    }
    if (cmd == "expect") {
        // A text or label may be expected empty: the value is then simply left out.
        bool mayBeEmpty = w.size() == 3 && (w[1] == "text" || w[1] == "label");
        if (w.size() < 4 && !mayBeEmpty) throw DriverError("expect takes KIND PATH VALUE");
        // The value is the rest of the line, so texts may hold spaces.
        std::size_t at = 0;
        // Steps over the command, kind and path. In "expect text root.title Hello  world" the
        // third step ends at 22, and the rest keeps its inner spaces once the ends are trimmed.
        for (int k = 0; k < 3 && at != std::string::npos; ++k)
            at = wordEnd(line, at);
        std::string rest = at == std::string::npos ? "" : line.substr(at);
        auto first = rest.find_first_not_of(" \t");
        // The carriage return is there for files with CR LF line ends, where getline leaves it on
        // the line.
        auto last = rest.find_last_not_of(" \t\r");
        rest = first == std::string::npos ? "" : rest.substr(first, last - first + 1);
        expect(w[1], w[2], rest);
        return;
    }
    if (cmd == "dump") {
        if (w.size() != 1) throw DriverError("dump takes nothing");
        out << dump() << "\n";
        return;
    }
    if (cmd == "where") {
        // The canvas point a tap on PATH would touch, for tools that drive the game from
        // outside (a browser, a device) with the same taps a script makes.
        if (w.size() != 2) throw DriverError("where takes PATH");
        Point p = centreOf(w[1]);
        out << "where " << w[1] << " " << p.x << " " << p.y << "\n";
        return;
    }
    if (cmd == "hint") {
        // The next action the game's hints know, printed as script lines, or played.
        if (w.size() > 2 || (w.size() == 2 && w[1] != "do"))
            throw DriverError("hint takes nothing or: do");
        requireRunning(cmd);
        ScriptHost* host = scriptHostOf(stage_);
        HintSource* src = host ? host->hintSource() : nullptr;
        std::string lines, why = "no level with hints is running";
        // The reason set above stands when there is no host or hint source; otherwise hintLines()
        // may replace it.
        if (!src || !src->hintLines(lines, why)) {
            if (w.size() == 2) throw DriverError("hint do: " + why);
            // Printed as a comment, so output fed back in as a script stays valid. Only "hint do"
            // treats a missing hint as a failure.
            out << "# no hint: " << why << "\n";
            return;
        }
        if (w.size() == 1) {
            out << lines;
            return;
        }
        // Each line is played as if the script held it, with its own checks and afterInput call. A
        // throw drops the lines still left.
        std::istringstream is(lines);
        for (std::string l; std::getline(is, l);) {
            auto lw = words(l.substr(0, l.find('#')));
            // Keeps a hint from calling itself without end. The comment is cut first, so the word
            // "hint" in a remark does no harm.
            if (!lw.empty() && lw[0] == "hint") throw DriverError("a hint's line asks for a hint");
            command(l, out);
        }
        return;
    }
    // Comes before the command is recognised, so after an exit even an unknown command reports the
    // exit.
    requireRunning(cmd);
    if (cmd == "tap")
        tap(point(1));
    else if (cmd == "down")
        down(point(1));
    else if (cmd == "up")
        up(point(1));
    else if (cmd == "move")
        move(point(1));
    else if (cmd == "key") {
        if (w.size() != 2 || (w[1] != "back" && w[1] != "h"))
            throw DriverError("key takes: back or h");
        if (w[1] == "h")
            stage_.key(Key::H);
        else
            keyBack();
    } else if (cmd == "deactivate" || cmd == "activate") {
        if (w.size() != 1) throw DriverError(cmd + " takes nothing");
        stage_.app(cmd == "activate" ? AppEvent::Activate : AppEvent::Deactivate);
    } else if (cmd == "wait") {
        if (w.size() != 2) throw DriverError("wait takes MS");
        Value v = parseLiteral(w[1]);
        auto ms = asWhole(v);
        // Zero is accepted; fractions and negative times are refused, as the clock counts whole
        // milliseconds.
        if (!ms || *ms < 0) throw DriverError("wait takes a whole number of milliseconds");
        wait(*ms);
    } else {
        throw DriverError("unknown command \"" + cmd + "\"");
    }
    // Only inputs that succeeded get here, since the other commands have returned and failures
    // have thrown.
    if (afterInput) afterInput();
}

bool Driver::runText(const std::string& text, const std::string& origin, std::ostream& out,
                     std::ostream& err) {
    std::istringstream is(text);
    std::string line;
    int n = 0;
    while (std::getline(is, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++n;
        try {
            command(line, out);
        } catch (const DriverError& e) {
            err << origin << ":" << n << ": " << e.what() << "\n";
            // The first failure ends the run, as later commands would act on a state the script
            // didn't expect. Exceptions of other types pass through to the caller.
            return false;
        }
    }
    return true;
}

bool Driver::runFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << path << ": cannot be read\n";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), path, out, err);
}

std::string Driver::dump() const {
    nlohmann::json j;
    Clip* root = stage_.main();
    // With no main timeline the keys remain, as "" and 0, so readers can count on them.
    j["screen"] = root ? root->currentLabel() : "";
    j["frame"] = root ? root->currentFrame() : 0;
    // The host writes into the top-level object. "services" is set after it, so a host key of that
    // name would be replaced.
    if (ScriptHost* host = scriptHostOf(stage_)) host->describe(j);
    nlohmann::json svc = nlohmann::json::object();
    for (const char* k : {"ads.requests", "ads.shown", "ads.caches", "urls.count", "urls.last",
                          "music", "exited", "store.flushes"}) {
        // A record the services don't know is left out rather than written as null.
        if (auto v = stage_.services().query(k)) svc[k] = valueJson(*v);
    }
    if (auto* st = stage_.services().store) {
        for (auto& [k, v] : st->values())
            svc["store." + k] = valueJson(v);
    }
    j["services"] = svc;
    // Without an indent argument the JSON comes out on one line, and the library's default object
    // type keeps its keys sorted, so equal states print alike.
    return j.dump();
}

nlohmann::json valueJson(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return *d;
    // Text is the last alternative left. A type newly added to Value needs its own branch above,
    // or std::get throws here.
    return std::get<std::string>(v);
}

} // namespace bh
