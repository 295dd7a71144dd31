// The runtime's members that no clip shows, as bytes for a snapshot of the running level (see
// runtime/snapshot.h): the back history, the items used up, the page arrows' rule, the open
// panel, the selection and what the spot marks know of the views seen.
#include "runtime/bytes.h"
#include "runtime/level_runtime.h"

namespace bh {

namespace {

void bools(ByteWriter& w, const std::vector<bool>& v) {
    w.i64(static_cast<long long>(v.size()));
    for (bool b : v)
        w.i64(b);
}

void bools(ByteReader& r, std::vector<bool>& v) {
    long long n = r.i64();
    if (n < 0 || n > 100000) return;
    v.assign(static_cast<std::size_t>(n), false);
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = r.i64() != 0;
}

void texts(ByteWriter& w, const std::vector<std::string>& v) {
    w.i64(static_cast<long long>(v.size()));
    for (auto& s : v)
        w.str(s);
}

std::vector<std::string> texts(ByteReader& r) {
    std::vector<std::string> v;
    long long n = r.i64();
    for (long long k = 0; k < n && r.ok() && k < 100000; ++k)
        v.push_back(r.str());
    return v;
}

} // namespace

std::string LevelRuntime::saveMembers() const {
    ByteWriter w;
    texts(w, backarray_);
    bools(w, gone_);
    bools(w, inVar_);
    w.i64(gamestart_);
    w.i64(fix_);
    w.i64(panelvar1_);
    w.i64(scount1_);
    w.i64(selected_);
    w.i64(openPanel_);
    w.i64(nextOn_);
    w.i64(prevOn_);
    w.i64(linked_);
    w.i64(ending_);
    w.i64(static_cast<long long>(unseen_.size()));
    for (int id : unseen_)
        w.i64(id);
    texts(w, {seen_.begin(), seen_.end()});
    w.i64(static_cast<long long>(offered_.size()));
    for (auto& [view, ids] : offered_) {
        w.str(view);
        w.i64(static_cast<long long>(ids.size()));
        for (int id : ids)
            w.i64(id);
    }
    return w.buf;
}

void LevelRuntime::restoreMembers(const std::string& bytes, bool early) {
    ByteReader r{bytes};
    backarray_ = texts(r);
    bools(r, gone_);
    bools(r, inVar_);
    gamestart_ = r.i64() != 0;
    fix_ = r.i64() != 0;
    panelvar1_ = r.i64() != 0;
    scount1_ = static_cast<int>(r.i64());
    selected_ = static_cast<int>(r.i64());
    openPanel_ = static_cast<int>(r.i64());
    nextOn_ = r.i64() != 0;
    prevOn_ = r.i64() != 0;
    linked_ = r.i64() != 0;
    ending_ = r.i64() != 0;
    unseen_.clear();
    for (long long n = r.i64(); n > 0 && r.ok(); --n)
        unseen_.push_back(static_cast<int>(r.i64()));
    auto seen = texts(r);
    seen_ = {seen.begin(), seen.end()};
    offered_.clear();
    for (long long n = r.i64(); n > 0 && r.ok(); --n) {
        std::string view = r.str();
        auto& ids = offered_[view];
        for (long long m = r.i64(); m > 0 && r.ok(); --m)
            ids.insert(static_cast<int>(r.i64()));
    }
    // The open panel's close button, wired when it opened (the game put back may never have
    // opened it).
    if (early) return;
    for (const PanelDef& p : config_.panels)
        if (p.number == openPanel_) wireClose(p);
    restartNews();
}

} // namespace bh
