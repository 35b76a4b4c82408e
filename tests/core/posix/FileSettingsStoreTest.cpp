// The settings file that keeps the settings on Linux: FileSettingsStore.
#include "Error.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"
#include "support/StoredValuePrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>

namespace pellucid {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ScopedEnvironment;

// ---- the settings file ----

class SettingsFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pellucid-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "config" / "pellucid";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path settingsFile() const { return folder_ / "settings"; }
    void writeFile(const std::string& bytes)
    {
        fs::create_directories(folder_);
        std::ofstream(settingsFile(), std::ios::binary) << bytes;
    }
    std::string fileText() const
    {
        std::ostringstream text;
        text << std::ifstream(settingsFile(), std::ios::binary).rdbuf();
        return text.str();
    }
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    FileSettingsStore store() const { return FileSettingsStore(folder_.string()); }

    fs::path root_;
    fs::path folder_;
};

bool isPlainText(std::string_view bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); });
}

void expectFailedToSet(const std::function<void()>& write, const std::string& name)
{
    try {
        write();
        ADD_FAILURE() << "no error for " << name;
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), "Failed to set data for '" + name + "'");
    }
}

TEST_F(SettingsFileStoreTest, WithoutAFileNothingExistsAndReadsCreateNothing)
{
    auto files = store();
    Settings settings(files);
    EXPECT_FALSE(files.keyExists(kSettingsKey));
    EXPECT_EQ(files.read(kSettingsKey, "FinalConfirmation"), std::nullopt);
    EXPECT_FALSE(settings.ReadFinalConfirmation());
    EXPECT_EQ(settings.ReadDefaultSFVFileNameFrom(), "F");
    EXPECT_EQ(settings.LoadWindowPlacement(1024, 768), (WindowBounds{258, 398, 640, 480})); // the designed bounds
    files.remove(kSettingsKey, "FinalConfirmation");
    EXPECT_FALSE(fs::exists(root_ / "config"));
}

TEST_F(SettingsFileStoreTest, SettingsRoundTripThroughTheFile)
{
    auto files = store();
    Settings settings(files);
    settings.WriteDefaultSFVFileNameFrom("f");
    settings.WriteIfCRCErrorDo("");
    settings.WriteFinalConfirmation(true);
    settings.SaveWindowPlacement({-10, 20, 700, 500});

    auto reopened = store();
    const Settings again(reopened);
    EXPECT_EQ(again.ReadDefaultSFVFileNameFrom(), "f");
    EXPECT_EQ(again.ReadIfCRCErrorDo(), "");
    EXPECT_TRUE(again.ReadFinalConfirmation());
    EXPECT_FALSE(again.ReadAutoShowSFVCommentsOnLoad());
    EXPECT_EQ(again.LoadWindowPlacement(1024, 768), (WindowBounds{-10, 20, 700, 500}));
}

TEST_F(SettingsFileStoreTest, AnyBytesInKeysNamesAndValuesRoundTripAsPlainText)
{
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte += static_cast<char>(c);
    struct Entry {
        std::string key, name;
        StoredValue value;
    };
    const std::vector<Entry> entries = {
        {"PELLUCID", "line\nbreak", StoredValue::string("a\nb\r\nc")},
        {"PELLUCID", "a=b", StoredValue::string("x=y=z")},
        {"PELLUCID", "[section]", StoredValue::string("[PELLUCID]")},
        {"PELLUCID", "#comment", StoredValue::string("#not a comment")},
        {"PELLUCID", "", StoredValue::string("the unnamed value")},
        {"PELLUCID", "percent%41", {ValueType::ExpandString, "%PATH%;%41", 0}},
        {"PELLUCID", "\xFF\xFE", StoredValue::string("caf\xC3\xA9 \xFF")},
        {"PELLUCID", "nul\0inside"s, StoredValue::string("a\0b"s)},
        {"PELLUCID", " spaced ", StoredValue::string("  ")},
        {"PELLUCID", "empty", StoredValue::string("")},
        {"PELLUCID", "max", StoredValue::number(0xFFFFFFFF)},
        {"PELLUCID", "zero", StoredValue::number(0)},
        {"PELLUCID", "bytes", {ValueType::Other, everyByte, 0}},
        {"PELLUCID", "no bytes", {ValueType::Other, "", 0}},
        {".sfv", "", StoredValue::string("sfv file")},
        {"]\n[evil", "name", StoredValue::number(7)},
        {"", "empty key", StoredValue::string("ok")},
    };
    auto files = store();
    for (const auto& [key, name, value] : entries)
        ASSERT_TRUE(files.write(key, name, value));

    const auto reopened = store();
    for (const auto& [key, name, value] : entries) {
        EXPECT_TRUE(reopened.keyExists(key));
        EXPECT_EQ(reopened.read(key, name), value) << "name " << name;
    }
    EXPECT_FALSE(reopened.keyExists("evil"));
    EXPECT_TRUE(isPlainText(fileText())) << fileText();
}

