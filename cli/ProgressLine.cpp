#include "ProgressLine.h"

#include "platform/Terminal.h"

#include <cstdio>

namespace pellucid::cli {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr const char* kToLineStartAndErase = "\r\033[K";

// A line longer than the terminal would wrap, and "\r" could no longer erase it.
std::string fittedToTerminal(const std::string& text)
{
    const int columns = standardErrorColumns();
    if (columns < 2 || text.size() < static_cast<std::size_t>(columns))
        return text;
    std::size_t length = static_cast<std::size_t>(columns) - 1;
    // Never cut a UTF-8 character in half.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

} // namespace

ProgressLine::ProgressLine() : enabled_(standardErrorIsTerminal())
{
}

bool ProgressLine::due() const
{
    return enabled_ && (!visible_ || std::chrono::steady_clock::now() - lastDrawn_ >= kRedrawInterval);
}

void ProgressLine::draw(const std::string& text)
{
    if (!enabled_)
        return;
    std::fprintf(stderr, "%s%s", kToLineStartAndErase, fittedToTerminal(text).c_str());
    std::fflush(stderr);
    visible_ = true;
    lastDrawn_ = std::chrono::steady_clock::now();
}

void ProgressLine::clear()
{
    if (!visible_)
        return;
    std::fprintf(stderr, "%s", kToLineStartAndErase);
    std::fflush(stderr);
    visible_ = false;
}

} // namespace pellucid::cli
