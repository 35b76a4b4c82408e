#pragma once
// What the program calls a link on Windows: a reparse point that stands for another
// name (a symbolic link or a junction). Other reparse points, such as files kept in
// the cloud, are the files and folders they look like.

#include <optional>
#include <string>

#include <windows.h>

namespace pellucid {

inline bool isLinkTag(DWORD attributes, DWORD reparseTag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparseTag);
}

// Attributes and reparse tag of an open file or folder.
inline std::optional<FILE_ATTRIBUTE_TAG_INFO> attributesOf(HANDLE handle)
{
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
        return std::nullopt;
    return info;
}

// Opens the entry at path itself, a link included, for reading its attributes only.
// Without delete sharing it can be neither renamed nor removed while open.
inline HANDLE openEntryItself(const std::string& path)
{
    return CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

} // namespace pellucid
