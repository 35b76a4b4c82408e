#include "ErrorLine.h"

#include "Error.h"
#include "ShownPath.h"
#include "TerminalText.h"

#include <cstdio>

namespace pellucid::cli {

std::string errorLine(const std::string& text)
{
    return "pellucid-cli: " + escapedForTerminal(asOneLine(text));
}

void printErrorLine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", errorLine(text).c_str());
    std::fflush(stderr);
}

std::string describedError(const Error& error)
{
    if (error.reason().empty())
        return error.what();
    return asTyped(error.path()) + ": " + error.reason();
}

std::string asOneLine(const std::string& text)
{
    std::string line;
    bool broken = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            broken = !line.empty();
            continue;
        }
        if (broken)
            line += ' ';
        broken = false;
        line += c;
    }
    return line;
}

} // namespace pellucid::cli
