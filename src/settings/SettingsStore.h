#pragma once
// A typed key/value store standing where the program keeps its configuration.
// Value types stay apart so a DWORD, a string and anything else read differently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellucid {

enum class ValueType { String, ExpandString, Dword, Other };

struct StoredValue {
    ValueType type = ValueType::String;
    std::string text; // String, ExpandString, Other (raw bytes)
    std::uint32_t dword = 0; // Dword

    static StoredValue string(std::string s) { return {ValueType::String, std::move(s), 0}; }
    static StoredValue number(std::uint32_t v) { return {ValueType::Dword, {}, v}; }
    bool operator==(const StoredValue&) const = default;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool keyExists(std::string_view key) const = 0;
    // Nothing when the key or the value is absent or cannot be read.
    virtual std::optional<StoredValue> read(std::string_view key, std::string_view name) const = 0;
    // Creates the key when missing. Returns false, storing nothing, when the key cannot
    // be created; throws Error("Failed to set data for '<name>'") when the value cannot be set.
    virtual bool write(std::string_view key, std::string_view name, const StoredValue& value) = 0;
    virtual void remove(std::string_view key, std::string_view name) = 0;
};

} // namespace pellucid
