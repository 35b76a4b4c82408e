#pragma once
// A SettingsStore in memory for tests, which can be told to refuse or fail writes.

#include "Error.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <map>
#include <string>

namespace pellucid {

class MemorySettingsStore : public SettingsStore {
public:
    enum class Writes { Stored, Refused, Failing };

    using Values = std::map<std::string, StoredValue, std::less<>>;
    std::map<std::string, Values, std::less<>> keys;
    Writes writes = Writes::Stored;

    bool keyExists(std::string_view key) const override { return keys.contains(key); }

    std::optional<StoredValue> read(std::string_view key, std::string_view name) const override
    {
        const auto values = keys.find(key);
        if (values == keys.end())
            return std::nullopt;
        const auto value = values->second.find(name);
        if (value == values->second.end())
            return std::nullopt;
        return value->second;
    }

    bool write(std::string_view key, std::string_view name, const StoredValue& value) override
    {
        if (writes == Writes::Refused)
            return false;
        if (writes == Writes::Failing)
            throw Error("Failed to set data for '" + std::string(name) + "'");
        keys[std::string(key)][std::string(name)] = value;
        return true;
    }

    void remove(std::string_view key, std::string_view name) override
    {
        const auto values = keys.find(key);
        if (values != keys.end())
            values->second.erase(std::string(name));
    }
};

} // namespace pellucid
