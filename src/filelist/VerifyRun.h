#pragma once
// The Verify page's work: recompute every listed checksum (or one) and mark the entries.

#include <cstddef>
#include <string>

namespace pellucid {

struct RunHost;

// What is done to damaged and missing files.
struct SideActions {
    std::string onCrcError; // "R" rename, "D" delete, anything else nothing
    std::string onMissing; // "C" create a marker, anything else nothing
};

// Read once, when the run starts.
struct VerifyRunOptions {
    bool onlyNotOk = false; // entries already Ok are left as they are
    SideActions sideActions;
    bool finalBox = false; // the beep and the box that close the run
};

// Checks the entries of the list, which was read from an SFV file.
void runVerify(RunHost& host, const VerifyRunOptions& options);
// Checks the entry at index alone; a box always closes this run.
void runVerifySingle(RunHost& host, std::size_t index, const VerifyRunOptions& options);

} // namespace pellucid
