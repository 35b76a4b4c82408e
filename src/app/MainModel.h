#pragma once
// The program's state and the operations of the main window, free of any toolkit.
// A front end shows this model through the View interface and runs its commands.

#include "app/Commands.h"
#include "checksum/untCRC32.h"
#include "comments/CommentLines.h"
#include "create/CreateRun.h"
#include "filelist/FileList.h"
#include "filelist/VerifyRun.h"
#include "multi/FolderList.h"
#include "multi/MultiRun.h"
#include "run/Page.h"
#include "run/ProcessingMode.h"
#include "run/RunHost.h"

#include <string>

namespace pellucid {

class Settings;
class View;
struct LocaleFormats;

// The edit and check boxes whose values the runs read.
struct Fields {
    std::string edtVerifySFVFileName;
    std::string edtCreateSFVFileName;
    bool chbOnlyVerifyNotOk = true;
    bool chbIncludeFileInfo = true;
    bool chbIncludeComments = false;
    bool chbFinalResultsDialog = false;
};

class MainModel {
public:
    MainModel(View& view, Settings& settings, const LocaleFormats& locale, std::string versionText);
    MainModel(const MainModel&) = delete;
    MainModel& operator=(const MainModel&) = delete;

    View& view;
    Settings& settings;
    const LocaleFormats& locale;
    const std::string VersionText;

    Fields fields;
    Page activePage = Page::Verify;
    bool multiRunLayout = false; // folder list above the file list during a multi-folder run
    std::string applicationTitle = "PELLUCID";
    bool LoadingSettings = true;

    CommentLines comments;
    FileList files;
    FolderList folders;
    ProcessingMode processing;
    TCRC32 crc;
    RunHost host;

    // Command rules: front ends call invoke, which evaluates Update first.
    bool update(CommandId id) const;
    void execute(CommandId id);
    bool invoke(CommandId id);

    // Makes the page active; the Verify, Create and Multi pages start empty.
    void pgcPagesChange(Page page);
    // Fills the list and the comments from the SFV file named in the Verify page's field.
    void LoadSFVFile();

    // Check box changes, each through its normal change path.
    void chbIncludeCommentsClick(bool checked);
    void chbFinalResultsDialogClick(bool checked);
    // Fills the core's settings-backed check box; clears LoadingSettings however it ends.
    void LoadSettings();

    // What the runs are to do, from the check boxes and the stored settings.
    VerifyRunOptions verifyRunOptions() const;
    CreateRunOptions createRunOptions() const;
    MultiRunOptions multiRunOptions() const;

private:
    void processMulti();
};

} // namespace pellucid
