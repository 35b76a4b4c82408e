#include "ConsoleSession.h"
#include "Error.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "create/CreateList.h"
#include "platform/FileSystem.h"

namespace pellucid::cli {

namespace {

// Stands for the comments window: the text goes into the comment block as it is.
void includeComments(MainModel& model, const std::string& path)
{
    const auto text = readWholeFileShared(path);
    if (!text)
        throw Error("Cannot open file " + path);
    model.comments.setText(*text);
    model.fields.chbIncludeComments = true;
}

} // namespace

ExitStatus runCommand(ConsoleSession& session, const CreateOptions& options)
{
    MainModel& model = session.model;
    model.pgcPagesChange(Page::Create);
    std::vector<std::string> files;
    for (const std::string& file : options.files)
        files.push_back(absolutePath(file));
    FillCreateList(model, files);
    if (options.output)
        model.fields.edtCreateSFVFileName = absolutePath(*options.output);
    model.fields.chbIncludeFileInfo = options.includeFileInfo;
    if (options.commentsFile)
        includeComments(model, *options.commentsFile);

    session.view.answerQuestionsWith(options.force);
    model.invoke(CommandId::actCreateSFV);
    if (session.view.declinedQuestion())
        throw Error(model.fields.edtCreateSFVFileName + " already exists; add --force to overwrite it");
    // The run starts from blank states and does not recount; the summary should say what it found missing.
    model.files.UpdateStateCounts();
    printEntries(model.files);
    printStatusTexts(model);
    return statusOf(model.files);
}

} // namespace pellucid::cli
