#pragma once
// The words the user sees for a failed system call, and handles closed with their scope.

#include <string>
#include <utility>

#include <windows.h>

namespace pellucid {

inline constexpr const char* kNotARegularFile = "Not a regular file";
inline constexpr const char* kInUseElsewhere = "In use by another program";

// The system's sentence for an error code, without the line end and the full stop
// it comes with, like the other reasons the program shows.
std::string systemErrorText(DWORD error);

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) { }
    ~ScopedHandle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) { }
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Hands the handle over to the caller, who closes it.
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

} // namespace pellucid
