/*
 * Checks ShellIntegration, which makes pellucid.desktop the default application for text/x-sfv in
 * the XDG mimeapps.list files and undoes that again. Registering takes the current default from
 * the list the desktop goes by and remembers it, with that list's name, in the store under ".sfv".
 * It rewrites only that one line, and it writes user copies of the desktop entry and MIME package
 * into the data home when the desktop cannot find them elsewhere. Unregistering puts the
 * remembered default back into the remembered list and removes the user copies once no list names
 * the entry. The last tests check how DesktopPaths is built from the XDG environment variables.
 */
#include "settings/DesktopFiles.h"
#include "settings/ShellIntegration.h"
#include "support/DesktopIntegrationFixture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace pellucid {
namespace {

namespace fs = std::filesystem;
using test::contentsOf;
using test::execOf;
using test::expandExec;
using test::expectFailedToSet;
using test::expectValidDesktopEntry;
using test::kMarkedPaths;
using test::kProgramPaths;
using test::linesOf;
using test::readFile;
using test::ScopedEnvironment;
using test::splitAtNul;
using test::Strings;
using test::without;

// The line registering writes into the Default Applications section, with no trailing semicolon.
const std::string kOurDefault = "text/x-sfv=pellucid.desktop";

class ShellIntegrationTest : public test::DesktopIntegrationTest {
protected:
    std::string listPath(const std::string& name) const { return paths.configHome + "/" + name; }
    std::optional<std::string> rememberedList() const
    {
        // Holds the name of the list that took the default, relative to the config home.
        const auto value = store.read(".sfv", "previous list");
        return value ? std::optional(value->text) : std::nullopt;
    }
    std::string userEntry() const { return paths.dataHome + "/applications/pellucid.desktop"; }
    std::string userPackage() const { return paths.dataHome + "/mime/packages/pellucid.xml"; }
};

// ---- the SFV default ----

TEST_F(ShellIntegrationTest, RegisterRemembersTheDefaultAndUnregisterPutsItBack)
{
    struct Case {
        std::string label;
        std::optional<std::string> before; // nothing: no mimeapps.list
        std::string previous;
        std::string registered;
        std::string unregistered;
    };
    // The remembered text is the value after '=' exactly as written, trailing semicolons and all,
    // and blanks around '=' survive the rewrite. If the section lacks the type, our line goes
    // directly under its header; if there is no such section, one is appended after a blank line.
    // Unregistering with nothing remembered removes the key but leaves the section.
    const Case cases[] = {
        {"another default", "[Default Applications]\ntext/x-sfv=other.desktop;\n", "other.desktop;",
            "[Default Applications]\ntext/x-sfv=pellucid.desktop\n",
            "[Default Applications]\ntext/x-sfv=other.desktop;\n"},
        {"a list of defaults", "[Default Applications]\ntext/x-sfv=a.desktop;b.desktop;\n", "a.desktop;b.desktop;",
            "[Default Applications]\ntext/x-sfv=pellucid.desktop\n",
            "[Default Applications]\ntext/x-sfv=a.desktop;b.desktop;\n"},
        {"blanks around the equals sign", "[Default Applications]\ntext/x-sfv = other.desktop\n", "other.desktop",
            "[Default Applications]\ntext/x-sfv = pellucid.desktop\n",
            "[Default Applications]\ntext/x-sfv = other.desktop\n"},
        {"no file", std::nullopt, "", "[Default Applications]\ntext/x-sfv=pellucid.desktop\n",
            "[Default Applications]\n"},
        {"empty file", "", "", "[Default Applications]\ntext/x-sfv=pellucid.desktop\n", "[Default Applications]\n"},
        {"section without the type", "[Default Applications]\ntext/plain=ed.desktop\n", "",
            "[Default Applications]\ntext/x-sfv=pellucid.desktop\ntext/plain=ed.desktop\n",
            "[Default Applications]\ntext/plain=ed.desktop\n"},
        {"only an added association", "[Added Associations]\ntext/x-sfv=other.desktop;\n", "",
            "[Added Associations]\ntext/x-sfv=other.desktop;\n\n[Default Applications]\n" + kOurDefault + "\n",
            "[Added Associations]\ntext/x-sfv=other.desktop;\n\n[Default Applications]\n"},
        {"already ours", "[Default Applications]\ntext/x-sfv=pellucid.desktop\n", "pellucid.desktop",
            "[Default Applications]\ntext/x-sfv=pellucid.desktop\n",
            "[Default Applications]\ntext/x-sfv=pellucid.desktop\n"},
    };
    for (const auto& [label, before, previous, registered, unregistered] : cases) {
        SCOPED_TRACE(label);
        // Each case starts from an empty config home, so files from the previous case cannot
        // decide it.
        fs::remove_all(paths.configHome);
        if (before)
            writeMimeApps(*before);
        auto integration = shell();

        integration.RegisterSFVExtension(true);
        EXPECT_EQ(remembered(), previous);
        EXPECT_EQ(rememberedList(), "mimeapps.list");
        EXPECT_EQ(mimeApps(), registered);
        EXPECT_TRUE(integration.IsSFVExtensionRegistered());

        integration.RegisterSFVExtension(false);
        EXPECT_EQ(remembered(), std::nullopt);
        EXPECT_EQ(rememberedList(), std::nullopt);
        EXPECT_EQ(mimeApps(), unregistered);
        // Only the "already ours" case remembers pellucid.desktop, so only there does
        // unregistering leave us registered.
        EXPECT_EQ(integration.IsSFVExtensionRegistered(), previous.starts_with("pellucid.desktop"));
    }
}

TEST_F(ShellIntegrationTest, RegisteringTwiceRemembersItselfSoUnregisterKeepsIt)
{
    writeMimeApps("[Default Applications]\ntext/x-sfv=other.desktop\n");
    auto integration = shell();
    integration.RegisterSFVExtension(true);
    // The second call finds our own entry as the default and remembers that, replacing
    // other.desktop.
    integration.RegisterSFVExtension(true);
    EXPECT_EQ(remembered(), "pellucid.desktop");

    integration.RegisterSFVExtension(false);
    EXPECT_TRUE(integration.IsSFVExtensionRegistered());
    EXPECT_EQ(mimeApps(), "[Default Applications]\n" + kOurDefault + "\n");
}

TEST_F(ShellIntegrationTest, UnregisterRestoresWhatWasRememberedOrLeavesNoDefault)
{
    struct Case {
        std::string label;
        std::optional<StoredValue> remembered;
        std::string after;
    };
    // An empty or absent remembered value removes the key. Text with a line break is cut at the
    // break, so only a.desktop is written and no new section can appear.
    const Case cases[] = {
        {"remembered default", StoredValue::string("other.desktop"),
            "[Default Applications]\ntext/x-sfv=other.desktop\n"},
        {"remembered none", StoredValue::string(""), "[Default Applications]\n"},
        {"nothing remembered", std::nullopt, "[Default Applications]\n"},
        {"a remembered line break cannot add lines", StoredValue::string("a.desktop\n[Evil]\nx=y"),
            "[Default Applications]\ntext/x-sfv=a.desktop\n"},
    };
    for (const auto& [label, value, after] : cases) {
        SCOPED_TRACE(label);
        writeMimeApps("[Default Applications]\n" + kOurDefault + "\n");
        store.keys.clear();
        if (value)
            store.keys[".sfv"]["previous"] = *value;

        shell().RegisterSFVExtension(false);
        EXPECT_EQ(mimeApps(), after);
        // In every case the remembered value is deleted once it has been used.
        EXPECT_EQ(remembered(), std::nullopt);
    }
}

TEST_F(ShellIntegrationTest, UnregisterWithNothingToUndoCreatesNothing)
{
    shell().RegisterSFVExtension(false);
    // Unregistering with no remembered state does not even create the config home.
    EXPECT_FALSE(fs::exists(paths.configHome));
}

TEST_F(ShellIntegrationTest, EveryOtherByteOfMimeAppsListSurvivesARoundTrip)
{
    struct Case {
        std::string label;
        std::string text;
        std::string replacedLine; // empty: our line is added
    };
    // In the first case the matched line ends in CRLF. In the second, a commented-out assignment
    // does not count, so a line is added to a section that ends without a final newline.
    const Case cases[] = {
        {"default replaced",
            "# written by hand\n"
            "\n"
            "[Added Associations]\n"
            "text/x-sfv=other.desktop;pellucid.desktop;\n"
            "image/png=viewer.desktop;\n"
            "\n"
            "[Default Applications]\n"
            "# keep this comment\n"
            "text/plain=ed.desktop\r\n"
            "text/x-sfv=other.desktop;\r\n"
            "  \t\n"
            "image/png=viewer.desktop\n"
            "\n"
            "[Removed Associations]\n"
            "text/x-sfv=gone.desktop;\n"
            "text/html=browser.desktop",
            "text/x-sfv=other.desktop;\r"},
        {"default added without a final newline",
            "[Added Associations]\n"
            "text/x-sfv=other.desktop;\n"
            "[Default Applications]\n"
            "#text/x-sfv=commented.desktop\n"
            "text/plain=ed.desktop",
            ""},
    };
    for (const auto& [label, text, replacedLine] : cases) {
        SCOPED_TRACE(label);
        writeMimeApps(text);
        auto integration = shell();

        integration.RegisterSFVExtension(true);
        const auto before = linesOf(text);
        const auto after = linesOf(*mimeApps());
        // A replaced line keeps its original ending, so after a CRLF line our line carries the
        // trailing "\r".
        const auto ourLine = replacedLine.empty() ? kOurDefault : kOurDefault + "\r";
        EXPECT_EQ(after.size(), before.size() + (replacedLine.empty() ? 1 : 0));
        EXPECT_EQ(without(after, ourLine), without(before, replacedLine));
        EXPECT_TRUE(integration.IsSFVExtensionRegistered());

        integration.RegisterSFVExtension(false);
        // Unregistering restores the file byte for byte, down to a missing final newline.
        EXPECT_EQ(mimeApps(), text);
    }
}

TEST_F(ShellIntegrationTest, MimeAppsListKeptAsALinkStaysALink)
{
    const auto kept = dir.file("dotfiles/mimeapps.list");
    install(kept);
    fs::create_directories(paths.configHome);
    fs::create_symlink(kept, mimeAppsPath());

    shell().RegisterSFVExtension(true);
    // The write goes through the symbolic link to its target, and the link itself is left in
    // place.
    EXPECT_TRUE(fs::is_symlink(mimeAppsPath()));
    // The target's existing text is kept, and a new Default Applications section is appended after
    // a blank line.
    EXPECT_EQ(readFile(kept), "installed\n\n[Default Applications]\n" + kOurDefault + "\n");
}

TEST_F(ShellIntegrationTest, RegisteredOnlyWhenOurEntryIsExactlyTheFirstDefault)
{
    // Only the first name in the value counts, and it must match pellucid.desktop exactly, letter
    // case included; blanks around '=' and a CRLF ending are allowed. When the section appears
    // twice, the later assignment decides. Keys in other sections, commented lines, an upper-case
    // key and lines before any section never count.
    const std::pair<std::string, bool> cases[] = {
        {"[Default Applications]\ntext/x-sfv=pellucid.desktop\n", true},
        {"[Default Applications]\ntext/x-sfv=pellucid.desktop;other.desktop;\n", true},
        {"[Default Applications]\ntext/x-sfv = pellucid.desktop\r\n", true},
        {"[Default Applications]\ntext/x-sfv=other.desktop\n[Default Applications]\ntext/x-sfv=pellucid.desktop", true},
        {"[Default Applications]\ntext/x-sfv=Pellucid.desktop\n", false},
        {"[Default Applications]\ntext/x-sfv=PELLUCID.DESKTOP\n", false},
        {"[Default Applications]\ntext/x-sfv=other.desktop;pellucid.desktop;\n", false},
        {"[Default Applications]\ntext/x-sfv=pellucid.desktop.bak\n", false},
        {"[Default Applications]\n#text/x-sfv=pellucid.desktop\n", false},
        {"[Default Applications]\nTEXT/X-SFV=pellucid.desktop\n", false},
        {"[Added Associations]\ntext/x-sfv=pellucid.desktop;\n", false},
        {"text/x-sfv=pellucid.desktop\n", false},
        {"", false},
    };
    for (const auto& [text, registered] : cases) {
        writeMimeApps(text);
        EXPECT_EQ(shell().IsSFVExtensionRegistered(), registered) << text;
    }
}

TEST_F(ShellIntegrationTest, UnreadableMimeAppsListIsNotRegistered)
{
    // A missing list, a folder in its place, or a config home that is a regular file all read as
    // not registered instead of raising.
    EXPECT_FALSE(shell().IsSFVExtensionRegistered()); // no file
    fs::create_directories(mimeAppsPath());
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());
    paths.configHome = dir.file("file");
    dir.write("file", "");
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());
}

