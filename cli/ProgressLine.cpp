#include "ProgressLine.h"

#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace pellucid::cli {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr const char* kToLineStartAndErase = "\r\033[K";

// A line longer than the terminal would wrap, and "\r" could no longer erase it.
std::string fittedToTerminal(const std::string& text)
{
    winsize size = {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col < 2 || text.size() < size.ws_col)
        return text;
    std::size_t length = size.ws_col - 1u;
    // Never cut a UTF-8 character in half.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

} // namespace

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1)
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
