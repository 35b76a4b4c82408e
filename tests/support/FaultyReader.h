#pragma once
// The platform's reader with faults put in: reads cut short at chosen sizes, and a read
// that fails once a given number of bytes has been delivered, as a failing disk would.

#include "platform/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace pellucid::test {

class FaultyReader : public FileReader {
public:
    std::optional<std::uint64_t> failAfterBytes;
    // The most a read may deliver, asked before every read; whole reads when unset.
    std::function<std::size_t()> nextReadLimit;
    int opened = 0;

    bool open(const std::string& path) override
    {
        delivered_ = 0;
        failure_.clear();
        ++opened;
        return real_.open(path);
    }
    std::uint64_t size() const override { return real_.size(); }
    long read(unsigned char* buffer, std::size_t size) override
    {
        if (failAfterBytes && delivered_ >= *failAfterBytes) {
            failure_ = std::strerror(EIO);
            return -1;
        }
        if (nextReadLimit)
            size = std::min(size, std::max<std::size_t>(1, nextReadLimit()));
        if (failAfterBytes)
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, *failAfterBytes - delivered_));
        const long count = real_.read(buffer, size);
        delivered_ += count > 0 ? static_cast<std::uint64_t>(count) : 0;
        return count;
    }
    void close() override { real_.close(); }
    const std::string& failureReason() const override { return failure_.empty() ? real_.failureReason() : failure_; }

private:
    LockedFileReader real_;
    std::uint64_t delivered_ = 0;
    std::string failure_;
};

} // namespace pellucid::test