// ---- the list the desktop goes by ----

using Lists = std::map<std::string, std::string>; // name in the config home -> text

const std::string kOursList = "[Default Applications]\n" + kOurDefault + "\n";
const std::string kOtherList = "[Default Applications]\ntext/x-sfv=other.desktop\n";
const std::string kThirdList = "[Default Applications]\ntext/x-sfv=third.desktop\n";
const std::string kPlainList = "[Default Applications]\ntext/plain=ed.desktop\n";

TEST_F(ShellIntegrationTest, TheDesktopsOwnListsComeBeforeMimeAppsList)
{
    struct Case {
        std::string label;
        std::string desktop;
        Lists lists;
        bool registered;
    };
    // Each desktop name in currentDesktop, split at ':' and lowercased, gives a list
    // "<name>-mimeapps.list" in the config home. These are consulted in order, with mimeapps.list
    // last, and the first that has a non-empty default for text/x-sfv decides. Empty names and
    // names containing a slash are skipped, a list named in capitals is never opened, and " ; "
    // counts as empty.
    const Case cases[] = {
        {"the desktop's list names us", "XFCE", {{"xfce-mimeapps.list", kOursList}, {"mimeapps.list", kOtherList}},
            true},
        {"the desktop's list names another", "XFCE", {{"xfce-mimeapps.list", kOtherList}, {"mimeapps.list", kOursList}},
            false},
        {"another desktop's list does not count", "GNOME",
            {{"xfce-mimeapps.list", kOursList}, {"mimeapps.list", kOtherList}}, false},
        {"names are lowercased", "X-Cinnamon", {{"x-cinnamon-mimeapps.list", kOursList}, {"mimeapps.list", kOtherList}},
            true},
        {"a list named in capitals is not read", "XFCE",
            {{"XFCE-mimeapps.list", kOursList}, {"mimeapps.list", kOtherList}}, false},
        {"the first desktop named comes first", "ubuntu:GNOME",
            {{"ubuntu-mimeapps.list", kOtherList}, {"gnome-mimeapps.list", kOursList}}, false},
        {"a list without the type passes on", "ubuntu:GNOME",
            {{"ubuntu-mimeapps.list", kPlainList}, {"gnome-mimeapps.list", kOursList}, {"mimeapps.list", kOtherList}},
            true},
        {"an empty default passes on", "XFCE",
            {{"xfce-mimeapps.list", "[Default Applications]\ntext/x-sfv= ; \n"}, {"mimeapps.list", kOursList}}, true},
        {"an added association is no default", "XFCE",
            {{"xfce-mimeapps.list", "[Added Associations]\ntext/x-sfv=other.desktop;\n"}, {"mimeapps.list", kOursList}},
            true},
        {"empty names are skipped", "::Xfce:",
            {{"xfce-mimeapps.list", kOursList}, {"-mimeapps.list", kOtherList}, {"mimeapps.list", kOtherList}}, true},
        {"no desktop", "", {{"-mimeapps.list", kOtherList}, {"mimeapps.list", kOursList}}, true},
        {"a name with a slash stays out of the folder", "sub/dir:XFCE",
            {{"sub/dir-mimeapps.list", kOursList}, {"xfce-mimeapps.list", kOtherList}}, false},
    };
    for (const auto& [label, desktop, lists, registered] : cases) {
        SCOPED_TRACE(label);
        fs::remove_all(paths.configHome);
        for (const auto& [name, text] : lists)
            writeText(listPath(name), text);
        paths.currentDesktop = desktop;
        EXPECT_EQ(shell().IsSFVExtensionRegistered(), registered);
    }
}

