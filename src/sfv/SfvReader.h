#pragma once
// What an SFV file may hold: entry lines, comment lines, one comment block.

#include <string>
#include <string_view>

namespace pellucid {

class FileList;
class CommentLines;

// Replaces the list and the comment lines with what the SFV text holds. At a bad
// checksum field throws Error("'$<field>' is not a valid integer value"); the
// entries before it stay listed and counted.
void parseSfvText(std::string_view text, FileList& files, CommentLines& comments);

// The same for the SFV file at path, read under a shared lock; the names it lists
// start from its folder.
// Throws Error("Cannot open file <path>") when it cannot be read.
void readSfvFile(const std::string& path, FileList& files, CommentLines& comments);

} // namespace pellucid
