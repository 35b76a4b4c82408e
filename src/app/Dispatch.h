#pragma once
// How work arrives: the command line and drops, routed by their first item.

#include <string>
#include <vector>

namespace pellucid {

class MainModel;

inline constexpr const char* kLongNameWarning = "Files with filename(s) > 64 in length found";

void OpenSFVFile(MainModel& model, const std::string& path);
// The open dialog, then OpenSFVFile with the file chosen.
void actOpenSFVFileExecute(MainModel& model);

// The first item decides: an SFV file opens in the Verify page, a folder sends every
// item to the folder list, anything else fills the Create list.
void dispatchCommandLine(MainModel& model, const std::vector<std::string>& arguments);
// Refused (false) while a run is active.
bool dispatchDrop(MainModel& model, const std::vector<std::string>& paths);

// The path with its last component as the directory entry names it.
std::string ExpandLongFileName(const std::string& path);

} // namespace pellucid
