#include "app/Commands.h"

namespace pellucid {

const std::array<CommandInfo, 16>& commandTable()
{
    static const std::array<CommandInfo, 16> table = {{
        {CommandId::actOpenSFVFile, "actOpenSFVFile", "Verify", "...", ""},
        {CommandId::actViewComments, "actViewComments", "Verify", "&View Comments...", ""},
        {CommandId::actVerifySFV, "actVerifySFV", "Verify", "Go", ""},
        {CommandId::actCreateSFV, "actCreateSFV", "Create", "Go", ""},
        {CommandId::actEditComments, "actEditComments", "Create", "&Edit Comments...", ""},
        {CommandId::actAbort, "actAbort", "Processing", "&Abort", "Esc"},
        {CommandId::actVerifySingleFile, "actVerifySingleFile", "Verify", "Verify &Single File", ""},
        {CommandId::actRemoveFromList, "actRemoveFromList", "Create", "&Remove from list", "Del"},
        {CommandId::actSaveSFV, "actSaveSFV", "Create", "...", ""},
        {CommandId::actRemoveFromFolderList, "actRemoveFromFolderList", "Multi", "&Remove Selected Entry(s) From List",
            "Del"},
        {CommandId::actProcessMulti, "actProcessMulti", "Multi", "Go", ""},
        {CommandId::actSelectAll, "actSelectAll", "Multi", "Select &All", "Ctrl+A"},
        {CommandId::actSelectVerifies, "actSelectVerifies", "Multi", "Select &Verify Entries ONLY", "Ctrl+V"},
        {CommandId::actSelectCreates, "actSelectCreates", "Multi", "Select &Create Entries ONLY", "Ctrl+C"},
        {CommandId::actChangeVerifyToCreate, "actChangeVerifyToCreate", "Multi", "C&hange all Verify Entries To Create",
            "Ctrl+Z"},
        {CommandId::actCopyProblemFileNamesToClipboard, "actCopyProblemFileNamesToClipboard", "Verify",
            "Copy Problem FileName(s) To Clipboard", "Ctrl+C"},
    }};
    return table;
}

} // namespace pellucid