TEST_F(ShellIntegrationTest, AnUnreadableDesktopListStopsRegistering)
{
    paths.currentDesktop = "XFCE";
    // A folder named like the desktop's list cannot be read as a file.
    fs::create_directories(listPath("xfce-mimeapps.list"));
    writeMimeApps(kOursList);
    // Reading stops at the unreadable list even though mimeapps.list names us.
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());

    writeMimeApps(kOtherList);
    // Registering fails with an error naming text/x-sfv before anything is written: the list, the
    // store and the data home are all left untouched.
    expectFailedToSet([&] { shell().RegisterSFVExtension(true); }, "text/x-sfv");
    EXPECT_EQ(mimeApps(), kOtherList);
    EXPECT_EQ(remembered(), std::nullopt);
    EXPECT_FALSE(fs::exists(paths.dataHome));
}

TEST_F(ShellIntegrationTest, RegisteringTakesTheListTheDesktopGoesByAndUnregisteringGivesItBack)
{
    struct Case {
        std::string label;
        std::string desktop;
        Lists before;
        std::string list; // the one that takes the default
        std::string previous;
        std::string givenBack; // that list's text after unregistering
    };
    // The default goes into the first list that already holds a default for the type, or into
    // mimeapps.list when none does, and every other list stays as it was. With no lists at all,
    // mimeapps.list is created, and unregistering leaves only its section header.
    const Case cases[] = {
        {"the desktop's list has a default", "XFCE",
            {{"xfce-mimeapps.list", kOtherList}, {"mimeapps.list", kThirdList}}, "xfce-mimeapps.list", "other.desktop",
            kOtherList},
        {"the desktop's list has none", "XFCE", {{"xfce-mimeapps.list", kPlainList}, {"mimeapps.list", kOtherList}},
            "mimeapps.list", "other.desktop", kOtherList},
        {"the second desktop's list", "ubuntu:GNOME",
            {{"ubuntu-mimeapps.list", kPlainList}, {"gnome-mimeapps.list", kOtherList}, {"mimeapps.list", kThirdList}},
            "gnome-mimeapps.list", "other.desktop", kOtherList},
        {"no list at all", "XFCE", {}, "mimeapps.list", "", "[Default Applications]\n"},
    };
    // Snapshots every regular file below the config home, keyed by relative path, so any
    // unexpected new list also shows up.
    const auto listsNow = [&] {
        Lists lists;
        if (fs::exists(paths.configHome)) {
            for (const auto& item : fs::recursive_directory_iterator(paths.configHome)) {
                if (item.is_regular_file())
                    lists[item.path().lexically_relative(paths.configHome).string()] = readFile(item.path().string());
            }
        }
        return lists;
    };
    for (const auto& [label, desktop, before, list, previous, givenBack] : cases) {
        SCOPED_TRACE(label);
        fs::remove_all(paths.configHome);
        for (const auto& [name, text] : before)
            writeText(listPath(name), text);
        paths.currentDesktop = desktop;
        auto integration = shell();

        integration.RegisterSFVExtension(true);
        EXPECT_TRUE(integration.IsSFVExtensionRegistered());
        EXPECT_EQ(remembered(), previous);
        EXPECT_EQ(rememberedList(), list);
        auto registered = listsNow();
        EXPECT_EQ(registered[list], kOursList);
        registered.erase(list);
        auto others = before;
        others.erase(list);
        // Apart from the list that took the default, the config home holds exactly what it held
        // before.
        EXPECT_EQ(registered, others);

        integration.RegisterSFVExtension(false);
        auto expected = before;
        expected[list] = givenBack;
        EXPECT_EQ(listsNow(), expected);
        EXPECT_EQ(remembered(), std::nullopt);
        EXPECT_EQ(rememberedList(), std::nullopt);
    }
}

