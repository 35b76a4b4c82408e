#include "support/HeldFile.h"

#include <windows.h>

namespace pellucid::test {

// A writer shares reading and writing with others, as editors do; a reader shares reading.
HeldFile::HeldFile(const std::string& path, Holding holding)
{
    const bool writing = holding == Holding::Writing;
    const HANDLE file = CreateFileA(path.c_str(), writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
        writing ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    handle_ = file;
    held_ = true;
}

HeldFile::~HeldFile()
{
    if (handle_)
        CloseHandle(handle_);
}

} // namespace pellucid::test
