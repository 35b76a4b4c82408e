#include "sfv/SfvReader.h"

#include "Error.h"
#include "comments/CommentLines.h"
#include "filelist/FileList.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <cstdint>
#include <optional>

namespace pellucid {

namespace {

constexpr std::string_view kBlockStart = ";!SFV_COMMENT_START";
constexpr std::string_view kBlockEnd = ";!SFV_COMMENT_END";

bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimStart(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && isTrimmed(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view trim(std::string_view s)
{
    s = trimStart(s);
    while (!s.empty() && isTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

// Hexadecimal digits only, value below 2^63; the low 32 bits are the checksum.
std::optional<std::uint32_t> parseChecksumField(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : field) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        if (value >> 59 != 0)
            return std::nullopt; // another digit would reach 2^63
        value = value << 4 | digit;
    }
    return static_cast<std::uint32_t>(value);
}

// Calls onLine for each line; CR LF, lone LF and lone CR end a line, NUL ends the text.
template <typename OnLine> void forEachLine(std::string_view text, OnLine onLine)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

void parseLines(std::string_view text, FileList& files, CommentLines& comments)
{
    bool inBlock = false;
    forEachLine(text, [&](std::string_view line) {
        const std::string upper = asciiUpper(trim(line));
        if (upper == kBlockStart) {
            inBlock = true;
        } else if (upper == kBlockEnd) {
            inBlock = false;
        } else if (!upper.empty() && upper.front() == ';') {
            if (inBlock)
                comments.append(line.substr(line.find(';') + 1));
        } else if (!upper.empty()) {
            // Other writers put a tab between name and checksum, or blanks after it.
            const std::string_view entry = trim(line);
            const std::size_t blank = entry.find_last_of(" \t");
            // A line without a blank has no name: its whole text is the bad field.
            const std::string_view field = blank == std::string_view::npos ? entry : entry.substr(blank + 1);
            const auto crc = blank == std::string_view::npos ? std::nullopt : parseChecksumField(field);
            if (!crc)
                throw Error("'$" + std::string(field) + "' is not a valid integer value");
            files.AddFileItem(*crc, std::string(entry.substr(0, blank)));
        }
    });
}

} // namespace

void parseSfvText(std::string_view text, FileList& files, CommentLines& comments)
{
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    comments.clear();
    files.beginUpdate();
    try {
        files.clear();
        parseLines(text, files, comments);
    } catch (...) {
        files.endUpdate();
        files.UpdateStateCounts();
        throw;
    }
    files.endUpdate();
    files.UpdateStateCounts();
}

void readSfvFile(const std::string& path, FileList& files, CommentLines& comments)
{
    const std::optional<std::string> text = readWholeFileShared(path);
    // An unreadable file still leaves the list and the comments empty and counted.
    parseSfvText(text ? std::string_view(*text) : std::string_view(), files, comments);
    if (!text)
        throw Error("Cannot open file " + path);
}

} // namespace pellucid