TEST_F(ShellIntegrationTest, UnregisteringGivesBackTheListThatTookTheDefaultUnderAnyDesktop)
{
    writeText(listPath("xfce-mimeapps.list"), kOtherList);
    writeMimeApps(kThirdList);
    paths.currentDesktop = "XFCE";
    shell().RegisterSFVExtension(true);

    // Under another desktop the XFCE list no longer decides, so we read as not registered.
    paths.currentDesktop = "GNOME";
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());
    // Unregistering goes by the remembered list name, not the current desktop, so the XFCE list
    // gets its default back.
    shell().RegisterSFVExtension(false);
    EXPECT_EQ(readFile(listPath("xfce-mimeapps.list")), kOtherList);
    EXPECT_EQ(mimeApps(), kThirdList);
}

TEST_F(ShellIntegrationTest, ARememberedListOutsideTheConfigHomeMeansMimeAppsList)
{
    // A parent reference, an absolute path, a subfolder, an empty desktop name, a different suffix
    // and an empty string are all refused as list names.
    const std::string names[] = {"../outside-mimeapps.list", dir.file("outside-mimeapps.list"),
        "sub/xfce-mimeapps.list", "-mimeapps.list", "mimeapps.list.bak", ""};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        writeMimeApps(kOursList);
        writeText(dir.file("outside-mimeapps.list"), kOursList);
        writeText(listPath("sub/xfce-mimeapps.list"), kOursList);
        store.keys[".sfv"]["previous"] = StoredValue::string("other.desktop");
        store.keys[".sfv"]["previous list"] = StoredValue::string(name);

        // Each refused name falls back to mimeapps.list, which gets other.desktop back, while the
        // files the names point at stay as they were.
        shell().RegisterSFVExtension(false);
        EXPECT_EQ(mimeApps(), kOtherList);
        EXPECT_EQ(readFile(dir.file("outside-mimeapps.list")), kOursList);
        EXPECT_EQ(readFile(listPath("sub/xfce-mimeapps.list")), kOursList);
        EXPECT_FALSE(fs::exists(listPath("mimeapps.list.bak")));
    }
}

