#pragma once
// The command table, in the order that decides shortcut conflicts.

#include <array>
#include <string_view>

namespace pellucid {

enum class CommandId {
    actOpenSFVFile,
    actViewComments,
    actVerifySFV,
    actCreateSFV,
    actEditComments,
    actAbort,
    actVerifySingleFile,
    actRemoveFromList,
    actSaveSFV,
    actRemoveFromFolderList,
    actProcessMulti,
    actSelectAll,
    actSelectVerifies,
    actSelectCreates,
    actChangeVerifyToCreate,
    actCopyProblemFileNamesToClipboard,
};

struct CommandInfo {
    CommandId id;
    std::string_view name;
    std::string_view category;
    std::string_view caption; // "&" marks the access key
    std::string_view shortcut; // "Esc", "Del", "Ctrl+C" or empty
};

const std::array<CommandInfo, 16>& commandTable();

} // namespace pellucid
