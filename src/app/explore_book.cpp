// Writing a whole search's book down and reading it back (see explore_book.h). The file holds
// the states, the steps, their texts, the queue with each waiting state's snapshot and what is
// known to finish; the indexes are made again from them on reading.
#include "app/explore_book.h"

#include "runtime/bytes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bh {

// Saves a level search to one file and restores it, and rebuilds the input script that leads to a
// state by following its steps backwards. The file has no field names, so saveBook and loadBook
// must go through the same values in the same order, and a change to one needs the same change in
// the other. Both return false with the reason in why. A load that fails late leaves the book
// partly filled, so the caller must not go on with it.
std::string pathScript(const Book& b, long long state) {
    std::vector<const Edge*> chain;
    // via is the index of the step that first led to the state; a negative one marks a state
    // without such a step and ends the walk. A negative state gives an empty script.
    for (long long s = state; s >= 0 && b.states[static_cast<std::size_t>(s)].via >= 0;) {
        const Edge& e =
            b.edges[static_cast<std::size_t>(b.states[static_cast<std::size_t>(s)].via)];
        chain.push_back(&e);
        s = e.from;
    }
    std::string out;
    // The steps were gathered last one first, so they are joined in reverse: for a path 0, 3, 7
    // the chain holds 3 to 7 and then 0 to 3.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out += b.text[(*it)->commands];
    return out;
}

namespace {

constexpr const char* kMagic = "brimhollow explorer book 2";

void putKey(ByteWriter& w, const StateKey& k) {
    w.u64(k.a);
    w.u64(k.b);
}
StateKey getKey(ByteReader& r) {
    StateKey k;
    k.a = r.u64();
    k.b = r.u64();
    return k;
}

void putSearch(ByteWriter& w, const BookSearch& s) {
    // loadBook compares these bytes to decide whether a book belongs to the search, so a setting
    // that changes what a book means has to be written here and read there.
    for (bool f : {s.fold, s.gather, s.fill, s.open})
        w.i64(f);
    w.i64(s.checkFolds);
    putKey(w, s.start);
}

// The writer's bytes go to the file whenever they grow past a few megabytes: a book with a
// wide queue holds a gigabyte of snapshots.
struct Out {
    std::FILE* f;
    ByteWriter w;
    bool ok = true;
    void flush(bool always = false) {
        // Below 8 MiB the bytes stay in memory unless the caller insists, so the many calls after
        // small records cost almost nothing.
        if (!always && w.buf.size() < (std::size_t(8) << 20)) return;
        // A short write is only remembered; saveBook looks at ok once, at the end.
        if (!w.buf.empty() && std::fwrite(w.buf.data(), 1, w.buf.size(), f) != w.buf.size())
            ok = false;
        // Emptied even after a failed write, so the buffer does not keep growing while the rest of
        // the book goes through it.
        w.buf.clear();
    }
};

} // namespace