// ---- the user copies go when nothing needs them ----

TEST_F(ShellIntegrationTest, UnregisteringRemovesTheUserCopiesAndTheFoldersMadeForThem)
{
    struct Case {
        std::string label;
        Strings folders; // there before
        Strings files; // someone else's, there before
    };
    // Covers a data home that is absent, empty, holding empty standard folders, or holding other
    // programs' files. In each case the folders made for the copies must go, and everything
    // already present must stay.
    const Case cases[] = {
        {"no data home", {}, {}},
        {"an empty data home", {paths.dataHome}, {}},
        {"empty folders of the desktop's", {paths.dataHome + "/applications", paths.dataHome + "/mime/packages"}, {}},
        {"folders holding other files", {},
            {paths.dataHome + "/applications/other.desktop", paths.dataHome + "/mime/packages/other.xml",
                paths.dataHome + "/mime/mime.cache"}},
    };
    for (const auto& [label, folders, files] : cases) {
        SCOPED_TRACE(label);
        for (const auto& folder : {paths.dataHome, paths.configHome})
            fs::remove_all(folder);
        fs::remove(dir.file("database-runs"));
        for (const auto& folder : folders)
            fs::create_directories(folder);
        for (const auto& file : files)
            install(file);
        writeMimeApps(kOtherList);
        // Unregistering must return the data home to exactly this snapshot.
        const auto before = contentsOf(paths.dataHome);
        auto integration = shell();

        integration.RegisterSFVExtension(true);
        EXPECT_TRUE(fs::is_regular_file(userEntry()));
        EXPECT_TRUE(fs::is_regular_file(userPackage()));

        integration.RegisterSFVExtension(false);
        EXPECT_EQ(contentsOf(paths.dataHome), before);
        EXPECT_EQ(mimeApps(), kOtherList);
        // Built with the package, then again without it.
        EXPECT_EQ(splitAtNul(readFile(dir.file("database-runs"))), Strings(2, paths.dataHome + "/mime"));
        // The records of what registering created, kept under kCreatedKey, are cleared along with
        // the files.
        EXPECT_TRUE(store.keys[kCreatedKey].empty()) << "records left behind";
    }
}

