#pragma once
// The settings store in the Windows registry: each key is a key under
// HKEY_CLASSES_ROOT, opened with full access for every read and write and closed
// again. Reads never create a key; writes create it when it is missing.

#include "settings/SettingsStore.h"

namespace pellucid {

class RegistrySettingsStore : public SettingsStore {
public:
    bool keyExists(std::string_view key) const override;
    // REG_SZ and REG_EXPAND_SZ without their closing NUL, REG_DWORD as a number,
    // anything else as its raw bytes. The name "" is the key's default value.
    std::optional<StoredValue> read(std::string_view key, std::string_view name) const override;
    bool write(std::string_view key, std::string_view name, const StoredValue& value) override;
    // An absent key or value is nothing to remove; a refusal throws as a write does.
    void remove(std::string_view key, std::string_view name) override;
};

} // namespace pellucid
