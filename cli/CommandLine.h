#pragma once
// The command line: one of three commands and its options.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pellucid::cli {

// "-" names standard input (an SFV file to verify) or standard output (the SFV file to write).
inline constexpr const char* kStandardStream = "-";

// How much a command prints: 0 everything, 1 only what is not Ok and the summary,
// 2 nothing at all when everything is Ok.
using QuietLevel = int;

struct VerifyOptions {
    std::vector<std::string> sfvFiles;
    std::string onCrcError = "nothing"; // nothing, rename, delete
    std::string onMissing = "nothing"; // nothing, marker
    QuietLevel quiet = 0;
};

struct CreateOptions {
    std::vector<std::string> files;
    std::optional<std::string> output;
    bool includeFileInfo = true;
    std::optional<std::string> commentsFile;
    bool force = false;
    QuietLevel quiet = 0;
};

struct MultiOptions {
    std::vector<std::string> folders;
    bool forceCreate = false;
    bool keepGoing = false;
    QuietLevel quiet = 0;
};

using CommandOptions = std::variant<VerifyOptions, CreateOptions, MultiOptions>;

struct ParsedCommandLine {
    CommandOptions command;
    // Set when parsing already ended the run: help, version or bad usage.
    std::optional<int> exitStatus;
};

ParsedCommandLine parseCommandLine(int argc, char** argv, const std::string& versionText);

} // namespace pellucid::cli
