#pragma once
// Checksums every entry of the Create list and writes the SFV file.

namespace pellucid {

class MainModel;

inline constexpr const char* kOverwriteQuestion = "File already exists - Overwrite?";
inline constexpr const char* kErrorCreatingFile = "Error creating file: ";
inline constexpr const char* kErrorReadingFile = "Error reading file: ";
inline constexpr const char* kNameCannotBeListed = "its name cannot be written in an SFV file";

void actCreateSFVExecute(MainModel& model);

} // namespace pellucid
