#pragma once
// The command line: one of three commands and its options.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pellucid::cli {

struct VerifyOptions {
    std::string sfvFile;
    std::string onCrcError = "nothing"; // nothing, rename, delete
    std::string onMissing = "nothing"; // nothing, marker
};

struct CreateOptions {
    std::vector<std::string> files;
    std::optional<std::string> output;
    bool includeFileInfo = true;
    std::optional<std::string> commentsFile;
    bool force = false;
};

struct MultiOptions {
    std::vector<std::string> folders;
    bool forceCreate = false;
};

using CommandOptions = std::variant<VerifyOptions, CreateOptions, MultiOptions>;

struct ParsedCommandLine {
    CommandOptions command;
    // Set when parsing already ended the run: help, version or bad usage.
    std::optional<int> exitStatus;
};

ParsedCommandLine parseCommandLine(int argc, char** argv, const std::string& versionText);

} // namespace pellucid::cli
