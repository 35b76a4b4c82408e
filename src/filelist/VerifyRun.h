#pragma once
// The Verify page's work: recompute every listed checksum (or one) and mark the entries.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pellucid {

class MainModel;
class Settings;

// What a verify run does with damaged and missing files: the stored choices, read
// once when the run starts rather than once per file.
struct VerifyOptions {
    std::string onCrcError; // "R" rename, "D" delete, anything else nothing
    std::string onMissing; // "C" create a marker, anything else nothing

    static VerifyOptions fromSettings(const Settings& settings);
};

inline constexpr const char* kSfvFileFilter = "Simple File Verification (*.sfv)|*.sfv|All files (*.*)|*.*";

void actOpenSFVFileExecute(MainModel& model);
void actVerifySFVExecute(MainModel& model);
void actVerifySingleFileExecute(MainModel& model);
// Checks the entry at index as entry `position` of the run.
void VerifyFileItem(MainModel& model, std::size_t index, std::int64_t position, const VerifyOptions& options);

} // namespace pellucid
