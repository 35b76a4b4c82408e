#include "sfv/SfvReader.h"

#include "Error.h"
#include "comments/CommentLines.h"
#include "filelist/FileList.h"
#include "platform/FileReader.h"
#include "platform/PathText.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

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

// The lines of a text that arrives in pieces: CR LF, a lone LF and a lone CR end a
// line, and a NUL ends the text.
class LineSplitter {
public:
    explicit LineSplitter(std::function<void(std::string_view)> onLine) : onLine_(std::move(onLine)) { }

    void feed(std::string_view piece)
    {
        if (ended_)
            return;
        if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
            piece = piece.substr(0, nul);
            ended_ = true;
        }
        if (afterCR_ && !piece.empty() && piece.front() == '\n')
            piece.remove_prefix(1);
        afterCR_ = false;
        while (!piece.empty()) {
            const std::size_t end = piece.find_first_of("\r\n");
            if (end == std::string_view::npos) {
                partial_.append(piece);
                return;
            }
            if (partial_.empty()) {
                onLine_(piece.substr(0, end));
            } else {
                partial_.append(piece.substr(0, end));
                onLine_(partial_);
                partial_.clear();
            }
            const bool crLf = piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n';
            afterCR_ = piece[end] == '\r' && end + 1 == piece.size();
            piece.remove_prefix(end + (crLf ? 2 : 1));
        }
    }

    // The last line, when the text does not end with a line break.
    void finish()
    {
        if (!partial_.empty())
            onLine_(partial_);
        partial_.clear();
    }

private:
    std::function<void(std::string_view)> onLine_;
    std::string partial_;
    bool afterCR_ = false;
    bool ended_ = false;
};

// ASCII letters compared without regard to case.
bool sameText(std::string_view text, std::string_view upper)
{
    return text.size() == upper.size() && asciiUpper(text) == upper;
}

class SfvLines {
public:
    SfvLines(FileList& files, CommentLines& comments) : files_(files), comments_(comments) { }

    void line(std::string_view line)
    {
        constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
        if (std::exchange(first_, false) && line.starts_with(kUtf8ByteOrderMark))
            line.remove_prefix(kUtf8ByteOrderMark.size());
        const std::string_view trimmed = trim(line);
        if (trimmed.empty())
            return;
        if (sameText(trimmed, kBlockStart)) {
            inBlock_ = true;
        } else if (sameText(trimmed, kBlockEnd)) {
            inBlock_ = false;
        } else if (trimmed.front() == ';') {
            if (inBlock_)
                comments_.append(line.substr(line.find(';') + 1));
        } else {
            // Other writers put a tab between name and checksum, or blanks after it.
            const std::size_t blank = trimmed.find_last_of(" \t");
            // A line without a blank has no name: its whole text is the bad field.
            const std::string_view field = blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1);
            const auto crc = blank == std::string_view::npos ? std::nullopt : parseChecksumField(field);
            if (!crc)
                throw Error("'$" + std::string(field) + "' is not a valid integer value");
            files_.AddFileItem(*crc, std::string(trimmed.substr(0, blank)));
        }
    }

private:
    FileList& files_;
    CommentLines& comments_;
    bool inBlock_ = false;
    bool first_ = true;
};

// Replaces the list and the comments with what feed(splitter) gives; the list is
// counted however it ends. expectedLines sizes the list once, up front.
template <typename Feed> void parseInto(FileList& files, CommentLines& comments, std::size_t expectedLines, Feed feed)
{
    comments.clear();
    files.beginUpdate();
    try {
        files.clear();
        files.reserve(expectedLines);
        SfvLines lines(files, comments);
        LineSplitter splitter([&lines](std::string_view line) { lines.line(line); });
        feed(splitter);
        splitter.finish();
    } catch (...) {
        files.endUpdate();
        files.UpdateStateCounts();
        throw;
    }
    files.endUpdate();
    files.UpdateStateCounts();
}

// At most one entry a line: an upper bound that costs one pass over the bytes.
std::size_t lineBreaksIn(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

void parseSfvText(std::string_view text, FileList& files, CommentLines& comments)
{
    parseInto(files, comments, lineBreaksIn(text), [text](LineSplitter& splitter) { splitter.feed(text); });
}

void readSfvFile(const std::string& path, FileList& files, CommentLines& comments)
{
    files.setListFolder(std::string(folderPart(path)));
    // Read in pieces, never whole: a list of a hundred thousand names is big enough.
    LockedFileReader reader;
    unsigned char piece[65536];
    const auto forEachPiece = [&](const auto& onPiece) {
        long count;
        while ((count = reader.read(piece, sizeof piece)) > 0)
            onPiece(std::string_view(reinterpret_cast<const char*>(piece), static_cast<std::size_t>(count)));
        return count == 0;
    };
    std::size_t expectedLines = 0;
    bool read = reader.open(path) && forEachPiece([&](std::string_view text) { expectedLines += lineBreaksIn(text); })
        && reader.open(path);
    // An unreadable file still leaves the list and the comments empty and counted.
    parseInto(files, comments, read ? expectedLines : 0, [&](LineSplitter& splitter) {
        read = read && forEachPiece([&](std::string_view text) { splitter.feed(text); });
    });
    if (!read) {
        parseSfvText({}, files, comments);
        throw Error("Cannot open file " + path, path, reader.failureReason());
    }
}

} // namespace pellucid
