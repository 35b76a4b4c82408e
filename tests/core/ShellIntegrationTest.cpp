#include "Error.h"
#include "settings/DesktopFiles.h"
#include "settings/ShellIntegration.h"
#include "support/MemorySettingsStore.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pellucid {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::ScopedEnvironment;

const std::string kOurDefault = "text/x-sfv=pellucid.desktop";

Strings linesOf(const std::string& text)
{
    Strings lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

Strings without(Strings lines, const std::string& line)
{
    std::erase(lines, line);
    return lines;
}

Strings splitAtNul(const std::string& bytes)
{
    Strings parts;
    std::size_t start = 0;
    for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program and waits; the extra variables join this process's environment.
int run(const Strings& arguments, const Strings& extraEnvironment = {})
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        envp.push_back(*variable);
    for (const auto& variable : extraEnvironment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without a single error, warning or hint from the validator (Debian: desktop-file-utils).
void expectValidDesktopEntry(const std::string& path)
{
    const std::string validator = "/usr/bin/desktop-file-validate";
    ASSERT_TRUE(fs::exists(validator)) << "install desktop-file-utils: scripts/install-deps.sh does";
    EXPECT_EQ(run({"/bin/sh", "-c", "test -z \"$(\"$0\" \"$1\" 2>&1)\"", validator, path}), 0) << readFile(path);
}

// A script that appends its arguments, each ending in a NUL, to a file.
void writeRecorder(const std::string& path, const std::string& output)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << output << "'\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// The value of the first "Exec=" line after the given group header.
std::string execOf(const std::string& entry, const std::string& group)
{
    const auto lines = linesOf(entry);
    auto line = std::find(lines.begin(), lines.end(), group);
    line = std::find_if(line, lines.end(), [](const std::string& text) { return text.starts_with("Exec="); });
    return line == lines.end() ? std::string() : line->substr(5);
}

// The argv a desktop builds from an Exec value, per the Desktop Entry Specification:
// string escapes first, then quoting, then field codes with %F as the marked files.
// Strict, so a character left unescaped fails the test even where a lenient desktop
// would guess right.
Strings expandExec(const std::string& value, const Strings& files)
{
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        const char next = ++i < value.size() ? value[i] : '\0';
        const auto known = std::string_view("sntr\\").find(next);
        EXPECT_NE(known, std::string_view::npos) << "bad string escape in " << value;
        unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    Strings argv;
    for (std::size_t i = 0; i < unescaped.size();) {
        if (unescaped[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (unescaped[i] == '"') {
            for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
                const char c = unescaped[i];
                EXPECT_TRUE(c != '`' && c != '$') << "unescaped " << c << " in " << value;
                if (c == '\\') {
                    const char next = i + 1 < unescaped.size() ? unescaped[++i] : '\0';
                    EXPECT_NE(std::string_view("\"`$\\").find(next), std::string_view::npos)
                        << "bad quoting escape in " << value;
                    argument += next;
                } else {
                    argument += c;
                }
            }
            EXPECT_LT(i, unescaped.size()) << "unterminated quote in " << value;
            ++i;
        } else {
            for (; i < unescaped.size() && unescaped[i] != ' '; ++i) {
                EXPECT_EQ(std::string_view("\t\n\"'\\><~|&;$*?#()`").find(unescaped[i]), std::string_view::npos)
                    << "reserved character outside quotes in " << value;
                argument += unescaped[i];
            }
            if (argument == "%F") {
                argv.insert(argv.end(), files.begin(), files.end());
                continue;
            }
        }
        std::string expanded;
        for (std::size_t j = 0; j < argument.size(); ++j) {
            if (argument[j] == '%') {
                EXPECT_TRUE(j + 1 < argument.size() && argument[j + 1] == '%') << "stray field code in " << value;
                ++j;
            }
            expanded += argument[j];
        }
        argv.push_back(expanded);
    }
    return argv;
}

// Paths a file manager may hand over: blanks, quotes, wildcards and shell syntax.
const Strings kMarkedPaths = {
    "/data/plain.sfv",
    "/data/two  blanks/and a\ttab.bin",
    "/data/it's \"quoted\".sfv",
    "/data/star*.sfv",
    "/data/$HOME and ${PATH} and `id` and $(id)",
    "/data/back\\slash; & | < > #",
    "/data/100%/%F",
    "-dash first",
};

const Strings kProgramPaths = {
    "/usr/bin/pellucid",
    "/opt/my tools/it's \"PELLUCID\"/pellucid",
    "/opt/$HOME/`x`/back\\slash/100%/pellucid",
};

class ShellIntegrationTest : public ::testing::Test {
protected:
    test::TempDir dir;
    MemorySettingsStore store;
    DesktopPaths paths{dir.file("config"), dir.file("data"), dir.file("system1") + ":" + dir.file("system2/"), "GNOME"};
    std::string programPath = dir.file("bin/pellucid");
    // The database tool is a recorder here, so no test depends on the machine's.
    ScopedEnvironment searchPath{"PATH", dir.file("tools").c_str()};

    void SetUp() override { writeRecorder(dir.file("tools/update-mime-database"), dir.file("database-runs")); }

    ShellIntegration shell() { return ShellIntegration(store, paths, programPath); }

    std::string mimeAppsPath() const { return paths.configHome + "/mimeapps.list"; }
    void writeMimeApps(const std::string& text) const
    {
        fs::create_directories(paths.configHome);
        std::ofstream(mimeAppsPath(), std::ios::binary) << text;
    }
    std::optional<std::string> mimeApps() const
    {
        if (!fs::exists(mimeAppsPath()))
            return std::nullopt;
        return readFile(mimeAppsPath());
    }
    std::optional<std::string> remembered() const
    {
        const auto value = store.read(".sfv", "previous");
        return value ? std::optional(value->text) : std::nullopt;
    }
    void install(const std::string& path) const
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "installed\n";
    }
};

void expectFailedToSet(const std::function<void()>& action, const std::string& name)
{
    try {
        action();
        ADD_FAILURE() << "no error for '" << name << "'";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to set data for '" + name + "'");
    }
}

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
        fs::remove_all(paths.configHome);
        if (before)
            writeMimeApps(*before);
        auto integration = shell();

        integration.RegisterSFVExtension(true);
        EXPECT_EQ(remembered(), previous);
        EXPECT_EQ(mimeApps(), registered);
        EXPECT_TRUE(integration.IsSFVExtensionRegistered());

        integration.RegisterSFVExtension(false);
        EXPECT_EQ(remembered(), std::nullopt);
        EXPECT_EQ(mimeApps(), unregistered);
        EXPECT_EQ(integration.IsSFVExtensionRegistered(), previous.starts_with("pellucid.desktop"));
    }
}

TEST_F(ShellIntegrationTest, RegisteringTwiceRemembersItselfSoUnregisterKeepsIt)
{
    writeMimeApps("[Default Applications]\ntext/x-sfv=other.desktop\n");
    auto integration = shell();
    integration.RegisterSFVExtension(true);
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
        EXPECT_EQ(remembered(), std::nullopt);
    }
}

