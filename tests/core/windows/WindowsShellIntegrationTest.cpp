// The ".sfv" association and the Send To shortcut in the real registry and Send To
// folder, which every test leaves as it found them.
#include "Error.h"
#include "platform/ExecutableVersion.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"
#include "settings/windows/RegistrySettingsStore.h"
#include "settings/windows/WindowsShellIntegration.h"
#include "support/TreeSnapshot.h"
#include "support/windows/Registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace pellucid {
namespace {

using test::RegValue;

class WindowsShellIntegrationTest : public ::testing::Test {
protected:
    test::ClassesRootKeyGuard extensionGuard{".sfv"};
    test::ClassesRootKeyGuard typeGuard{std::string(kSettingsKey)};
    RegistrySettingsStore store;
    std::string program = runningExecutablePath();
    WindowsShellIntegration shell{store, program};

    std::optional<RegValue> extension(const std::string& name) const { return test::regQuery(".sfv", name); }
};

TEST_F(WindowsShellIntegrationTest, RegisterKeepsTheHandlerItReplacesAndUnregisterGivesItBack)
{
    test::regAdd(".sfv", "", "REG_SZ", "txtfile");
    EXPECT_FALSE(shell.IsSFVExtensionRegistered());

    shell.RegisterSFVExtension(true);
    EXPECT_TRUE(shell.IsSFVExtensionRegistered());
    EXPECT_EQ(extension(""), (RegValue{"REG_SZ", "PELLUCID"}));
    EXPECT_EQ(extension("previous"), (RegValue{"REG_SZ", "txtfile"}));
    EXPECT_EQ(test::regQuery("PELLUCID", ""), (RegValue{"REG_SZ", "Simple File Verification"}));
    EXPECT_EQ(test::regQuery("PELLUCID\\DefaultIcon", ""), (RegValue{"REG_SZ", program + ",0"}));
    EXPECT_EQ(test::regQuery("PELLUCID\\Shell\\Open\\Command", ""),
        (RegValue{"REG_SZ", "\"" + program + "\" \"%1\""}));

    shell.RegisterSFVExtension(false);
    EXPECT_FALSE(shell.IsSFVExtensionRegistered());
    EXPECT_EQ(extension(""), (RegValue{"REG_SZ", "txtfile"}));
    EXPECT_FALSE(extension("previous"));
    // The file type entry stays: the settings live in the same key.
    EXPECT_EQ(test::regQuery("PELLUCID", ""), (RegValue{"REG_SZ", "Simple File Verification"}));
}

TEST_F(WindowsShellIntegrationTest, WithoutAnEarlierHandlerUnregisterLeavesAnEmptyDefault)
{
    shell.RegisterSFVExtension(true);
    EXPECT_EQ(extension("previous"), (RegValue{"REG_SZ", ""}));
    shell.RegisterSFVExtension(false);
    EXPECT_EQ(extension(""), (RegValue{"REG_SZ", ""}));
    EXPECT_FALSE(extension("previous"));

    // Nothing remembered: the default is emptied all the same.
    test::regAdd(".sfv", "", "REG_SZ", "other");
    shell.RegisterSFVExtension(false);
    EXPECT_EQ(extension(""), (RegValue{"REG_SZ", ""}));
}

TEST_F(WindowsShellIntegrationTest, RegisteringTwiceRemembersItselfSoUnregisterKeepsIt)
{
    shell.RegisterSFVExtension(true);
    shell.RegisterSFVExtension(true);
    EXPECT_EQ(extension("previous"), (RegValue{"REG_SZ", "PELLUCID"}));
    shell.RegisterSFVExtension(false);
    EXPECT_TRUE(shell.IsSFVExtensionRegistered());
}

TEST_F(WindowsShellIntegrationTest, RegisteredOnlyForTheExactTypeNameAndAStringValue)
{
    struct Case {
        const char* type;
        const char* data;
        bool registered;
    };
    const Case cases[] = {
        {"REG_SZ", "PELLUCID", true},
        {"REG_EXPAND_SZ", "PELLUCID", true},
        {"REG_SZ", "pellucid", false},
        {"REG_SZ", "PELLUCID ", false},
        {"REG_BINARY", "50454C4C55434944", false}, // the same bytes, not as text
    };
    for (const Case& c : cases) {
        test::regAdd(".sfv", "", c.type, c.data);
        EXPECT_EQ(shell.IsSFVExtensionRegistered(), c.registered) << c.type << " " << c.data;
    }
}

TEST_F(WindowsShellIntegrationTest, AValueThatHoldsNoTextStopsWithItsName)
{
    test::regAdd(".sfv", "", "REG_DWORD", "1");
    try {
        shell.RegisterSFVExtension(true);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for ''");
    }
    EXPECT_FALSE(extension("previous"));
    EXPECT_FALSE(test::regQuery("PELLUCID", ""));
}

// The target of a shell link, read back through the shell itself.
std::string linkTarget(const std::string& linkPath)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string target;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            std::wstring wide(linkPath.begin(), linkPath.end());
            char path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) && SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

TEST_F(WindowsShellIntegrationTest, SendToShortcutStartsThisProgramAndGoesAgain)
{
    const std::string folder = WindowsShellIntegration::GetSendToFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    ASSERT_TRUE(isFolder(folder));
    EXPECT_EQ(shell.SendToLinkPath(), folder + "\\PELLUCID.lnk");
    ASSERT_FALSE(shell.SendToEntryExists()) << "a shortcut of another run is in the way";
    const auto before = test::snapshotOf(folder);

    shell.SetSendToEntry(true);
    shell.SetSendToEntry(true); // written over, still one
    EXPECT_TRUE(shell.SendToEntryExists());
    EXPECT_EQ(test::snapshotOf(folder).size(), before.size() + 1);
    EXPECT_EQ(linkTarget(shell.SendToLinkPath()), program);

    shell.SetSendToEntry(false);
    EXPECT_FALSE(shell.SendToEntryExists());
    EXPECT_NO_THROW(shell.SetSendToEntry(false));
    EXPECT_EQ(test::snapshotOf(folder), before);
}

} // namespace
} // namespace pellucid
