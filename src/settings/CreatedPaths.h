#pragma once
// What switching the desktop integration on created in the user's folders (the user
// copies of the desktop files and the folders made for them and for the file managers'
// entries), kept in the store so that switching off removes exactly that and never a
// file or folder that was there before.

#include "settings/SettingsStore.h"

#include <string>

namespace pellucid {

// A subkey of the program's key, like the association's entries; one value
// per created path, named by the path.
inline constexpr const char* kCreatedKey = "PELLUCID\\Created";

class CreatedPaths {
public:
    explicit CreatedPaths(SettingsStore& store) : store_(store) { }

    // Creates the folder with its missing parents and remembers each one it made;
    // false when the folder does not stand afterwards.
    bool createFolders(const std::string& folder);
    // Records are kept as well as the store can: one it cannot keep only means the
    // path stays behind when the integration is switched off.
    void remember(const std::string& path);
    bool remembers(const std::string& path) const;
    // Deletes the file if it was made here; true when it was and is gone.
    bool removeFile(const std::string& path);
    // Removes the folder and those above it while each was made here and is empty.
    void removeEmptyFolders(const std::string& folder);

private:
    void forgetIfGone(const std::string& path);

    SettingsStore& store_;
};

} // namespace pellucid