TEST_F(ShellIntegrationTest, UnregisterWithNothingToUndoCreatesNothing)
{
    shell().RegisterSFVExtension(false);
    EXPECT_FALSE(fs::exists(paths.configHome));
}

TEST_F(ShellIntegrationTest, EveryOtherByteOfMimeAppsListSurvivesARoundTrip)
{
    struct Case {
        std::string label;
        std::string text;
        std::string replacedLine; // empty: our line is added
    };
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
        const auto ourLine = replacedLine.empty() ? kOurDefault : kOurDefault + "\r";
        EXPECT_EQ(after.size(), before.size() + (replacedLine.empty() ? 1 : 0));
        EXPECT_EQ(without(after, ourLine), without(before, replacedLine));
        EXPECT_TRUE(integration.IsSFVExtensionRegistered());

        integration.RegisterSFVExtension(false);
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
    EXPECT_TRUE(fs::is_symlink(mimeAppsPath()));
    EXPECT_EQ(readFile(kept), "installed\n\n[Default Applications]\n" + kOurDefault + "\n");
}

TEST_F(ShellIntegrationTest, RegisteredOnlyWhenOurEntryIsExactlyTheFirstDefault)
{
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
    EXPECT_FALSE(shell().IsSFVExtensionRegistered()); // no file
    fs::create_directories(mimeAppsPath());
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());
    paths.configHome = dir.file("file");
    dir.write("file", "");
    EXPECT_FALSE(shell().IsSFVExtensionRegistered());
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

        auto expected = linesOf(std::string(shippedDesktopEntry()));
        auto actual = linesOf(written);
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_EQ(without(actual, "Exec=" + execOf(written, "[Desktop Entry]")), without(expected, "Exec=pellucid %F"));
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
        const auto saved = paths;
        writeMimeApps(untouched);
        arrange();

        expectFailedToSet([&] { shell().RegisterSFVExtension(true); }, name);
        if (paths.configHome == saved.configHome && fs::is_regular_file(mimeAppsPath())) {
            EXPECT_EQ(mimeApps(), untouched) << "the default moved although registering failed";
        }

        paths = saved;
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
    expectFailedToSet([&] { shell().RegisterSFVExtension(false); }, "text/x-sfv");
    EXPECT_EQ(remembered(), "other.desktop");
}

