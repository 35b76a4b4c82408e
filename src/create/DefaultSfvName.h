#pragma once
// The name proposed for a new SFV file.

#include <string>

namespace pellucid {

// "F": the first file's name with ".sfv" for its extension; anything else: the
// folder's own name with ".sfv", inside that folder.
std::string defaultSfvFileName(const std::string& firstPath, const std::string& defaultFrom);

} // namespace pellucid
