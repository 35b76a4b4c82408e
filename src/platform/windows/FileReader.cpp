#include "platform/FileReader.h"

#include "platform/windows/SystemError.h"

#include <algorithm>

namespace pellucid {

namespace {

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Why a path that cannot be opened for reading cannot be: a folder is not a file to read.
std::string whyNotOpened(const std::string& path, DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION)
        return kInUseElsewhere;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return kNotARegularFile;
    return systemErrorText(error);
}

} // namespace

LockedFileReader::~LockedFileReader()
{
    close();
}

bool LockedFileReader::open(const std::string& path)
{
    close();
    // Other readers share the file; a writer, now or while it is read, is refused.
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        failureReason_ = whyNotOpened(path, GetLastError());
        return false;
    }
    // A device ("NUL", "CON") or a pipe would be read or waited on forever.
    LARGE_INTEGER size;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        failureReason_ = kNotARegularFile;
    } else if (!GetFileSizeEx(file.get(), &size)) {
        failureReason_ = systemErrorText(GetLastError());
    } else {
        size_ = static_cast<std::uint64_t>(size.QuadPart);
        handle_ = reinterpret_cast<std::intptr_t>(file.release());
        return true;
    }
    return false;
}

void LockedFileReader::willReadSequentially()
{
    // Asked for when the file was opened (FILE_FLAG_SEQUENTIAL_SCAN).
}

long LockedFileReader::read(unsigned char* buffer, std::size_t size)
{
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(asHandle(handle_), buffer, wanted, &count, nullptr)) {
        failureReason_ = systemErrorText(GetLastError());
        return -1;
    }
    return static_cast<long>(count);
}

void LockedFileReader::close()
{
    if (handle_ != -1)
        CloseHandle(asHandle(handle_));
    handle_ = -1;
    size_ = 0;
}

} // namespace pellucid