// ---- Send To ----

TEST_F(ShellIntegrationTest, SendToFolderFollowsTheCurrentDesktop)
{
    const std::string thunar = "/Thunar/sendto/pellucid.desktop";
    const std::string dolphin = "/kio/servicemenus/pellucid-sendto.desktop";
    const std::string files = "/nautilus/scripts/PELLUCID";
    const std::pair<std::string, std::string> cases[] = {
        {"XFCE", thunar},
        {"xfce", thunar},
        {"KDE", dolphin},
        {"GNOME", files},
        {"ubuntu:GNOME", files},
        {"Unity:Unity7:ubuntu", files},
        {"Budgie:GNOME", files},
        {"Pantheon", files},
        {"X-Cinnamon", files},
        {"LXQt", files},
        {"", files},
        {"Unknown:KDE", dolphin},
        {"KDE:XFCE", dolphin},
        {"GNOME:KDE", files},
        {"::Xfce:", thunar},
    };
    for (const auto& [desktop, entry] : cases) {
        paths.currentDesktop = desktop;
        const auto integration = shell();
        EXPECT_EQ(integration.SendToLinkPath(), paths.dataHome + entry) << desktop;
        EXPECT_EQ(integration.GetSendToFolder(), fs::path(paths.dataHome + entry).parent_path().string()) << desktop;
    }
    paths.currentDesktop = "GNOME";
    paths.dataHome = "/home/u/.local/share/";
    EXPECT_EQ(shell().GetSendToFolder(), "/home/u/.local/share/nautilus/scripts");
}

TEST_F(ShellIntegrationTest, NothingIsTouchedUntilAsked)
{
    paths.configHome = dir.file("untouched/config");
    paths.dataHome = dir.file("untouched/data");
    auto integration = shell();
    EXPECT_FALSE(integration.IsSFVExtensionRegistered());
    EXPECT_FALSE(integration.SendToEntryExists());
    EXPECT_NO_THROW(integration.SetSendToEntry(false));
    EXPECT_FALSE(fs::exists(dir.file("untouched")));
}

