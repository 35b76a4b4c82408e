#include "ConsoleSession.h"
#include "ErrorLine.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "multi/MultiRun.h"
#include "platform/FileSystem.h"

namespace pellucid::cli {

namespace {

std::uint64_t bytesInFolders(const FolderList& folders)
{
    std::uint64_t total = 0;
    for (const TFolderEntry& row : folders.rows())
        for (const DirEntry& entry : searchDirectory(row.Path + "*.*", SearchMode::AllEntries).entries)
            if (!entry.isFolder)
                total += entry.size;
    return total;
}

} // namespace

ExitStatus runCommand(ConsoleSession& session, const MultiOptions& options)
{
    FolderList& folders = session.folders;
    for (const std::string& folder : options.folders)
        folders.AddFolder(absolutePath(folder));
    if (options.forceCreate)
        folders.changeVerifyToCreate();
    if (session.view.drawsProgress())
        session.view.expectBytes(bytesInFolders(folders));

    std::vector<FolderFailure> failures;
    if (!folders.empty()) {
        const MultiRunOptions multi{{}, true, false, session.settings.ReadDefaultSFVFileNameFrom(), options.keepGoing};
        failures = runMulti(session.host, folders, multi);
    }
    for (const FolderFailure& failure : failures)
        printErrorLine(describedError(failure.error));
    ResultLines results(stdout, options.quiet);
    for (const TFolderEntry& row : folders.rows())
        results.folderRow(row);
    if (options.keepGoing && !failures.empty())
        results.failedFolders(folders, failures);
    const ExitStatus status = statusOf(folders);
    results.elapsed(session.processing, status == kAllOk);
    return status;
}

} // namespace pellucid::cli
