#include "settings/Settings.h"

#include <cstdint>
#include <exception>

namespace pellucid {

namespace {

constexpr std::string_view kAutoShowSFVCommentsOnLoad = "AutoShowSFVCommentsOnLoad";
constexpr std::string_view kFinalConfirmation = "FinalConfirmation";
constexpr std::string_view kDefaultSFVFileNameFrom = "DefaultSFVFileNameFrom";
constexpr std::string_view kIfCRCErrorDo = "IfCRCErrorDo";
constexpr std::string_view kIfMissingErrorDo = "IfMissingErrorDo";
constexpr std::string_view kWarningIfFileNamesLongerThan64 = "WarningIfFileNamesLongerThan64";

struct PlacementValue {
    std::string_view name;
    int WindowBounds::*field;
};

// Read in this order, each applied before the next; the first that fails stops the reading.
constexpr PlacementValue kPlacementValues[] = {
    {"Left", &WindowBounds::left},
    {"Top", &WindowBounds::top},
    {"Width", &WindowBounds::width},
    {"Height", &WindowBounds::height},
};

// A setting that cannot be read falls back to its default, so reads never throw.
std::optional<StoredValue> readQuietly(const SettingsStore& store, std::string_view name)
{
    try {
        return store.read(kSettingsKey, name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool keyExistsQuietly(const SettingsStore& store)
{
    try {
        return store.keyExists(kSettingsKey);
    } catch (const std::exception&) {
        return false;
    }
}

// Pixels are signed but kept as the store's unsigned DWORD.
std::optional<int> readPixels(const SettingsStore& store, std::string_view name)
{
    const auto value = readQuietly(store, name);
    if (!value || value->type != ValueType::Dword)
        return std::nullopt;
    return static_cast<std::int32_t>(value->dword);
}

int centred(int screen, int size)
{
    // Widened so an absurd stored size cannot overflow.
    return static_cast<int>((static_cast<std::int64_t>(screen) - size) / 2);
}

} // namespace

bool Settings::readBool(std::string_view name) const
{
    const auto value = readQuietly(store_, name);
    return value && value->type == ValueType::Dword && value->dword != 0;
}

void Settings::writeBool(std::string_view name, bool value)
{
    store_.write(kSettingsKey, name, StoredValue::number(value ? 1 : 0));
}

std::string Settings::readString(std::string_view name, std::string fallback) const
{
    const auto value = readQuietly(store_, name);
    if (!value || (value->type != ValueType::String && value->type != ValueType::ExpandString))
        return fallback;
    return value->text.substr(0, value->text.find('\0'));
}

void Settings::writeString(std::string_view name, const std::string& value)
{
    store_.write(kSettingsKey, name, StoredValue::string(value));
}

bool Settings::ReadAutoShowSFVCommentsOnLoad() const
{
    return readBool(kAutoShowSFVCommentsOnLoad);
}
void Settings::WriteAutoShowSFVCommentsOnLoad(bool value)
{
    writeBool(kAutoShowSFVCommentsOnLoad, value);
}
bool Settings::ReadFinalConfirmation() const
{
    return readBool(kFinalConfirmation);
}
void Settings::WriteFinalConfirmation(bool value)
{
    writeBool(kFinalConfirmation, value);
}
std::string Settings::ReadDefaultSFVFileNameFrom() const
{
    return readString(kDefaultSFVFileNameFrom, "F");
}
void Settings::WriteDefaultSFVFileNameFrom(const std::string& value)
{
    writeString(kDefaultSFVFileNameFrom, value);
}
std::string Settings::ReadIfCRCErrorDo() const
{
    return readString(kIfCRCErrorDo, "");
}
void Settings::WriteIfCRCErrorDo(const std::string& value)
{
    writeString(kIfCRCErrorDo, value);
}
std::string Settings::ReadIfMissingErrorDo() const
{
    return readString(kIfMissingErrorDo, "");
}
void Settings::WriteIfMissingErrorDo(const std::string& value)
{
    writeString(kIfMissingErrorDo, value);
}
bool Settings::ReadWarningIfFileNamesLongerThan64() const
{
    return readBool(kWarningIfFileNamesLongerThan64);
}
void Settings::WriteWarningIfFileNamesLongerThan64(bool value)
{
    writeBool(kWarningIfFileNamesLongerThan64, value);
}

WindowBounds Settings::LoadWindowPlacement(int screenWidth, int screenHeight) const
{
    WindowBounds bounds;
    if (!keyExistsQuietly(store_))
        return bounds;
    for (const auto& [name, field] : kPlacementValues) {
        const auto pixels = readPixels(store_, name);
        if (!pixels) {
            bounds.left = centred(screenWidth, bounds.width);
            bounds.top = centred(screenHeight, bounds.height);
            return bounds;
        }
        bounds.*field = *pixels;
    }
    return bounds;
}

void Settings::SaveWindowPlacement(const WindowBounds& bounds)
{
    // Losing the window position is not worth bothering the user about.
    try {
        for (const auto& [name, field] : kPlacementValues) {
            store_.write(kSettingsKey, name, StoredValue::number(static_cast<std::uint32_t>(bounds.*field)));
        }
    } catch (const std::exception&) {
    }
}

} // namespace pellucid