TEST_F(ShellIntegrationTest, UserCopiesStayWhileAListStillNamesTheEntry)
{
    struct Case {
        std::string label;
        std::function<void()> arrange; // after registering
        bool kept;
    };
    // The copies stay while any list names pellucid.desktop as a default or an added association
    // for any type, whether in the config home under any desktop's name or in the data home's
    // applications/mimeapps.list. Registering twice keeps them because the remembered default is
    // then ours. A removed association, a commented line or a longer name such as
    // xpellucid.desktop does not keep them.
    const Case cases[] = {
        {"registered twice, so the default stays", [this] { shell().RegisterSFVExtension(true); }, true},
        {"an added association",
            [this] { writeMimeApps(*mimeApps() + "[Added Associations]\ntext/plain=a.desktop;pellucid.desktop;\n"); },
            true},
        {"another type's default",
            [this] {
                writeText(listPath("xfce-mimeapps.list"), "[Default Applications]\ntext/plain=pellucid.desktop\n");
            },
            true},
        {"another desktop's list",
            [this] { writeText(listPath("kde-mimeapps.list"), "[Default Applications]\n" + kOurDefault + "\n"); },
            true},
        {"the deprecated list in the data home",
            [this] {
                writeText(paths.dataHome + "/applications/mimeapps.list",
                    "[Added Associations]\ntext/x-sfv=pellucid.desktop;\n");
            },
            true},
        {"a removed association",
            [this] {
                writeText(listPath("kde-mimeapps.list"), "[Removed Associations]\ntext/x-sfv=pellucid.desktop;\n");
            },
            false},
        {"a comment",
            [this] { writeText(listPath("kde-mimeapps.list"), "[Default Applications]\n#" + kOurDefault + "\n"); },
            false},
        {"a longer name",
            [this] { writeText(listPath("kde-mimeapps.list"), "[Added Associations]\na/b=xpellucid.desktop;\n"); },
            false},
    };
    for (const auto& [label, arrange, kept] : cases) {
        SCOPED_TRACE(label);
        for (const auto& folder : {paths.dataHome, paths.configHome})
            fs::remove_all(folder);
        store.keys.clear();
        writeMimeApps(kOtherList);
        shell().RegisterSFVExtension(true);
        arrange();

        shell().RegisterSFVExtension(false);
        EXPECT_EQ(fs::exists(userEntry()), kept);
        EXPECT_EQ(fs::exists(userPackage()), kept);
    }
}

TEST_F(ShellIntegrationTest, CopiesWrittenBySomeoneElseStay)
{
    // Copies that exist before registering are neither replaced nor removed, and they cause no
    // database run.
    install(userEntry());
    install(userPackage());
    writeMimeApps(kOtherList);
    auto integration = shell();
    integration.RegisterSFVExtension(true);
    integration.RegisterSFVExtension(false);
    integration.SetSendToEntry(false);
    EXPECT_EQ(readFile(userEntry()), "installed\n");
    EXPECT_EQ(readFile(userPackage()), "installed\n");
    // Nothing was created, so there was nothing to rebuild and the database tool never ran.
    EXPECT_FALSE(fs::exists(dir.file("database-runs")));
}

TEST_F(ShellIntegrationTest, SwitchingSendToOffRemovesUserCopiesTheAssociationNoLongerNeeds)
{
    writeMimeApps(kOtherList);
    auto integration = shell();
    integration.RegisterSFVExtension(true);
    integration.SetSendToEntry(true);
    integration.SetSendToEntry(false);
    // The copies must stay because mimeapps.list still names the entry as the default.
    EXPECT_TRUE(fs::exists(userEntry())) << "removed while the association names it";

    writeMimeApps(kOtherList); // another program took SFV files over
    // Now no list names the entry, so switching Send To off again removes both copies and the data
    // home that was made for them.
    integration.SetSendToEntry(false);
    EXPECT_FALSE(fs::exists(userEntry()));
    EXPECT_FALSE(fs::exists(userPackage()));
    EXPECT_FALSE(fs::exists(paths.dataHome));
}

// ---- what the desktop needs to find ----

