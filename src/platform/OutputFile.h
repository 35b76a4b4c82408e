#pragma once
// A file written whole or not at all. The bytes go to a hidden temporary file beside
// it, which takes the file's place only when commit() succeeds: a reader never finds
// part of a file, and an earlier file survives every failure and every abort. A link
// at the path is replaced, not followed; a pipe, device, socket or folder there is
// refused without being opened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellucid {

// Where a new file's bytes go: all of them on commit, none without it.
class OutputTarget {
public:
    virtual ~OutputTarget() = default;
    virtual void write(std::string_view bytes) = 0;
    virtual void commit() = 0;
};

class OutputFile final : public OutputTarget {
public:
    // Without permissions the file gets what any new file gets (0666 less the umask).
    // Windows files take their folder's access rules instead; permissions go unused there.
    // Every failure throws pellucid::Error with the text given as failureMessage, the
    // path and the system's reason.
    OutputFile(std::string path, std::string failureMessage, std::optional<unsigned> permissions = std::nullopt);
    // A file never committed is removed again.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered: the disk sees one write per 64 KiB or so.
    void write(std::string_view bytes) override;
    // Writes what is buffered, syncs, and puts the file in its place.
    void commit() override;

private:
    static constexpr std::size_t kWriteSize = 64 * 1024;

    void flush();
    void discard();
    [[noreturn]] void fail(const std::string& reason) const;

    std::string path_;
    std::string failureMessage_;
    std::optional<unsigned> permissions_;
    std::string temporaryPath_;
    std::string buffer_;
    std::intptr_t handle_ = -1;
};

// The whole file at once; false, with the old file left as it was, on any failure.
bool replaceFileAtomically(
    const std::string& path, std::string_view bytes, std::optional<unsigned> permissions = std::nullopt);

} // namespace pellucid
