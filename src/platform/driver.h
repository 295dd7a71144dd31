// The scripted driver: runs the real game from a script of taps, waits and expectations.
// It is a product feature (automation, QA, demos) and its language is documented in the README.
// The same operations are a C++ API, so tests read like the scripts.
#pragma once

#include "stage.h"

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace bh {

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
  public:
    explicit Driver(Stage& stage) : stage_(stage) {}

    // Runs a script. On failure writes "ORIGIN:LINE: message" to err and returns false.
    bool runFile(const std::string& path, std::ostream& out, std::ostream& err);
    bool runText(const std::string& text, const std::string& origin, std::ostream& out,
                 std::ostream& err);
    // One command line (no comment handling beyond '#'); throws DriverError.
    void command(const std::string& line, std::ostream& out);

    // Paths: dotted instance names from "root" (the main timeline) or a root the game names
    // (see script_host.h); "@Class" is the first child of that class. Throws when nothing is
    // there.
    Clip& resolve(const std::string& path) const;
    Clip* tryResolve(const std::string& path) const;
    Value field(const std::string& path) const; // path ending in a field name

    void tap(const std::string& path);
    void tap(Point p);
    void down(Point p);
    void up(Point p);
    void move(Point p);
    void keyBack();
    void wait(TimeMs ms);
    std::string dump() const; // one JSON object

    // Runs after every command that plays an input (tap, down, up, move, key, deactivate,
    // activate, wait); it may stop the run by throwing DriverError (the checks of --check).
    std::function<void()> afterInput;

  private:
    bool isRoot(const std::string& head) const;
    Clip* rootClip(const std::string& head) const; // null when that root is empty or unknown
    Point centreOf(const std::string& path) const;
    void expect(const std::string& kind, const std::string& path, const std::string& value);
    void expectMisses(const std::string& value);
    void requireRunning(const std::string& what) const;
    Stage& stage_;
};

} // namespace bh
