#pragma once
// The Create page's commands: filling the list, the proposed SFV name, removing, the save dialog.

#include <string>
#include <vector>

namespace pellucid {

class MainModel;

inline constexpr const char* kSfvFileFilter = "Simple File Verification (*.sfv)|*.sfv|All files (*.*)|*.*";

void SetDefaultSFVFileName(MainModel& model, const std::string& path);
// Puts the name in the name box with its base name selected, ready to be typed over.
void proposeSfvFileName(MainModel& model, std::string proposed);
// One Create entry per path, in order; the name is proposed from the first.
void FillCreateList(MainModel& model, const std::vector<std::string>& paths);

void actSaveSFVExecute(MainModel& model);
void actRemoveFromListExecute(MainModel& model);

} // namespace pellucid