bool saveBook(const std::string& path, Book& b, const BookSearch& search, const BookCounts& c,
              std::string& why) {
    // Written beside the target and renamed at the end, so an earlier book at that path stays
    // whole until the new one is complete.
    const std::string tmp = path + ".part";
    Out o{std::fopen(tmp.c_str(), "wb"), {}};
    if (!o.f) {
        why = "cannot write " + tmp;
        return false;
    }
    ByteWriter& w = o.w;
    w.str(kMagic);
    putSearch(w, search);
    for (long v :
         {c.actionsPlayed, c.actionsTried, c.restores, c.replays, c.restoreMisses, c.checks})
        w.i64(v);
    w.str(c.restoreMissWhy);
    w.f64(c.seconds);
    // The count includes entry 0, which is not written: a count of 4 is followed by three texts,
    // numbered 1 to 3.
    w.i64(static_cast<long long>(b.text.size()));
    for (std::uint32_t k = 1; k < b.text.size(); ++k) {
        w.str(b.text[k]);
        o.flush();
    }
    w.i64(static_cast<long long>(b.states.size()));
    for (std::size_t v = 0; v < b.states.size(); ++v) {
        const StateRec& s = b.states[v];
        putKey(w, s.key);
        putKey(w, s.progress);
        putKey(w, s.fold);
        // The finish mark lives in its own vector beside the states, but is written as the last
        // number of the state's record.
        for (long long x : {s.via, static_cast<long long>(s.expanded), s.score, s.depth,
                            static_cast<long long>(s.fillOnly), static_cast<long long>(s.refilled),
                            static_cast<long long>(b.fin[v])})
            w.i64(x);
        o.flush();
    }
    w.i64(static_cast<long long>(b.edges.size()));
    for (const Edge& e : b.edges) {
        for (long long x :
             {e.from, e.to, static_cast<long long>(e.ms), static_cast<long long>(e.taps),
              static_cast<long long>(e.commands), static_cast<long long>(e.spot),
              static_cast<long long>(e.then), static_cast<long long>(e.filled)})
            w.i64(x);
        o.flush();
    }
    w.i64(b.goal);
    w.i64(b.foldHits);
    w.i64(static_cast<long long>(b.standIn.size()));
    for (auto [member, stand] : b.standIn) {
        w.i64(member);
        w.i64(stand);
    }
    w.i64(static_cast<long long>(b.faults.size()));
    for (const auto& [state, text] : b.faults) {
        w.i64(state);
        w.str(text);
    }
    w.i64(static_cast<long long>(b.foldStand.size()));
    for (auto [fault, stand] : b.foldStand) {
        w.i64(static_cast<long long>(fault));
        w.i64(stand);
    }
    // The queue in its order, each waiting state with its snapshot (put back after writing).
    auto queue = b.queue;
    w.i64(static_cast<long long>(queue.size()));
    for (; !queue.empty(); queue.pop()) {
        // A queue entry holds the state's number negated: state 12 is kept as -12, and the sign is
        // turned again to find its snapshot.
        auto [priority, minusState] = queue.top();
        // take moves the snapshot out of the book, so it must be put back below or the search
        // could not go on after saving. This is why the book is not const.
        std::string snap = b.snaps.take(-minusState);
        w.i64(priority);
        w.i64(minusState);
        w.str(snap);
        b.snaps.put(-minusState, std::move(snap));
        o.flush();
    }
    w.str(kMagic); // the end: a book cut short is refused
    o.flush(true);
    // Closing can be where buffered bytes fail to reach the disk, so its result counts. It is done
    // before the test so that the file is closed on every outcome.
    const bool closed = std::fclose(o.f) == 0;
    if (!o.ok || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot write " + path;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool loadBook(const std::string& path, Book& b, const BookSearch& search, BookCounts& c,
              std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    ByteReader r{bytes};
    if (r.str() != kMagic) {
        why = path + " is not an explorer's book";
        return false;
    }
    ByteWriter mine, theirs;
    putSearch(mine, search);
    BookSearch written;
    for (bool* f : {&written.fold, &written.gather, &written.fill, &written.open})
        *f = r.i64() != 0;
    written.checkFolds = r.i64();
    written.start = getKey(r);
    putSearch(theirs, written);
    // Nothing has been stored in the book or the counts up to here, so a refused book leaves both
    // as they were.
    if (mine.buf != theirs.buf) {
        why = path + " was written by another kind of search, or from another first state";
        return false;
    }
    for (long* v :
         {&c.actionsPlayed, &c.actionsTried, &c.restores, &c.replays, &c.restoreMisses, &c.checks})
        *v = static_cast<long>(r.i64());
    c.restoreMissWhy = r.str();
    c.seconds = r.f64();
    const long long texts = r.i64();
    // Steps name their texts by number, so the texts must be added in file order to get the same
    // numbers again. The ok test stops a damaged count from keeping the loop running.
    for (long long k = 1; k < texts && r.ok(); ++k)
        b.text.id(r.str());
    const long long states = r.i64();
    for (long long v = 0; v < states && r.ok(); ++v) {
        StateRec s;
        s.key = getKey(r);
        s.progress = getKey(r);
        s.fold = getKey(r);
        s.via = r.i64();
        s.expanded = r.i64() != 0;
        s.score = r.i64();
        s.depth = r.i64();
        s.fillOnly = r.i64() != 0;
        s.refilled = r.i64() != 0;
        const bool fin = r.i64() != 0;
        b.add(s);
        // add has made the entry for this state, and the mark read from the file replaces it.
        b.fin.back() = fin;
    }
    const long long edges = r.i64();
    for (long long e = 0; e < edges && r.ok(); ++e) {
        Edge x;
        x.from = r.i64();
        x.to = r.i64();
        x.ms = r.i64();
        x.taps = static_cast<int>(r.i64());
        x.commands = static_cast<std::uint32_t>(r.i64());
        x.spot = static_cast<std::uint32_t>(r.i64());
        x.then = static_cast<std::uint32_t>(r.i64());
        x.filled = r.i64() != 0;
        // Both ends are later used as indexes, so they are checked here: with 10 states, a step to
        // state 10 marks the reader as bad, which ends the loop and has the book refused below.
        if (x.from < 0 || x.to < 0 || x.from >= states || x.to >= states) r.bad = true;
        if (r.ok()) b.edges.push_back(x);
    }
    b.goal = r.i64();
    b.foldHits = r.i64();
    for (long long n = r.i64(); n > 0 && r.ok(); --n) {
        long long member = r.i64();
        b.standIn[member] = r.i64();
    }
    for (long long n = r.i64(); n > 0 && r.ok(); --n) {
        long long state = r.i64();
        b.faults.push_back({state, r.str()});
    }
    for (long long n = r.i64(); n > 0 && r.ok(); --n) {
        auto fault = static_cast<std::size_t>(r.i64());
        b.foldStand[fault] = r.i64();
    }
    for (long long n = r.i64(); n > 0 && r.ok(); --n) {
        long long priority = r.i64();
        long long minusState = r.i64();
        std::string snap = r.str();
        // The same range check for the queue, made before the entry and its snapshot are stored.
        if (-minusState < 0 || -minusState >= states) r.bad = true;
        if (!r.ok()) break;
        b.queue.push({priority, minusState});
        b.snaps.put(-minusState, std::move(snap));
    }
    // The closing text must be the next thing read, which also catches a book whose counts do not
    // match its contents. A negative goal passes this test.
    if (!r.ok() || r.str() != kMagic || b.goal >= states) {
        why = path + " is cut short or damaged";
        return false;
    }
    // The indexes: each state by its key, each folded key by the first state of it that is no
    // other's fold check, each step once, and each state's predecessors.
    for (long long v = 0; v < states; ++v) {
        // The goal gets no entry in either index, so a lookup by key does not find it.
        if (v == b.goal) continue;
        const StateRec& s = b.states[static_cast<std::size_t>(v)];
        b.index[s.key] = v;
        // emplace leaves an existing entry alone: if states 4 and 9 share a folded key, 4 stays.
        if (!b.standIn.count(v)) b.foldIndex.emplace(s.fold, v);
    }
    for (const Edge& e : b.edges) {
        b.edgeSeen.insert({e.from, e.to, e.commands});
        // One entry is added per step, so a state with two different steps to the same target is
        // listed twice.
        b.preds[static_cast<std::size_t>(e.to)].push_back(e.from);
    }
    return true;
}

} // namespace bh
