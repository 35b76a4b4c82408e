#pragma once
// The Verify page's work: recompute every listed checksum (or one) and mark the entries.

#include <cstddef>
#include <cstdint>

namespace pellucid {

class MainModel;

inline constexpr const char* kSfvFileFilter = "Simple File Verification (*.sfv)|*.sfv|All files (*.*)|*.*";

void actOpenSFVFileExecute(MainModel& model);
void actVerifySFVExecute(MainModel& model);
void actVerifySingleFileExecute(MainModel& model);
// Checks the entry at index as entry `position` of the run.
void VerifyFileItem(MainModel& model, std::size_t index, std::int64_t position);

} // namespace pellucid
