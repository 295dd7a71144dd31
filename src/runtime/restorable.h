// A level (or any clip) that keeps part of its state in C++ members no field, frame or place
// shows (a back history, the items used up, the views seen) hands it to a snapshot as bytes and
// takes it back, so that a search can put the running level back to an earlier moment without
// playing its way there again (runtime/snapshot.h).
#pragma once

#include <string>

namespace bh {

class Restorable {
  public:
    virtual ~Restorable() = default;
    virtual std::string saveMembers() const = 0;
    // Called once before the clips are put back (`early`: for children the members point at,
    // say a selection object) and once after (the arrival scripts run on the way have pushed
    // onto histories).
    virtual void restoreMembers(const std::string& bytes, bool early) = 0;
};

} // namespace bh
