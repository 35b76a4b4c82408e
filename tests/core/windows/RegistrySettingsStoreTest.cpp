// The settings in the real registry, checked against reg.exe: what the program writes
// another program reads the same way, and the other way round.
#include "settings/Settings.h"
#include "settings/windows/RegistrySettingsStore.h"
#include "support/StoredValuePrinter.h"
#include "support/windows/Registry.h"

#include <gtest/gtest.h>

namespace pellucid {
namespace {

using test::RegValue;

class RegistrySettings : public ::testing::Test {
protected:
    test::ClassesRootKeyGuard guard{std::string(kSettingsKey)};
    RegistrySettingsStore store;
    Settings settings{store};
};

TEST_F(RegistrySettings, ReadsNeverCreateTheKey)
{
    EXPECT_FALSE(store.keyExists(kSettingsKey));
    EXPECT_FALSE(store.read(kSettingsKey, "FinalConfirmation"));
    EXPECT_FALSE(settings.ReadFinalConfirmation());
    EXPECT_EQ(settings.ReadDefaultSFVFileNameFrom(), "F");
    EXPECT_EQ(settings.LoadWindowPlacement(1024, 768), WindowBounds{});
    EXPECT_FALSE(store.keyExists(kSettingsKey));
    EXPECT_FALSE(test::regQuery(std::string(kSettingsKey), "FinalConfirmation"));
}

TEST_F(RegistrySettings, WritesAreWhatTheRegistryToolReads)
{
    settings.WriteAutoShowSFVCommentsOnLoad(true);
    settings.WriteFinalConfirmation(false);
    settings.WriteDefaultSFVFileNameFrom("D");
    settings.WriteIfCRCErrorDo("");
    settings.SaveWindowPlacement({-5, 10, 640, 480});
    const std::string key(kSettingsKey);
    struct Case {
        const char* name;
        RegValue value;
    };
    const Case cases[] = {
        {"AutoShowSFVCommentsOnLoad", {"REG_DWORD", "0x1"}},
        {"FinalConfirmation", {"REG_DWORD", "0x0"}},
        {"DefaultSFVFileNameFrom", {"REG_SZ", "D"}},
        {"IfCRCErrorDo", {"REG_SZ", ""}},
        {"Left", {"REG_DWORD", "0xfffffffb"}},
        {"Height", {"REG_DWORD", "0x1e0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::regQuery(key, c.name), c.value) << c.name;

    EXPECT_TRUE(settings.ReadAutoShowSFVCommentsOnLoad());
    EXPECT_EQ(settings.ReadDefaultSFVFileNameFrom(), "D");
    EXPECT_EQ(settings.LoadWindowPlacement(1024, 768), (WindowBounds{-5, 10, 640, 480}));
}

TEST_F(RegistrySettings, ValuesAnotherProgramWroteReadByTheirType)
{
    const std::string key(kSettingsKey);
    test::regAdd(key, "AutoShowSFVCommentsOnLoad", "REG_DWORD", "2");
    test::regAdd(key, "FinalConfirmation", "REG_SZ", "1");
    test::regAdd(key, "IfCRCErrorDo", "REG_EXPAND_SZ", "R");
    test::regAdd(key, "IfMissingErrorDo", "REG_BINARY", "43");
    test::regAdd(key, "DefaultSFVFileNameFrom", "REG_SZ", "");
    test::regAdd(key, "Left", "REG_DWORD", "4294967295");
    test::regAdd(key, "Top", "REG_DWORD", "7");
    test::regAdd(key, "Width", "REG_SZ", "800");

    EXPECT_TRUE(settings.ReadAutoShowSFVCommentsOnLoad()); // any DWORD but 0
    EXPECT_FALSE(settings.ReadFinalConfirmation()); // a bool stored as text reads as the default
    EXPECT_EQ(settings.ReadIfCRCErrorDo(), "R"); // taken literally
    EXPECT_EQ(store.read(key, "IfCRCErrorDo"), (StoredValue{ValueType::ExpandString, "R", 0}));
    EXPECT_EQ(settings.ReadIfMissingErrorDo(), "");
    EXPECT_EQ(settings.ReadDefaultSFVFileNameFrom(), ""); // present but empty: the folder-based name
    // Width is no DWORD: centred at the size applied so far.
    EXPECT_EQ(settings.LoadWindowPlacement(1024, 768), (WindowBounds{192, 144, 640, 480}));

    // The next write of a bool stores a DWORD 1 or 0 again.
    settings.WriteAutoShowSFVCommentsOnLoad(true);
    EXPECT_EQ(test::regQuery(key, "AutoShowSFVCommentsOnLoad"), (RegValue{"REG_DWORD", "0x1"}));
}

TEST_F(RegistrySettings, EveryValueTypeRoundTripsThroughTheStore)
{
    const std::string key(kSettingsKey);
    const std::pair<const char*, StoredValue> cases[] = {
        {"text", StoredValue::string("Simple File Verification")},
        {"empty", StoredValue::string("")},
        {"expandable", StoredValue{ValueType::ExpandString, "%SystemRoot%\\x", 0}},
        {"number", StoredValue::number(0xFFFFFFFF)},
        {"bytes", StoredValue{ValueType::Other, std::string("\0\1\2", 3), 0}},
        {"", StoredValue::string("the default value")},
    };
    for (const auto& [name, value] : cases) {
        ASSERT_TRUE(store.write(key, name, value)) << name;
        EXPECT_EQ(store.read(key, name), value) << name;
    }
    EXPECT_EQ(test::regQuery(key, "expandable"), (RegValue{"REG_EXPAND_SZ", "%SystemRoot%\\x"}));
    EXPECT_EQ(test::regQuery(key, ""), (RegValue{"REG_SZ", "the default value"}));

    store.remove(key, "text");
    EXPECT_FALSE(store.read(key, "text"));
    EXPECT_NO_THROW(store.remove(key, "text"));
    EXPECT_NO_THROW(store.remove("pellucid-test-absent-key", "text"));
    EXPECT_FALSE(store.keyExists("pellucid-test-absent-key"));
}

TEST_F(RegistrySettings, SubkeysAreCreatedOnTheWay)
{
    const std::string key = std::string(kSettingsKey) + "\\Shell\\Open\\Command";
    ASSERT_TRUE(store.write(key, "", StoredValue::string("\"x.exe\" \"%1\"")));
    EXPECT_EQ(test::regQuery(key, ""), (RegValue{"REG_SZ", "\"x.exe\" \"%1\""}));
}

} // namespace
} // namespace pellucid
