#pragma once
// Names from SFV files and folders are strangers' text: control bytes in them must be
// shown, never obeyed, or a backspace or escape sequence could make a missing file
// look Ok or recolour the terminal.

#include <string>
#include <string_view>

namespace pellucid::cli {

// C0 and C1 control characters, DEL and bytes that are not UTF-8 as C escapes
// ("\b", "\x1b"); everything else as it is.
std::string escapedForTerminal(std::string_view text);

} // namespace pellucid::cli
