#include "ConsoleSession.h"
#include "Error.h"
#include "ErrorLine.h"
#include "platform/Interrupt.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "StreamedEntries.h"
#include "filelist/VerifyRun.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "sfv/SfvReader.h"

#include <algorithm>
#include <cstdio>

namespace pellucid::cli {

namespace {

constexpr const char* kStandardInputName = "standard input";

// The stored settings' codes for the side actions.
SideActions sideActionsOf(const VerifyOptions& options)
{
    return {options.onCrcError == "rename" ? "R" : options.onCrcError == "delete" ? "D" : "",
        options.onMissing == "marker" ? "C" : ""};
}

std::string readStandardInput()
{
    std::string text;
    char piece[65536];
    std::size_t count;
    while ((count = std::fread(piece, 1, sizeof piece, stdin)) > 0)
        text.append(piece, count);
    if (std::ferror(stdin))
        throw Error("Cannot read standard input", kStandardInputName, "Input/output error");
    return text;
}

// Names listed on standard input start from the current folder.
void loadSfvFile(ConsoleSession& session, const std::string& argument)
{
    if (argument == kStandardStream) {
        session.files.setListFolder(withTrailingDelimiter(absolutePath("")));
        parseSfvText(readStandardInput(), session.files, session.comments);
    } else {
        readSfvFile(absolutePath(argument), session.files, session.comments);
    }
}

std::uint64_t bytesListed(const FileList& files)
{
    std::uint64_t total = 0;
    for (const TFileEntry& entry : files.entries())
        if (const auto found = lookUp(files.verifyPathOf(entry)))
            total += found->size;
    return total;
}

class VerifyCommand {
public:
    VerifyCommand(ConsoleSession& session, const VerifyOptions& options)
        : session_(session), options_(options), results_(stdout, options.quiet),
          entries_(session.view, session.files, results_)
    {
        // Nobody sees the list before the run, and the run looks at every file anyway.
        session_.files.lookUpWhenAdded = false;
    }

    ExitStatus run()
    {
        ExitStatus worst = kAllOk;
        for (const std::string& argument : options_.sfvFiles) {
            if (options_.sfvFiles.size() > 1)
                results_.introduce(shownName(argument));
            worst = std::max(worst, verify(argument));
            if (interruptRequested())
                break;
        }
        return worst;
    }

private:
    static std::string shownName(const std::string& argument)
    {
        return argument == kStandardStream ? kStandardInputName : argument;
    }

    ExitStatus verify(const std::string& argument)
    {
        FileList& files = session_.files;
        try {
            loadSfvFile(session_, argument);
        } catch (const Error& error) {
            printErrorLine(shownName(argument) + ": " + (error.reason().empty() ? error.what() : error.reason()));
            return kFailed;
        }
        if (files.empty()) {
            printErrorLine(shownName(argument) + ": No entries in SFV file");
            return kSomeNotOk;
        }
        if (session_.view.drawsProgress())
            session_.view.expectBytes(bytesListed(files));
        entries_.restart();
        runVerify(session_.host, {false, sideActionsOf(options_), false});
        entries_.printUnreached();
        files.UpdateStateCounts();
        results_.summary(files, session_.processing);
        return statusOf(files);
    }

    ConsoleSession& session_;
    const VerifyOptions& options_;
    ResultLines results_;
    StreamedEntries entries_;
};

} // namespace

ExitStatus runCommand(ConsoleSession& session, const VerifyOptions& options)
{
    return VerifyCommand(session, options).run();
}

} // namespace pellucid::cli
