#pragma once
// The Create list: the files whose checksums go into a new SFV file, and its name.

#include <string>
#include <vector>

namespace pellucid {

class MainModel;

// "F": the first file's name with ".sfv" for its extension; anything else: the
// folder's own name with ".sfv", inside that folder.
std::string defaultSfvFileName(const std::string& firstPath, const std::string& defaultFrom);

void SetDefaultSFVFileName(MainModel& model, const std::string& path);
// Puts the name in the name box with its base name selected, ready to be typed over.
void proposeSfvFileName(MainModel& model, std::string proposed);
// One Create entry per path, in order; the name is proposed from the first.
void FillCreateList(MainModel& model, const std::vector<std::string>& paths);

void actSaveSFVExecute(MainModel& model);
void actRemoveFromListExecute(MainModel& model);

} // namespace pellucid
