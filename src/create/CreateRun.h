#pragma once
// Checksums every entry of the Create list and writes the SFV file.

#include <string>

namespace pellucid {

class OutputTarget;
struct RunHost;

inline constexpr const char* kOverwriteQuestion = "File already exists - Overwrite?";
inline constexpr const char* kErrorCreatingFile = "Error creating file: ";
inline constexpr const char* kErrorReadingFile = "Error reading file: ";
inline constexpr const char* kNameCannotBeListed = "its name cannot be written in an SFV file";

// Read once, when the run starts.
struct CreateRunOptions {
    bool includeFileInfo = true; // a comment line with each file's size, date and name
    bool includeComments = false; // the host's comment lines go into the header
    bool finalBox = false; // the beep and the box that close the run
    bool replaceWithoutAsking = false; // no question before an existing file is replaced
};

enum class CreateRunResult {
    Written,
    NotWritten, // stopped, or no file could be listed
    ExistingFileKept, // the question to replace it was answered no
};

// Into the file sfvFile, after asking whether to replace one already there.
CreateRunResult runCreate(RunHost& host, const std::string& sfvFile, const CreateRunOptions& options);
// Into target, naming the files from the folder of sfvFile as if written there.
CreateRunResult runCreate(
    RunHost& host, OutputTarget& target, const std::string& sfvFile, const CreateRunOptions& options);

} // namespace pellucid
