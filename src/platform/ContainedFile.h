#pragma once
// Renaming, deleting and creating a file named relative to a base folder, for side
// actions on names from an SFV file. Each folder on the way is opened without following
// a link, so neither a name from a downloaded file nor a link planted beside it can make
// them act outside the base folder. Reading through links is not restricted here.

#include <string>
#include <string_view>

namespace pellucid {

enum class ContainedResult {
    Done,
    OutsideFolder, // an absolute name, or one that climbs out with ".."
    ThroughLink, // a folder on the way is a symbolic link (on Windows any reparse point)
    Failed,
};

struct ContainedOutcome {
    ContainedResult result = ContainedResult::Done;
    std::string failureReason; // the system's words, for Failed

    bool done() const { return result == ContainedResult::Done; }
};

// Appends suffix to the file's name; never replaces an existing file.
ContainedOutcome renameContained(const std::string& baseFolder, std::string_view name, std::string_view suffix);
// Removes a regular file or a link itself; anything else is left alone.
ContainedOutcome deleteContained(const std::string& baseFolder, std::string_view name);
// Creates an empty file, never opening what stands there already: an existing regular
// file counts as created, anything else at that name fails.
ContainedOutcome createEmptyContained(const std::string& baseFolder, std::string_view name);

} // namespace pellucid