TEST_F(SettingsFileStoreTest, ReadsAHandWrittenFile)
{
    writeFile("# edited by hand\r\n"
              "[PELLUCID]\r\n"
              "FinalConfirmation=dword:1\r\n"
              "\r\n"
              "DefaultSFVFileNameFrom=sz:D\n"
              "IfCRCErrorDo=expand_sz:%25HOME%25/bin/report\n"
              "Raw=hex:0a,FF,00\n"
              "[.sfv]\n");
    const auto files = store();
    EXPECT_EQ(files.read(kSettingsKey, "FinalConfirmation"), StoredValue::number(1));
    EXPECT_EQ(files.read(kSettingsKey, "DefaultSFVFileNameFrom"), StoredValue::string("D"));
    EXPECT_EQ(files.read(kSettingsKey, "IfCRCErrorDo"), (StoredValue{ValueType::ExpandString, "%HOME%/bin/report", 0}));
    EXPECT_EQ(files.read(kSettingsKey, "Raw"), (StoredValue{ValueType::Other, "\n\xFF\0"s, 0}));
    EXPECT_TRUE(files.keyExists(".sfv"));
    EXPECT_FALSE(files.keyExists("sfv"));
}

TEST_F(SettingsFileStoreTest, DamagedLinesReadAsAbsent)
{
    const std::string damaged[] = {
        "Name",
        "Name=",
        "Name=sz",
        "Name=SZ:upper tag",
        "Name=bogus:1",
        "Name=dword:",
        "Name=dword:-1",
        "Name=dword:+1",
        "Name=dword:4294967296",
        "Name=dword:12x",
        "Name=dword: 1",
        "Name=dword:0x10",
        "Name=sz:%G1",
        "Name=sz:%4",
        "Name=sz:ends with %",
        "Name=hex:0a,f",
        "Name=hex:0a;ff",
        "Name=hex:0a,",
        "Name=hex:,0a",
        "Name=hex:0aff",
        "Na%ZZme=sz:x",
        "[PELLUCID\nName=sz:under a broken header",
        "[PELL%XX]\nName=sz:under a broken header",
        "[]\nName=sz:under another key",
    };
    for (const auto& line : damaged) {
        writeFile("[PELLUCID]\n" + line + "\n");
        const auto files = store();
        EXPECT_EQ(files.read(kSettingsKey, "Name"), std::nullopt) << line;
        EXPECT_TRUE(files.keyExists(kSettingsKey)) << line;
    }
    writeFile("Name=sz:before any key\n[PELLUCID]\n");
    EXPECT_EQ(store().read(kSettingsKey, "Name"), std::nullopt);
}

TEST_F(SettingsFileStoreTest, ACutShortFileNeverGivesAWrongValue)
{
    const std::pair<std::string, StoredValue> values[] = {
        {"Text", StoredValue::string("a longer text value")},
        {"Number", StoredValue::number(4000000000)},
        {"Raw", {ValueType::Other, "\x01\x02\x03", 0}},
    };
    auto files = store();
    for (const auto& [name, value] : values)
        files.write("PELLUCID", name, value);
    const std::string whole = fileText();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeFile(whole.substr(0, length));
        for (const auto& [name, value] : values) {
            const auto read = files.read("PELLUCID", name);
            if (read) {
                EXPECT_EQ(read, value) << "cut at " << length;
            }
        }
    }
}

TEST_F(SettingsFileStoreTest, GarbageIsSkippedAndTheNextWriteRepairsTheFile)
{
    std::mt19937 random(20240531);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        std::string garbage;
        for (int i = 0; i < 2000; ++i)
            garbage += static_cast<char>(byte(random));
        writeFile(garbage + "\n[PELLUCID]\nKept=sz:yes\n" + garbage);

        auto files = store();
        EXPECT_EQ(files.read(kSettingsKey, "Kept"), StoredValue::string("yes"));
        ASSERT_TRUE(files.write("PELLUCID", "Added", StoredValue::number(1)));
        EXPECT_EQ(files.read(kSettingsKey, "Kept"), StoredValue::string("yes"));
        EXPECT_EQ(files.read(kSettingsKey, "Added"), StoredValue::number(1));
        EXPECT_TRUE(isPlainText(fileText()));
    }
}

TEST_F(SettingsFileStoreTest, RemovingTheLastValueKeepsTheKey)
{
    auto files = store();
    files.write(".sfv", "Open", StoredValue::string("x"));
    files.remove(".sfv", "Open");
    files.remove(".sfv", "never written");
    EXPECT_TRUE(store().keyExists(".sfv"));
    EXPECT_EQ(store().read(".sfv", "Open"), std::nullopt);
}

