#pragma once
// One line of progress on stderr, redrawn in place. It is drawn only when stderr is
// a terminal, so redirected output never carries it.

#include <chrono>
#include <string>

namespace pellucid::cli {

class ProgressLine {
public:
    ProgressLine();

    bool enabled() const { return enabled_; }
    // True when a redraw is wanted now: at most ten a second.
    bool due() const;
    void draw(const std::string& text);
    // Leaves the cursor at the start of an empty line.
    void clear();

private:
    bool enabled_;
    bool visible_ = false;
    std::chrono::steady_clock::time_point lastDrawn_;
};

} // namespace pellucid::cli