TEST_F(ShellIntegrationTest, SendToSwitchLeavesOneEntryAndRemovesIt)
{
    const std::pair<std::string, fs::perms> cases[] = {
        {"XFCE", fs::perms(0644)},
        {"KDE", fs::perms(0755)},
        {"GNOME", fs::perms(0755)},
    };
    for (const auto& [desktop, mode] : cases) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        const auto folder = integration.GetSendToFolder();

        integration.SetSendToEntry(true);
        const auto first = readFile(integration.SendToLinkPath());
        integration.SetSendToEntry(true);
        EXPECT_TRUE(integration.SendToEntryExists());
        EXPECT_EQ(readFile(integration.SendToLinkPath()), first);
        EXPECT_EQ(fs::status(integration.SendToLinkPath()).permissions(), mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

        integration.SetSendToEntry(false);
        EXPECT_FALSE(integration.SendToEntryExists());
        EXPECT_NO_THROW(integration.SetSendToEntry(false));
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST_F(ShellIntegrationTest, SendToReplacesAStaleEntryAndIgnoresAFolderInItsPlace)
{
    auto integration = shell();
    install(integration.SendToLinkPath());
    integration.SetSendToEntry(true);
    EXPECT_NE(readFile(integration.SendToLinkPath()), "installed\n");

    fs::remove(integration.SendToLinkPath());
    fs::create_directories(integration.SendToLinkPath() + "/inside");
    EXPECT_FALSE(integration.SendToEntryExists());
    integration.SetSendToEntry(false);
    EXPECT_TRUE(fs::is_directory(integration.SendToLinkPath() + "/inside"));
    expectFailedToSet([&] { integration.SetSendToEntry(true); }, "PELLUCID");
}

TEST_F(ShellIntegrationTest, SendToWriteFailureNamesTheEntry)
{
    dir.write("file", "");
    paths.dataHome = dir.file("file");
    const std::pair<std::string, std::string> cases[] = {
        {"XFCE", "pellucid.desktop"},
        {"KDE", "pellucid-sendto.desktop"},
        {"GNOME", "PELLUCID"},
    };
    for (const auto& [desktop, name] : cases) {
        paths.currentDesktop = desktop;
        expectFailedToSet([&] { shell().SetSendToEntry(true); }, name);
    }
}

TEST_F(ShellIntegrationTest, FilesScriptHandsEveryMarkedPathToTheProgram)
{
    // Files a glob of the marked names would expand to.
    install(dir.file("marked/star-expanded.sfv"));
    Strings marked = kMarkedPaths;
    marked.push_back(dir.file("marked/star*.sfv"));
    marked.push_back(dir.file("marked/*"));
    std::string selection;
    for (const auto& path : marked)
        selection += path + "\n";

    const Strings programs = {
        dir.file("bin/pellucid"),
        dir.file("my tools/it's \"PELLUCID\" $HOME/pellucid"),
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program);
        programPath = program;
        fs::remove(dir.file("arguments"));
        writeRecorder(program, dir.file("arguments"));
        auto integration = shell();
        integration.SetSendToEntry(true);

        EXPECT_EQ(
            run({"/bin/sh", integration.SendToLinkPath()}, {"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS=" + selection}), 0);
        EXPECT_EQ(splitAtNul(readFile(dir.file("arguments"))), marked);
    }
}

TEST_F(ShellIntegrationTest, ThunarAndDolphinEntriesRunTheProgramWithEveryMarkedPath)
{
    const std::pair<std::string, std::string> desktops[] = {
        {"XFCE", "[Desktop Entry]"},
        {"KDE", "[Desktop Action sendToPellucid]"},
    };
    for (const auto& [desktop, group] : desktops) {
        for (const auto& program : kProgramPaths) {
            SCOPED_TRACE(desktop + " " + program);
            paths.currentDesktop = desktop;
            programPath = program;
            auto integration = shell();
            integration.SetSendToEntry(true);
            const auto entry = readFile(integration.SendToLinkPath());

            Strings expected{program};
            expected.insert(expected.end(), kMarkedPaths.begin(), kMarkedPaths.end());
            EXPECT_EQ(expandExec(execOf(entry, group), kMarkedPaths), expected);
            if (desktop == "XFCE")
                expectValidDesktopEntry(integration.SendToLinkPath());
        }
    }
}

TEST_F(ShellIntegrationTest, DolphinMenuOffersItselfForEveryFileAndFolder)
{
    paths.currentDesktop = "KDE";
    auto integration = shell();
    integration.SetSendToEntry(true);
    const auto lines = linesOf(readFile(integration.SendToLinkPath()));
    for (const auto& line : {"Type=Service", "MimeType=all/all;", "Actions=sendToPellucid;",
             "[Desktop Action sendToPellucid]", "Name=PELLUCID", "Icon=pellucid"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// ---- where the desktop keeps its files ----

TEST(ShellIntegrationPathsTest, FollowTheXdgVariablesIgnoringRelativeOnes)
{
    struct Case {
        std::string label;
        const char *configHome, *dataHome, *dataDirs, *desktop;
        DesktopPaths expected;
    };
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
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        const ScopedEnvironment unset("HOME", home);
        EXPECT_EQ(DesktopPaths::fromEnvironment().configHome, std::string(user->pw_dir) + "/.config");
    }
}

} // namespace
} // namespace pellucid
