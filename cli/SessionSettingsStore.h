#pragma once
// The settings as one command-line run sees them: reads fall through to the stored
// settings, but whatever the run writes (its own options included) stays in memory.
// The multi-folder run switches the final-results setting off and back on; a second
// Ctrl+C between the two must not leave the user's setting changed.

#include "settings/SettingsStore.h"

#include <map>
#include <optional>
#include <string>

namespace pellucid::cli {

class SessionSettingsStore : public SettingsStore {
public:
    explicit SessionSettingsStore(const SettingsStore& stored) : stored_(stored) { }

    bool keyExists(std::string_view key) const override;
    std::optional<StoredValue> read(std::string_view key, std::string_view name) const override;
    bool write(std::string_view key, std::string_view name, const StoredValue& value) override;
    void remove(std::string_view key, std::string_view name) override;

private:
    // A value set to nothing was removed during the run.
    using Values = std::map<std::string, std::optional<StoredValue>, std::less<>>;

    const SettingsStore& stored_;
    std::map<std::string, Values, std::less<>> changed_;
};

} // namespace pellucid::cli