TEST_F(ShellIntegrationTest, UserCopiesAreWrittenOnlyWhenTheDesktopCannotFindOurs)
{
    const std::string entry = "applications/pellucid.desktop";
    const std::string package = "mime/packages/pellucid.xml";
    struct Case {
        std::string label;
        Strings installed;
        bool entryWritten, packageWritten;
    };
    // The entry and the package are searched for in the data home and in each system folder, with
    // a trailing slash allowed, and only what is found nowhere is written. The database tool runs
    // once, on dataHome/mime, and only when the package was written.
    const Case cases[] = {
        {"nowhere", {}, true, true},
        {"both in a system folder given with a slash", {dir.file("system2/") + entry, dir.file("system2/") + package},
            false, false},
        {"entry in the first system folder", {dir.file("system1/") + entry}, false, true},
        {"both in the data home", {paths.dataHome + "/" + entry, paths.dataHome + "/" + package}, false, false},
    };
    const auto userEntry = paths.dataHome + "/" + entry;
    const auto userPackage = paths.dataHome + "/" + package;
    for (const auto& [label, installed, entryWritten, packageWritten] : cases) {
        SCOPED_TRACE(label);
        for (const auto& folder : {paths.dataHome, dir.file("system1"), dir.file("system2")})
            fs::remove_all(folder);
        fs::remove(dir.file("database-runs"));
        for (const auto& path : installed)
            install(path);
        const auto entryBefore = readFile(userEntry);
        const auto packageBefore = readFile(userPackage);

        shell().RegisterSFVExtension(true);
        if (entryWritten)
            EXPECT_EQ(execOf(readFile(userEntry), "[Desktop Entry]"), "\"" + programPath + "\" %F");
        else
            EXPECT_EQ(readFile(userEntry), entryBefore);
        EXPECT_EQ(readFile(userPackage), packageWritten ? std::string(shippedMimePackage()) : packageBefore);
        EXPECT_EQ(splitAtNul(readFile(dir.file("database-runs"))),
            packageWritten ? Strings{paths.dataHome + "/mime"} : Strings{});
    }
}

TEST_F(ShellIntegrationTest, UserEntryIsTheShippedOneRunningThisProgram)
{
    const auto userEntry = paths.dataHome + "/applications/pellucid.desktop";
    for (const auto& program : kProgramPaths) {
        SCOPED_TRACE(program);
        programPath = program;
        fs::remove_all(paths.dataHome);
        shell().RegisterSFVExtension(true);
        const auto written = readFile(userEntry);

        // The written entry must match the shipped one line for line, except for the Exec line.
        auto expected = linesOf(std::string(shippedDesktopEntry()));
        auto actual = linesOf(written);
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_EQ(without(actual, "Exec=" + execOf(written, "[Desktop Entry]")), without(expected, "Exec=pellucid %F"));
        // For each of kProgramPaths, expanding the Exec line with kMarkedPaths must give the
        // program path followed by each marked path as a separate argument.
        EXPECT_EQ(expandExec(execOf(written, "[Desktop Entry]"), kMarkedPaths), [&] {
            Strings argv{program};
            argv.insert(argv.end(), kMarkedPaths.begin(), kMarkedPaths.end());
            return argv;
        }());
        expectValidDesktopEntry(userEntry);
    }
}

TEST_F(ShellIntegrationTest, MissingDatabaseToolDoesNotStopRegistering)
{
    // Registering goes on without the tool: the package is still written and the default is still
    // set.
    fs::remove(dir.file("tools/update-mime-database"));
    EXPECT_NO_THROW(shell().RegisterSFVExtension(true));
    EXPECT_TRUE(fs::exists(paths.dataHome + "/mime/packages/pellucid.xml"));
    EXPECT_TRUE(shell().IsSFVExtensionRegistered());
}

// ---- failures ----

