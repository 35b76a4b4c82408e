#pragma once
// The batch run over the folder list: per folder, the verify or create run.

#include "Error.h"
#include "filelist/FileEntry.h"
#include "filelist/VerifyRun.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pellucid {

class FolderList;
struct RunHost;

inline constexpr const char* kAllOperationsCompleted = "All operations completed sucessfully";

// Read once, when the run starts; the nested runs get theirs from it.
struct MultiRunOptions {
    SideActions sideActions; // for the files a folder's SFV files list
    bool includeFileInfo = true; // in every new SFV file
    bool includeComments = false; // the comment lines as they are when the run starts, in every new SFV file
    std::string sfvNameFrom; // "F": a new SFV file is named after the folder's first file; else after the folder
    bool keepGoing = false; // carry on past a folder that fails
};

struct FolderFailure {
    std::size_t row = 0;
    Error error;
    std::vector<TFileEntry> filesNotOk; // of the SFV file or the new list where it failed
};

// Every folder that failed, in order: without keepGoing, the one that ended the run.
// After an abort the run ends whatever keepGoing says.
std::vector<FolderFailure> runMulti(RunHost& host, FolderList& folders, const MultiRunOptions& options);

} // namespace pellucid
