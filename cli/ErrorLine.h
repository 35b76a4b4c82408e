#pragma once
// Every error pellucid-cli prints is one line on stderr that starts with its name,
// as scripts and their users expect of a command-line tool.

#include <string>

namespace pellucid {
class Error;
}

namespace pellucid::cli {

// "pellucid-cli: " and the text on one line, control bytes escaped.
std::string errorLine(const std::string& text);
void printErrorLine(const std::string& text);
// A failure of the system on a file as "FILE: reason"; any other error by its message.
std::string describedError(const Error& error);

// The text on one line: the core separates the parts of some messages with CR LF.
std::string asOneLine(const std::string& text);

} // namespace pellucid::cli
