#include "ConsoleSession.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "multi/MultiRun.h"
#include "platform/FileSystem.h"

namespace pellucid::cli {

ExitStatus runCommand(ConsoleSession& session, const MultiOptions& options)
{
    MainModel& model = session.model;
    model.pgcPagesChange(Page::Multi);
    for (const std::string& folder : options.folders)
        model.folders.AddFolder(absolutePath(folder));
    if (options.forceCreate) {
        session.view.answerQuestionsWith(true);
        model.invoke(CommandId::actChangeVerifyToCreate);
    }

    if (model.update(CommandId::actProcessMulti)) {
        const auto failure = actProcessMultiExecute(model);
        // With the final-results box on, the run has shown the failure itself.
        if (failure && !model.fields.chbFinalResultsDialog)
            session.view.showMessage(MessageKind::Error, *failure);
    }
    printFolderRows(model.folders);
    printStatusTexts(model);
    return statusOf(model.folders);
}

} // namespace pellucid::cli
