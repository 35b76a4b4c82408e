/*
 * Checks Settings against an in-memory MemorySettingsStore: each boolean and string setting's
 * default, how stored values of each type read back, what each write stores, and how refused,
 * failing and throwing stores are handled. The fixture plants raw values straight into the store's
 * key map under kSettingsKey and reads them back with the store's own read, so each test sets up a
 * stored state and then calls Settings. Tables of member-function pointers let one loop run the
 * same checks over every boolean or every string setting. The window placement tests cover the
 * order in which Left, Top, Width and Height are read, centring, and how negative pixels keep
 * their bits.
 */
#include "Error.h"
#include "settings/Settings.h"
#include "support/MemorySettingsStore.h"
#include "support/StoredValuePrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace pellucid {
namespace {

using namespace std::string_literals;

// ---- Settings over an in-memory store ----

class SettingsTest : public ::testing::Test {
protected:
    // Goes around Settings so a test can plant any value type, including types Settings itself
    // never writes.
    void store(std::string_view name, const StoredValue& value)
    {
        store_.keys[std::string(kSettingsKey)][std::string(name)] = value;
    }
    std::optional<StoredValue> stored(std::string_view name) const { return store_.read(kSettingsKey, name); }

    MemorySettingsStore store_;
    // Declared after store_ so the store already exists when Settings is built over it, since
    // members are initialised in declaration order.
    Settings settings_{store_};
};

struct BoolSetting {
    std::string_view name;
    bool (Settings::*read)() const;
    void (Settings::*write)(bool);
};

// This table can be constexpr because string_view and member-function pointers are literal types;
// the string table below holds std::string and cannot be.
constexpr BoolSetting kBoolSettings[] = {
    {"AutoShowSFVCommentsOnLoad", &Settings::ReadAutoShowSFVCommentsOnLoad, &Settings::WriteAutoShowSFVCommentsOnLoad},
    {"FinalConfirmation", &Settings::ReadFinalConfirmation, &Settings::WriteFinalConfirmation},
    {"WarningIfFileNamesLongerThan64", &Settings::ReadWarningIfFileNamesLongerThan64,
        &Settings::WriteWarningIfFileNamesLongerThan64},
};

struct StringSetting {
    std::string_view name;
    // What the read returns when nothing usable is stored: "F" for DefaultSFVFileNameFrom and an
    // empty string for the two error actions.
    std::string fallback;
    std::string (Settings::*read)() const;
    void (Settings::*write)(const std::string&);
};

const StringSetting kStringSettings[] = {
    {"DefaultSFVFileNameFrom", "F", &Settings::ReadDefaultSFVFileNameFrom, &Settings::WriteDefaultSFVFileNameFrom},
    {"IfCRCErrorDo", "", &Settings::ReadIfCRCErrorDo, &Settings::WriteIfCRCErrorDo},
    {"IfMissingErrorDo", "", &Settings::ReadIfMissingErrorDo, &Settings::WriteIfMissingErrorDo},
};

TEST_F(SettingsTest, EverySettingHasItsDefaultWhenNothingIsStored)
{
    // With nothing stored, every boolean setting reads false.
    for (const auto& setting : kBoolSettings)
        EXPECT_FALSE((settings_.*setting.read)()) << setting.name;
    for (const auto& setting : kStringSettings)
        EXPECT_EQ((settings_.*setting.read)(), setting.fallback) << setting.name;
}

TEST_F(SettingsTest, BoolIsTrueOnlyForANonZeroDword)
{
    // Only a number value that is not zero reads true; text "1", an expand-string and a value of
    // another type all read false, whatever bytes they carry.
    const std::pair<StoredValue, bool> cases[] = {
        {StoredValue::number(0), false},
        {StoredValue::number(1), true},
        {StoredValue::number(2), true},
        {StoredValue::number(0xFFFFFFFF), true},
        {StoredValue::string("1"), false},
        {{ValueType::ExpandString, "1", 0}, false},
        {{ValueType::Other, "\x01\x00\x00\x00"s, 0}, false},
        // A stray dword field on a string must not count.
        {{ValueType::String, "", 1}, false},
    };
    for (const auto& setting : kBoolSettings) {
        for (const auto& [value, expected] : cases) {
            // Each case overwrites the previous value under the same name, so the cases need no
            // reset between them.
            store(setting.name, value);
            EXPECT_EQ((settings_.*setting.read)(), expected) << setting.name << " type " << int(value.type);
        }
    }
}

TEST_F(SettingsTest, BoolIsWrittenAsDwordOneOrZeroUnderItsName)
{
    for (const auto& setting : kBoolSettings) {
        (settings_.*setting.write)(true);
        // true is stored as the number 1 and false as 0, each replacing the earlier value under
        // the same name.
        EXPECT_EQ(stored(setting.name), StoredValue::number(1)) << setting.name;
        (settings_.*setting.write)(false);
        EXPECT_EQ(stored(setting.name), StoredValue::number(0)) << setting.name;
    }
}

TEST_F(SettingsTest, StringReadsTextOfStringTypesOnlyCutAtNul)
{
    struct Case {
        StoredValue value;
        std::optional<std::string> expected; // nothing: the setting's default
    };
    // Text is cut at the first NUL, so "\0x" reads as empty; an expand-string comes back
    // unexpanded; a number or a value of another type gives the setting's default instead of being
    // converted.
    const Case cases[] = {
        {StoredValue::string(""), ""},
        {StoredValue::string("f"), "f"}, // callers compare exactly, so no case folding
        {StoredValue::string("ab\0cd"s), "ab"},
        {StoredValue::string("\0x"s), ""},
        {{ValueType::ExpandString, "%TEMP%\\run.sh", 0}, "%TEMP%\\run.sh"},
        {StoredValue::number(70), std::nullopt},
        {{ValueType::Other, "F", 0}, std::nullopt},
    };
    for (const auto& setting : kStringSettings) {
        for (const auto& [value, expected] : cases) {
            store(setting.name, value);
            // value_or substitutes each setting's own fallback, so one table of cases serves
            // settings with different defaults.
            EXPECT_EQ((settings_.*setting.read)(), expected.value_or(setting.fallback))
                << setting.name << " from " << value.text;
        }
    }
}

TEST_F(SettingsTest, StringIsWrittenAsStringUnderItsName)
{
    for (const auto& setting : kStringSettings) {
        (settings_.*setting.write)("N");
        EXPECT_EQ(stored(setting.name), StoredValue::string("N")) << setting.name;
    }
}

TEST_F(SettingsTest, RefusedWriteIsSilentAndFailedWritePropagates)
{
    // A Refused store takes nothing and raises nothing: both writes return normally and the key
    // map stays empty.
    store_.writes = MemorySettingsStore::Writes::Refused;
    EXPECT_NO_THROW(settings_.WriteFinalConfirmation(true));
    EXPECT_NO_THROW(settings_.WriteIfCRCErrorDo("x"));
    EXPECT_TRUE(store_.keys.empty());

    // Failing makes the store raise, and Settings passes the Error on with the value's name in its
    // message.
    store_.writes = MemorySettingsStore::Writes::Failing;
    try {
        settings_.WriteIfMissingErrorDo("x");
        // Reached only if the write returned normally instead of raising.
        FAIL() << "the write error was swallowed";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'IfMissingErrorDo'");
    }
    EXPECT_THROW(settings_.WriteAutoShowSFVCommentsOnLoad(true), Error);
}

TEST_F(SettingsTest, ReadsFallBackToDefaultsWhenTheStoreThrows)
{
    // Both lookups raise, so any read that let the store's Error through would fail the test.
    struct BrokenStore : MemorySettingsStore {
        bool keyExists(std::string_view) const override { throw Error("broken"); }
        std::optional<StoredValue> read(std::string_view, std::string_view) const override { throw Error("broken"); }
    } broken;
    const Settings settings(broken);
    EXPECT_FALSE(settings.ReadFinalConfirmation());
    EXPECT_EQ(settings.ReadDefaultSFVFileNameFrom(), "F");
    // When the store raises, placement falls back to a default-constructed WindowBounds, not to
    // the designed bounds that come back when the key is merely absent.
    EXPECT_EQ(settings.LoadWindowPlacement(1024, 768), WindowBounds{});
}

// ---- window placement ----

constexpr WindowBounds kDesigned{258, 398, 640, 480};

TEST_F(SettingsTest, PlacementIsTheDesignedBoundsWithoutTheKey)
{
    // With no key at all, the designed bounds come back as they are, without centring.
    EXPECT_EQ(settings_.LoadWindowPlacement(1024, 768), kDesigned);
}

// Values are read as Left, Top, Width, Height, and reading stops at the first that is absent or
// not a number. Unless all four were read, the window is centred using whatever width and height
// were read, 640 by 480 otherwise. For example, with Height missing, Width 641 on a 1024 by 768
// screen gives left (1024 - 641) / 2 = 191 and top (768 - 480) / 2 = 144, and the stored Left and
// Top are dropped.
TEST_F(SettingsTest, PlacementAppliesValuesInOrderAndCentresAtTheFirstMissingOne)
{
    struct Case {
        std::string label;
        std::vector<std::pair<std::string, StoredValue>> values;
        int screenWidth, screenHeight;
        WindowBounds expected;
    };
    // Names the static factory so the table rows can write dword(10) for a number value.
    const auto dword = StoredValue::number;
    // On a 600 by 481 screen with width 641, the left edge is (600 - 641) / 2 = -20, truncated
    // toward zero rather than floored to -21. A width of 0x80000000 reads as INT32_MIN, and the
    // left edge (1024 + 2147483648) / 2 = 1073742336 needs the difference taken without wrapping
    // at 32 bits.
    const Case cases[] = {
        {"key without Left", {{"Other", dword(1)}}, 1024, 768, {192, 144, 640, 480}},
        {"Width missing", {{"Left", dword(10)}, {"Top", dword(20)}}, 1024, 768, {192, 144, 640, 480}},
        {"Height missing", {{"Left", dword(10)}, {"Top", dword(20)}, {"Width", dword(641)}}, 1024, 768,
            {191, 144, 641, 480}},
        {"Width read past Height",
            {{"Left", dword(1)}, {"Top", dword(1)}, {"Width", dword(900)}, {"Height", dword(800)}}, 1024, 768,
            {1, 1, 900, 800}},
        {"Top is a string", {{"Left", dword(10)}, {"Top", StoredValue::string("20")}, {"Width", dword(300)}}, 1024, 768,
            {192, 144, 640, 480}},
        {"later values ignored after a gap", {{"Left", dword(10)}, {"Width", dword(300)}, {"Height", dword(100)}}, 1024,
            768, {192, 144, 640, 480}},
        {"halves truncate toward zero", {{"Left", dword(0)}, {"Top", dword(0)}, {"Width", dword(641)}}, 600, 481,
            {-20, 0, 641, 480}},
        {"negative pixels",
            {{"Left", dword(0xFFFFFFFB)}, {"Top", dword(0x80000000)}, {"Width", dword(5)}, {"Height", dword(6)}}, 1024,
            768, {-5, INT32_MIN, 5, 6}},
        {"absurd size", {{"Left", dword(0)}, {"Top", dword(0)}, {"Width", dword(0x80000000)}}, 1024, 768,
            {1073742336, 144, INT32_MIN, 480}},
    };
    for (const auto& [label, values, screenWidth, screenHeight, expected] : cases) {
        // Clears the whole map, key included, so no value from the previous case leaks into this
        // one.
        store_.keys.clear();
        for (const auto& [name, value] : values)
            store(name, value);
        EXPECT_EQ(settings_.LoadWindowPlacement(screenWidth, screenHeight), expected) << label;
    }
}

TEST_F(SettingsTest, SavedPlacementLoadsBackAndNegativePixelsKeepTheirBits)
{
    const WindowBounds bounds{-1200, -3, 800, 600};
    settings_.SaveWindowPlacement(bounds);
    // -1200 is stored as its two's-complement bits, 0x100000000 - 1200 = 0xFFFFFB50, and loads
    // back as -1200.
    EXPECT_EQ(stored("Left"), StoredValue::number(0xFFFFFB50));
    EXPECT_EQ(stored("Height"), StoredValue::number(600));
    EXPECT_EQ(settings_.LoadWindowPlacement(1024, 768), bounds);
}

TEST_F(SettingsTest, SavingPlacementSwallowsEveryWriteError)
{
    // Unlike the single-value writes, saving placement hides Failing errors as well as refusals.
    for (const auto writes : {MemorySettingsStore::Writes::Refused, MemorySettingsStore::Writes::Failing}) {
        store_.writes = writes;
        EXPECT_NO_THROW(settings_.SaveWindowPlacement({1, 2, 3, 4}));
    }
}

} // namespace
} // namespace pellucid
