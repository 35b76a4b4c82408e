#include "settings/windows/RegistrySettingsStore.h"

#include "settings/FailedToSet.h"

#include <utility>

#include <windows.h>

namespace pellucid {

namespace {

class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // Without creating it; false when it is absent or refused.
    bool open(std::string_view path)
    {
        return RegOpenKeyExA(HKEY_CLASSES_ROOT, std::string(path).c_str(), 0, KEY_ALL_ACCESS, &key_) == ERROR_SUCCESS;
    }
    bool openOrCreate(std::string_view path)
    {
        return RegCreateKeyExA(HKEY_CLASSES_ROOT, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                   KEY_ALL_ACCESS, nullptr, &key_, nullptr)
            == ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<StoredValue> valueFrom(DWORD type, std::string bytes)
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        if (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        return StoredValue{type == REG_SZ ? ValueType::String : ValueType::ExpandString, std::move(bytes), 0};
    case REG_DWORD: {
        if (bytes.size() != sizeof(DWORD))
            return std::nullopt;
        DWORD number = 0;
        bytes.copy(reinterpret_cast<char*>(&number), sizeof number);
        return StoredValue::number(number);
    }
    default: return StoredValue{ValueType::Other, std::move(bytes), 0};
    }
}

// The value as the registry keeps it: a string with its closing NUL.
std::pair<DWORD, std::string> registryForm(const StoredValue& value)
{
    switch (value.type) {
    case ValueType::String: return {REG_SZ, value.text + '\0'};
    case ValueType::ExpandString: return {REG_EXPAND_SZ, value.text + '\0'};
    case ValueType::Dword:
        return {REG_DWORD, std::string(reinterpret_cast<const char*>(&value.dword), sizeof value.dword)};
    case ValueType::Other: break;
    }
    return {REG_BINARY, value.text};
}

} // namespace

bool RegistrySettingsStore::keyExists(std::string_view key) const
{
    OpenKey opened;
    return opened.open(key);
}

std::optional<StoredValue> RegistrySettingsStore::read(std::string_view key, std::string_view name) const
{
    OpenKey opened;
    if (!opened.open(key))
        return std::nullopt;
    const std::string valueName(name);
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(opened.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string bytes(size, '\0');
        const LONG result = RegQueryValueExA(opened.get(), valueName.c_str(), nullptr, &type,
            reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (result == ERROR_SUCCESS) {
            bytes.resize(size);
            return valueFrom(type, std::move(bytes));
        }
        if (result != ERROR_MORE_DATA)
            return std::nullopt;
    }
    return std::nullopt;
}

bool RegistrySettingsStore::write(std::string_view key, std::string_view name, const StoredValue& value)
{
    OpenKey opened;
    if (!opened.openOrCreate(key))
        return false;
    const auto [type, bytes] = registryForm(value);
    if (RegSetValueExA(opened.get(), std::string(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
            static_cast<DWORD>(bytes.size()))
        != ERROR_SUCCESS)
        throw failedToSet(name);
    return true;
}

void RegistrySettingsStore::remove(std::string_view key, std::string_view name)
{
    OpenKey opened;
    if (!opened.open(key))
        return;
    const LONG result = RegDeleteValueA(opened.get(), std::string(name).c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
        throw failedToSet(name);
}

} // namespace pellucid
