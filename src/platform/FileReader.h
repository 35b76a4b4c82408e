#pragma once
// How the checksummer reads files: one reader serves every file of a run, one file at
// a time. Tests put a reader that fails part-way in the platform one's place.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pellucid {

class FileReader {
public:
    virtual ~FileReader() = default;

    // Opens a regular file; false, with failureReason() set, when it cannot be read.
    virtual bool open(const std::string& path) = 0;
    // The open file's size.
    virtual std::uint64_t size() const = 0;
    // A hint that the whole file follows in order, for files larger than one read.
    virtual void willReadSequentially() { }
    // Bytes read, 0 at the end, -1 with failureReason() set when the read fails.
    virtual long read(unsigned char* buffer, std::size_t size) = 0;
    virtual void close() = 0;
    // The system's words for the last failure ("Permission denied").
    virtual const std::string& failureReason() const = 0;
};

// The platform's reader: other readers share the file while it is read and writers
// are kept out (a shared lock on Linux, the share mode on Windows); a file a writer
// holds open is "In use by another program". A pipe or device is refused without
// waiting on it.
class LockedFileReader final : public FileReader {
public:
    LockedFileReader() = default;
    ~LockedFileReader() override;
    LockedFileReader(const LockedFileReader&) = delete;
    LockedFileReader& operator=(const LockedFileReader&) = delete;

    bool open(const std::string& path) override;
    std::uint64_t size() const override { return size_; }
    void willReadSequentially() override;
    long read(unsigned char* buffer, std::size_t size) override;
    void close() override;
    const std::string& failureReason() const override { return failureReason_; }

private:
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
    std::string failureReason_;
};

} // namespace pellucid
