#include "ConsoleSession.h"
#include "Error.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "ShownPath.h"
#include "StandardOutput.h"
#include "StreamedEntries.h"
#include "create/CreateRun.h"
#include "create/DefaultSfvName.h"
#include "platform/FileSystem.h"

namespace pellucid::cli {

namespace {

// Stands for the comments window: the text goes into the comment block as it is.
void readComments(ConsoleSession& session, const std::string& path)
{
    std::string reason;
    const auto text = readWholeFileShared(path, &reason);
    if (!text)
        throw Error("Cannot open file " + path, path, reason);
    session.comments.setText(*text);
}

std::uint64_t bytesToRead(const FileList& files)
{
    std::uint64_t total = 0;
    for (const TFileEntry& entry : files.entries())
        if (const auto found = lookUp(entry.Name))
            total += found->size;
    return total;
}

} // namespace

ExitStatus runCommand(ConsoleSession& session, const CreateOptions& options)
{
    FileList& files = session.files;
    for (const std::string& file : options.files)
        files.AddFileToCreate(absolutePath(file));
    const CreateRunOptions create{options.includeFileInfo, options.commentsFile.has_value(), false, options.force};
    if (options.commentsFile)
        readComments(session, *options.commentsFile);
    if (session.view.drawsProgress())
        session.view.expectBytes(bytesToRead(files));

    const bool toStandardOutput = options.output == kStandardStream;
    // Standard output carries the SFV file then; the results go beside it.
    ResultLines results(toStandardOutput ? stderr : stdout, options.quiet);
    StreamedEntries entries(session.view, files, results);
    if (toStandardOutput) {
        StandardOutput output;
        // Named as if written in the current folder.
        runCreate(session.host, output, absolutePath(kStandardStream), create);
    } else {
        const std::string sfvFile = options.output
            ? absolutePath(*options.output)
            : defaultSfvFileName(files[0].Name, session.settings.ReadDefaultSFVFileNameFrom());
        if (runCreate(session.host, sfvFile, create) == CreateRunResult::ExistingFileKept)
            throw Error(asTyped(sfvFile) + " already exists; add --force to overwrite it");
    }
    entries.printUnreached();
    // The run starts from blank states and does not recount; the summary should say what it found missing.
    files.UpdateStateCounts();
    results.summary(files, session.processing);
    return statusOf(files);
}

} // namespace pellucid::cli
