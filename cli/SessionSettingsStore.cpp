#include "SessionSettingsStore.h"

namespace pellucid::cli {

bool SessionSettingsStore::keyExists(std::string_view key) const
{
    return changed_.contains(key) || stored_.keyExists(key);
}

std::optional<StoredValue> SessionSettingsStore::read(std::string_view key, std::string_view name) const
{
    if (const auto values = changed_.find(key); values != changed_.end()) {
        if (const auto value = values->second.find(name); value != values->second.end())
            return value->second;
    }
    return stored_.read(key, name);
}

bool SessionSettingsStore::write(std::string_view key, std::string_view name, const StoredValue& value)
{
    changed_[std::string(key)][std::string(name)] = value;
    return true;
}

void SessionSettingsStore::remove(std::string_view key, std::string_view name)
{
    changed_[std::string(key)][std::string(name)] = std::nullopt;
}

} // namespace pellucid::cli