TEST_F(ShellIntegrationTest, WriteFailuresNameWhatCouldNotBeSet)
{
    struct Case {
        std::string label;
        std::function<void()> arrange;
        std::string name;
    };
    // Each case breaks one step. A broken config home or mimeapps.list is reported as text/x-sfv,
    // a broken data home as the entry, a broken packages folder as the package, and a refusing or
    // failing store as the remembered value "previous". Unlike Settings writes, a refused store
    // write is an error here.
    const Case cases[] = {
        {"config home is a file",
            [this] {
                dir.write("file", "");
                paths.configHome = dir.file("file");
            },
            "text/x-sfv"},
        {"config home below a file",
            [this] {
                dir.write("file", "");
                paths.configHome = dir.file("file/config");
            },
            "text/x-sfv"},
        {"mimeapps.list is a folder",
            [this] {
                fs::remove(mimeAppsPath());
                fs::create_directories(mimeAppsPath());
            },
            "text/x-sfv"},
        {"data home is a file",
            [this] {
                dir.write("file", "");
                paths.dataHome = dir.file("file");
            },
            "pellucid.desktop"},
        {"MIME packages folder is a file",
            [this] {
                install(paths.dataHome + "/applications/pellucid.desktop");
                install(paths.dataHome + "/mime/packages");
            },
            "pellucid.xml"},
        {"store refuses the key", [this] { store.writes = MemorySettingsStore::Writes::Refused; }, "previous"},
        {"store fails", [this] { store.writes = MemorySettingsStore::Writes::Failing; }, "previous"},
    };
    const auto untouched = std::string("[Default Applications]\ntext/x-sfv=other.desktop\n");
    for (const auto& [label, arrange, name] : cases) {
        SCOPED_TRACE(label);
        // arrange may point configHome or dataHome at a file; this copy restores them at the end
        // of the case.
        const auto saved = paths;
        writeMimeApps(untouched);
        arrange();

        expectFailedToSet([&] { shell().RegisterSFVExtension(true); }, name);
        // Whenever mimeapps.list is still readable, its default must be unchanged, so each step
        // that fails here comes before the default is rewritten.
        if (paths.configHome == saved.configHome && fs::is_regular_file(mimeAppsPath())) {
            EXPECT_EQ(mimeApps(), untouched) << "the default moved although registering failed";
        }

        paths = saved;
        // Restores normal store writes so the next case can store again.
        store.writes = MemorySettingsStore::Writes::Stored;
        for (const auto& folder : {paths.configHome, paths.dataHome, dir.file("file")})
            fs::remove_all(folder);
    }
}

TEST_F(ShellIntegrationTest, FailedUnregisterKeepsTheRememberedDefault)
{
    store.keys[".sfv"]["previous"] = StoredValue::string("other.desktop");
    dir.write("file", "");
    paths.configHome = dir.file("file");
    // The list write fails, so the remembered default stays in the store.
    expectFailedToSet([&] { shell().RegisterSFVExtension(false); }, "text/x-sfv");
    EXPECT_EQ(remembered(), "other.desktop");
}

// ---- where the desktop keeps its files ----

TEST(ShellIntegrationPathsTest, FollowTheXdgVariablesIgnoringRelativeOnes)
{
    struct Case {
        std::string label;
        const char *configHome, *dataHome, *dataDirs, *desktop;
        DesktopPaths expected;
    };
    // Unset and empty variables both take the HOME-based defaults, and relative config and data
    // homes are ignored. Relative and empty entries of XDG_DATA_DIRS are dropped, and when none
    // remain "/usr/local/share/:/usr/share/" is used. The desktop name passes through unchanged.
    const Case cases[] = {
        {"unset", nullptr, nullptr, nullptr, nullptr,
            {"/home/u/.config", "/home/u/.local/share", "/usr/local/share/:/usr/share/", ""}},
        {"set", "/c", "/d", "/x:/y/", "XFCE", {"/c", "/d", "/x:/y/", "XFCE"}},
        {"empty", "", "", "", "", {"/home/u/.config", "/home/u/.local/share", "/usr/local/share/:/usr/share/", ""}},
        {"relative", "c", "./d", "rel:/x::y:/z", "KDE", {"/home/u/.config", "/home/u/.local/share", "/x:/z", "KDE"}},
        {"only relative folders", nullptr, nullptr, "rel:other", nullptr,
            {"/home/u/.config", "/home/u/.local/share", "/usr/local/share/:/usr/share/", ""}},
    };
    const ScopedEnvironment home("HOME", "/home/u");
    for (const auto& [label, configHome, dataHome, dataDirs, desktop, expected] : cases) {
        SCOPED_TRACE(label);
        const ScopedEnvironment config("XDG_CONFIG_HOME", configHome);
        const ScopedEnvironment data("XDG_DATA_HOME", dataHome);
        const ScopedEnvironment dirs("XDG_DATA_DIRS", dataDirs);
        const ScopedEnvironment current("XDG_CURRENT_DESKTOP", desktop);
        const auto paths = DesktopPaths::fromEnvironment();
        EXPECT_EQ(paths.configHome, expected.configHome);
        EXPECT_EQ(paths.dataHome, expected.dataHome);
        EXPECT_EQ(paths.dataDirs, expected.dataDirs);
        EXPECT_EQ(paths.currentDesktop, expected.currentDesktop);
    }
}

TEST(ShellIntegrationPathsTest, WithoutHomeTheUserDatabaseSaysWhereHomeIs)
{
    const ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // With HOME unset or empty, the config home comes from the current user's passwd entry.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        const ScopedEnvironment unset("HOME", home);
        EXPECT_EQ(DesktopPaths::fromEnvironment().configHome, std::string(user->pw_dir) + "/.config");
    }
}

} // namespace
} // namespace pellucid
