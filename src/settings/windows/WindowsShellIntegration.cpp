#include "settings/windows/WindowsShellIntegration.h"

#include "Error.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "platform/windows/SystemError.h"
#include "settings/FailedToSet.h"
#include "settings/Settings.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace pellucid {

namespace {

constexpr const char* kExtensionKey = ".sfv";
constexpr const char* kPreviousName = "previous";
constexpr const char* kDefaultValue = "";

// Absent reads as ""; a value that holds no text is an error.
std::string readString(const SettingsStore& store, std::string_view key, std::string_view name)
{
    const auto value = store.read(key, name);
    if (!value)
        return {};
    if (value->type != ValueType::String && value->type != ValueType::ExpandString)
        throw Error("Invalid data type for '" + std::string(name) + "'");
    return value->text.substr(0, value->text.find('\0'));
}

// A key that cannot be opened or created is passed over; the next one is still written.
void writeDefaultValue(SettingsStore& store, const std::string& key, const std::string& text)
{
    store.write(key, kDefaultValue, StoredValue::string(text));
}

std::string trimmed(std::string_view text)
{
    const auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::wstring inUtf16(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

Error comError(HRESULT result)
{
    return Error(result == E_NOINTERFACE ? std::string("Interface not supported")
                                         : systemErrorText(static_cast<DWORD>(result)));
}

// COM for this thread while a shortcut is written; a thread that has it already keeps it.
class ComForThisThread {
public:
    ComForThisThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) { }
    ~ComForThisThread()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;

private:
    HRESULT result_;
};

template <typename Interface> class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (pointer_)
            pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* operator->() const { return pointer_; }
    void** out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

} // namespace

WindowsShellIntegration::WindowsShellIntegration(SettingsStore& store, std::string programPath)
    : store_(store), programPath_(std::move(programPath))
{
    if (const std::string folder = GetSendToFolder(); !folder.empty())
        sendToLinkPath_ = withTrailingDelimiter(folder) + kSendToLinkName;
}

bool WindowsShellIntegration::IsSFVExtensionRegistered() const
{
    try {
        return readString(store_, kExtensionKey, kDefaultValue) == kSettingsKey;
    } catch (const Error&) {
        return false;
    }
}

void WindowsShellIntegration::RegisterSFVExtension(bool Register)
{
    if (!Register) {
        const std::string previous = readString(store_, kExtensionKey, kPreviousName);
        if (store_.write(kExtensionKey, kDefaultValue, StoredValue::string(previous)))
            store_.remove(kExtensionKey, kPreviousName);
        // The file type entry stays: other settings live in the same key.
        return;
    }
    const std::string previous = readString(store_, kExtensionKey, kDefaultValue);
    if (!store_.write(kExtensionKey, kPreviousName, StoredValue::string(previous)))
        return;
    store_.write(kExtensionKey, kDefaultValue, StoredValue::string(std::string(kSettingsKey)));
    const std::string typeKey(kSettingsKey);
    writeDefaultValue(store_, typeKey, "Simple File Verification");
    writeDefaultValue(store_, typeKey + "\\DefaultIcon", programPath_ + ",0");
    writeDefaultValue(store_, typeKey + "\\Shell\\Open\\Command", "\"" + programPath_ + "\" \"%1\"");
}

std::string WindowsShellIntegration::GetSendToFolder()
{
    PIDLIST_ABSOLUTE location = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, &location) != S_OK)
        return {};
    char path[MAX_PATH] = {};
    const BOOL converted = SHGetPathFromIDListA(location, path);
    CoTaskMemFree(location);
    return converted ? trimmed(path) : std::string();
}

bool WindowsShellIntegration::SendToEntryExists() const
{
    return !sendToLinkPath_.empty() && isFile(sendToLinkPath_);
}

void WindowsShellIntegration::SetSendToEntry(bool Create)
{
    if (!Create) {
        // Deleting a shortcut that is not there, or may not be removed, is left at that.
        if (!sendToLinkPath_.empty())
            deleteFile(sendToLinkPath_);
        return;
    }
    if (sendToLinkPath_.empty())
        throw failedToSet(kSendToLinkName);
    const ComForThisThread com;
    ComPointer<IShellLinkA> link;
    HRESULT result = CoCreateInstance(
        CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IShellLinkA, link.out());
    if (FAILED(result))
        throw comError(result);
    ComPointer<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, file.out());
    if (FAILED(result))
        throw comError(result);
    // As with the registry, the shell's own answers to these two go unexamined: the
    // Send To switch shows at the next start whether the shortcut is there.
    link->SetPath(programPath_.c_str());
    file->Save(inUtf16(sendToLinkPath_).c_str(), FALSE);
}

} // namespace pellucid