TEST_F(SettingsFileStoreTest, WritesReplaceTheFileWithoutLeavingTemporaryFiles)
{
    auto files = store();
    const auto reader = store();
    for (std::uint32_t i = 0; i < 5; ++i) {
        files.write("PELLUCID", "Count", StoredValue::number(i));
        EXPECT_EQ(reader.read("PELLUCID", "Count"), StoredValue::number(i));
    }
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"settings", "settings.lock"}));
}

TEST_F(SettingsFileStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kWrites = 40;
    auto files = store();
    files.write("PELLUCID", "Stable", StoredValue::string("here"));
    const auto writeAll = [&](const std::string& prefix) {
        for (int i = 0; i < kWrites; ++i)
            files.write("PELLUCID", prefix + std::to_string(i), StoredValue::number(i));
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            writeAll("child");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int tornReads = 0;
    for (int i = 0; i < kWrites; ++i) {
        files.write("PELLUCID", "parent" + std::to_string(i), StoredValue::number(i));
        if (files.read("PELLUCID", "Stable") != StoredValue::string("here"))
            ++tornReads;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(tornReads, 0);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(files.read("PELLUCID", "parent" + std::to_string(i)), StoredValue::number(i));
        EXPECT_EQ(files.read("PELLUCID", "child" + std::to_string(i)), StoredValue::number(i));
    }
}

TEST_F(SettingsFileStoreTest, AFolderThatCannotBeCreatedStoresNothingSilently)
{
    std::ofstream(root_ / "config") << "a file where the folder should be";
    auto files = store();
    Settings settings(files);
    EXPECT_FALSE(files.write("PELLUCID", "Name", StoredValue::number(1)));
    EXPECT_NO_THROW(settings.WriteIfCRCErrorDo("x"));
    EXPECT_NO_THROW(files.remove("PELLUCID", "Name"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "config"));
}

TEST_F(SettingsFileStoreTest, ASettingsFileThatCannotBeReplacedFailsTheWrite)
{
    fs::create_directories(settingsFile());
    auto files = store();
    Settings settings(files);
    expectFailedToSet([&] { files.write("PELLUCID", "Name", StoredValue::number(1)); }, "Name");
    expectFailedToSet([&] { settings.WriteFinalConfirmation(true); }, "FinalConfirmation");
    EXPECT_NO_THROW(settings.SaveWindowPlacement({1, 2, 3, 4}));
    EXPECT_FALSE(settings.ReadFinalConfirmation());
    EXPECT_TRUE(fs::is_directory(settingsFile()));
}

TEST_F(SettingsFileStoreTest, ALockHeldTooLongFailsTheWriteInsteadOfWaitingForEver)
{
    auto files = store();
    files.write("PELLUCID", "Name", StoredValue::string("old"));
    const int holder = ::open((folder_ / "settings.lock").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0); // another instance, stuck
    const auto start = std::chrono::steady_clock::now();
    expectFailedToSet([&] { files.write("PELLUCID", "Name", StoredValue::string("new")); }, "Name");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(30));
    ::close(holder);
    EXPECT_EQ(files.read("PELLUCID", "Name"), StoredValue::string("old"));
    files.write("PELLUCID", "Name", StoredValue::string("new"));
    EXPECT_EQ(files.read("PELLUCID", "Name"), StoredValue::string("new"));
}

TEST_F(SettingsFileStoreTest, AWriteThatFailsPartWayFailsTheSettingAndKeepsTheOldFile)
{
    auto files = store();
    files.write("PELLUCID", "Name", StoredValue::string("old"));
    const auto before = fs::file_size(settingsFile());
    {
        const test::FileSizeLimit limit(before / 2);
        expectFailedToSet([&] { files.write("PELLUCID", "Name", StoredValue::string("new")); }, "Name");
    }
    EXPECT_EQ(files.read("PELLUCID", "Name"), StoredValue::string("old"));
    EXPECT_EQ(fs::file_size(settingsFile()), before);
}

// ---- where the file lives ----

TEST(SettingsDefaultFolderTest, FollowsXdgConfigHomeElseHome)
{
    const ScopedEnvironment home("HOME", "/home/someone");
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(FileSettingsStore::defaultFolder(), "/elsewhere/config/pellucid");
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        const ScopedEnvironment config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(FileSettingsStore::defaultFolder(), "/home/someone/.config/pellucid")
            << (ignored ? ignored : "unset");
    }
    EXPECT_EQ(FileSettingsStore("/some/folder").filePath(), "/some/folder/settings");
}

} // namespace
} // namespace pellucid
