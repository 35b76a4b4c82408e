#pragma once
// The settings store as one text file in the user's configuration folder.
// Every write rewrites the file atomically under a lock, so running instances
// never corrupt it; a damaged file reads as absent values.

#include "settings/SettingsStore.h"

#include <memory>

namespace pellucid {

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string folder);
    ~FileSettingsStore() override;
    // $XDG_CONFIG_HOME/pellucid, else ~/.config/pellucid
    static std::string defaultFolder();

    bool keyExists(std::string_view key) const override;
    std::optional<StoredValue> read(std::string_view key, std::string_view name) const override;
    bool write(std::string_view key, std::string_view name, const StoredValue& value) override;
    void remove(std::string_view key, std::string_view name) override;

    const std::string& filePath() const { return file_; }

private:
    // The file as last parsed, reused while it is unchanged on disk: a run reads a
    // setting for every entry it checks.
    struct Snapshot;
    const Snapshot& snapshot() const;

    std::string folder_;
    std::string file_;
    mutable std::unique_ptr<Snapshot> snapshot_;
};

} // namespace pellucid
