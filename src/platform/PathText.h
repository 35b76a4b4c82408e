#pragma once
// Splitting paths as text, the way every part of the program names them:
// folder part up to and including the last delimiter (on Windows "\" or the ":" of
// a drive), the rest is the file name.

#include "platform/PathStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

std::string_view folderPart(std::string_view path);
std::string_view fileNamePart(std::string_view path);
// From the last "." of the file-name part, dot included; empty when there is none.
std::string_view extensionOf(std::string_view path);
bool hasSfvExtension(std::string_view path);
std::string withTrailingDelimiter(std::string path);
// An entry listed in an SFV file made on another system may use the other slash.
std::string listedNameAsPath(std::string_view listedName);
std::string joinListedName(std::string_view folder, std::string_view listedName);
// A listed name as the folders on its way and its file name: "a/./b//c.txt" gives a, b
// and c.txt. The file name is empty when the name ends with a delimiter.
struct ListedNameParts {
    std::vector<std::string> folders;
    std::string fileName;
};
ListedNameParts splitListedName(std::string_view listedName);
// True when a listed name stays inside the SFV file's folder (not absolute, no "..",
// no drive).
bool staysInsideFolder(std::string_view listedName);
// The path of target as seen from folder, both absolute: "a.txt" beside it, "sub/a.txt"
// below it, "../other/a.txt" elsewhere. "." and ".." are resolved as text, not on disk.
// A target on another drive keeps its full path.
std::string relativePath(std::string_view folder, std::string_view target);
// Upper-cases ASCII letters only.
std::string asciiUpper(std::string_view text);

} // namespace pellucid
