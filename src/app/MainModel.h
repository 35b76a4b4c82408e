#pragma once
// The program's state and the operations of the main window, free of any toolkit.
// A front end shows this model through the View interface and runs its commands.

#include "app/Commands.h"
#include "app/Page.h"
#include "app/ProcessingMode.h"
#include "checksum/untCRC32.h"
#include "comments/CommentLines.h"
#include "filelist/FileList.h"
#include "multi/FolderList.h"

#include <string>
#include <vector>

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

    // Command rules: front ends call invoke, which evaluates Update first.
    bool update(CommandId id) const;
    void execute(CommandId id);
    bool invoke(CommandId id);

    // Runs with the new page already chosen: list pages start empty.
    void pgcPagesChange(Page page);
    void OpenSFVFile(const std::string& path);
    void LoadSFVFile();
    void FillCreateList(const std::vector<std::string>& paths);
    void SetDefaultSFVFileName(const std::string& path);

    // The final-results box through its normal change path (written through to the store).
    void setFinalResultsDialog(bool checked);
    // Fills the core's settings-backed controls; clears LoadingSettings however it ends.
    void LoadSettings();

    // Beep and box, unless the application is shutting down.
    void report(bool success, const char* okText, const char* failedText);
};

} // namespace pellucid
