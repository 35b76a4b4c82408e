#pragma once
// The user's choices, each read from the store at the moment it is needed.

#include "settings/SettingsStore.h"

#include <optional>
#include <string>

namespace pellucid {

inline constexpr std::string_view kSettingsKey = "PELLUCID";

struct WindowBounds {
    int left = 258, top = 398, width = 640, height = 480;
    bool operator==(const WindowBounds&) const = default;
};

class Settings {
public:
    explicit Settings(SettingsStore& store) : store_(store) { }

    bool ReadAutoShowSFVCommentsOnLoad() const;
    void WriteAutoShowSFVCommentsOnLoad(bool value);
    bool ReadFinalConfirmation() const;
    void WriteFinalConfirmation(bool value);
    std::string ReadDefaultSFVFileNameFrom() const;
    void WriteDefaultSFVFileNameFrom(const std::string& value);
    std::string ReadIfCRCErrorDo() const;
    void WriteIfCRCErrorDo(const std::string& value);
    std::string ReadIfMissingErrorDo() const;
    void WriteIfMissingErrorDo(const std::string& value);
    bool ReadWarningIfFileNamesLongerThan64() const;
    void WriteWarningIfFileNamesLongerThan64(bool value);

    // Where the window goes: the designed bounds without a key, the stored bounds when
    // all four values read, else the bounds applied so far centred on the screen.
    WindowBounds LoadWindowPlacement(int screenWidth, int screenHeight) const;
    void SaveWindowPlacement(const WindowBounds& bounds);

    SettingsStore& store() { return store_; }

private:
    bool readBool(std::string_view name) const;
    void writeBool(std::string_view name, bool value);
    std::string readString(std::string_view name, std::string fallback) const;
    void writeString(std::string_view name, const std::string& value);

    SettingsStore& store_;
};

} // namespace pellucid
