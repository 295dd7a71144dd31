// Playing a script against the window's clock.
#include "window_play.h"

#include <fstream>
#include <sstream>

namespace bh {

// Keeps the script as raw lines; step() parses them one at a time through next_, so a bad command
// surfaces when its turn comes, not here.
bool WindowPlay::load(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        log_ << "brimhollow: cannot read " << file << "\n";
        return false;
    }
    file_ = file;
    for (std::string line; std::getline(in, line);)
        lines_.push_back(line);
    return true;
}

int WindowPlay::step(std::uint64_t nowMs) {
    while (!done()) {
        if (nowMs < dueMs_) return static_cast<int>(dueMs_ - nowMs);
        const std::string& line = lines_[next_++];
        std::istringstream is(line.substr(0, line.find('#')));
        std::string cmd;
        if (!(is >> cmd) || cmd == "dump") continue;
        if (cmd == "wait") {
            long long ms = 0;
            is >> ms;
            // Counted from this pass, not the previous due time: `wait 500` at 1000 sets 1560, and
            // a call at 1200 returns 360. A missing or negative number still waits the slack.
            dueMs_ = nowMs + static_cast<std::uint64_t>(ms > 0 ? ms : 0) + kSlackMs;
            continue;
        }
        try {
            driver_.command(line, log_);
        } catch (const std::exception& e) {
            if (cmd == "expect") { // off by a frame in real time: said, and played on
                // next_ has already moved past the line, so it is the 1-based line number.
                log_ << file_ << ":" << next_ << ": " << e.what() << "\n";
                continue;
            }
            log_ << file_ << ":" << next_ << ": " << e.what() << " (play stopped)\n";
            next_ = lines_.size();
        }
    }
    return -1;
}

} // namespace bh
