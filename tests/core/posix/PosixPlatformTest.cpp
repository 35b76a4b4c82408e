// What the Linux backend alone does: names hidden by a leading ".", the reasons
// strerror gives, the C library's locales, and the version record in ELF files.
#include "platform/ExecutableVersion.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/PathText.h"
#include "support/Listing.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <elf.h>

namespace pellucid {
namespace {

using test::TempDir;
using test::Names;

using test::entryNamed;
using test::namesOf;

// ---- path text ----

TEST(PlatformPathText, ColonAndBackslashAreOrdinaryCharactersOnDisk)
{
    EXPECT_EQ(folderPart("c:name.sfv"), "");
    EXPECT_EQ(fileNamePart("c:name.sfv"), "c:name.sfv");
    EXPECT_EQ(folderPart("dir\\file.txt"), "");
    EXPECT_EQ(extensionOf("dir\\file.txt"), ".txt");
    EXPECT_TRUE(staysInsideFolder("c:name"));
    EXPECT_EQ(relativePath("/c:/album/", "/d:/other/a.txt"), "../../d:/other/a.txt");
}

// ---- listings ----

TEST(PlatformListing, SkipHiddenKeepsDotEntries)
{
    TempDir dir;
    dir.write(".config", "");
    dir.write("visible.txt", "");

    const auto all = searchDirectory(dir.path() + "/*", SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", ".config", "visible.txt"}));
    EXPECT_TRUE(entryNamed(all, ".config").isHidden);
    EXPECT_FALSE(entryNamed(all, ".").isHidden);
    EXPECT_FALSE(entryNamed(all, "..").isHidden);

    EXPECT_EQ(
        namesOf(searchDirectory(dir.path() + "/*", SearchMode::SkipHidden).entries), (Names{".", "..", "visible.txt"}));
}

TEST(PlatformListing, UnreadableFolderListsNothingAndSaysWhy)
{
    TempDir dir;
    dir.write("file", "");
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing"), "No such file or directory"},
        {dir.file("file"), "Not a directory"},
        {dir.path() + "/" + std::string(5000, 'n'), "File name too long"},
    };
    for (const auto& [folder, reason] : cases) {
        const DirectoryListing listing = searchDirectory(folder + "/*.*", SearchMode::AllEntries);
        EXPECT_TRUE(listing.entries.empty()) << folder;
        EXPECT_EQ(listing.failureReason, reason) << folder;
    }
    EXPECT_EQ(searchDirectory(dir.path() + "/*.*", SearchMode::AllEntries).failureReason, "");
}

// ---- locale ----

class LocaleGuard {
public:
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) { }
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST(PlatformLocale, CLocaleStillGroupsDigits)
{
    LocaleGuard guard;
    ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
    const auto formats = LocaleFormats::fromSystem();
    EXPECT_EQ(formats.thousandsSeparator, ",");
    EXPECT_EQ(formats.shortDateFormat, "%m/%d/%y");
    EXPECT_EQ(formats.longTimeFormat, "%H:%M:%S");
    EXPECT_EQ(formats.dateSeparator, '/');
    EXPECT_EQ(formats.timeSeparator, ':');
}

// These need the locales generated on the machine; absent ones are skipped.
TEST(PlatformLocale, ReadsConventionsOfInstalledLocales)
{
    struct Case {
        const char* locale;
        std::string_view thousands, date, time;
        char dateSeparator, timeSeparator;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", ".", "%d.%m.%Y", "%H:%M:%S", '.', ':'}, // "%T" spelled out
        {"en_US.UTF-8", ",", "%m/%d/%Y", "%I:%M:%S %p", '/', ':'}, // "%r" spelled out
        {"fi_FI.UTF-8", "\u202F", "%d.%m.%Y", "%H.%M.%S", '.', '.'},
        {"ja_JP.UTF-8", ",", "%Y年%m月%d日", "%H時%M分%S秒", '/', ':'}, // no separators: defaults
    };
    LocaleGuard guard;
    int tested = 0;
    for (const auto& c : cases) {
        if (!std::setlocale(LC_ALL, c.locale))
            continue;
        ++tested;
        SCOPED_TRACE(c.locale);
        const auto formats = LocaleFormats::fromSystem();
        EXPECT_EQ(formats.thousandsSeparator, c.thousands);
        EXPECT_EQ(formats.shortDateFormat, c.date);
        EXPECT_EQ(formats.longTimeFormat, c.time);
        EXPECT_EQ(formats.dateSeparator, c.dateSeparator);
        EXPECT_EQ(formats.timeSeparator, c.timeSeparator);
    }
    if (tested == 0)
        GTEST_SKIP() << "none of the locales is installed";
}

// ---- version record ----

// A minimal ELF file with a name table and a version record, in this machine's byte order.
template <typename Ehdr, typename Shdr>
std::string elfWithRecord(
    std::array<std::uint32_t, 4> version, const std::function<void(Ehdr&, Shdr (&)[3])>& corrupt = {})
{
    const std::string names("\0.shstrtab\0.pellucid_version\0", 29);
    const std::size_t namesOffset = sizeof(Ehdr);
    const std::size_t recordOffset = namesOffset + 32;
    const std::size_t tableOffset = recordOffset + sizeof version;

    Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = sizeof(Ehdr) == sizeof(Elf64_Ehdr) ? ELFCLASS64 : ELFCLASS32;
    header.e_ident[EI_DATA] = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Ehdr);
    header.e_shoff = tableOffset;
    header.e_shentsize = sizeof(Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 1;

    Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_STRTAB;
    sections[1].sh_offset = namesOffset;
    sections[1].sh_size = names.size();
    sections[2].sh_name = 11;
    sections[2].sh_type = SHT_PROGBITS;
    sections[2].sh_offset = recordOffset;
    sections[2].sh_size = sizeof version;
    if (corrupt)
        corrupt(header, sections);

    std::string bytes(tableOffset + sizeof sections, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + namesOffset, names.data(), names.size());
    std::memcpy(bytes.data() + recordOffset, version.data(), sizeof version);
    std::memcpy(bytes.data() + tableOffset, sections, sizeof sections);
    return bytes;
}

TEST(PlatformVersion, ReadsBothElfClasses)
{
    TempDir dir;
    dir.write("64", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({2, 5, 0, 77}));
    dir.write("32", elfWithRecord<Elf32_Ehdr, Elf32_Shdr>({3, 0, 12, 4000}));
    EXPECT_EQ(readExecutableVersion(dir.file("64")), (std::array{2, 5, 0, 77}));
    EXPECT_EQ(readExecutableVersion(dir.file("32")), (std::array{3, 0, 12, 4000}));
}

TEST(PlatformVersion, ElfMagicAloneOrAnotherProgramGivesNothing)
{
    TempDir dir;
    dir.write("magicOnly", ELFMAG);
    EXPECT_FALSE(readExecutableVersion(dir.file("magicOnly")));
    if (std::filesystem::exists("/bin/true")) {
        EXPECT_FALSE(readExecutableVersion("/bin/true"));
    }
}

TEST(PlatformVersion, TruncatedExecutableGivesNothing)
{
    const auto self = readWholeFileShared(runningExecutablePath());
    ASSERT_TRUE(self);
    TempDir dir;
    for (std::size_t size : {std::size_t(16), std::size_t(63), std::size_t(64), self->size() / 2, self->size() - 1}) {
        dir.write("cut", std::string_view(*self).substr(0, size));
        EXPECT_FALSE(readExecutableVersion(dir.file("cut"))) << size << " bytes";
    }
}

TEST(PlatformVersion, HostileHeadersGiveNothing)
{
    using Corruption = std::function<void(Elf64_Ehdr&, Elf64_Shdr(&)[3])>;
    constexpr std::uint64_t kHuge = ~std::uint64_t(0) - 4;
    const std::pair<const char*, Corruption> cases[] = {
        {"section table offset wraps", [](auto& h, auto&) { h.e_shoff = kHuge; }},
        {"entries smaller than a section header", [](auto& h, auto&) { h.e_shentsize = 8; }},
        {"huge entry size", [](auto& h, auto&) { h.e_shentsize = 0xFFFF; }},
        {"name table index out of range", [](auto& h, auto&) { h.e_shstrndx = 9; }},
        {"name table offset wraps", [](auto&, auto& s) { s[1].sh_offset = kHuge; }},
        {"name past the name table", [](auto&, auto& s) { s[2].sh_name = 4000; }},
        {"name cut by the name table's end", [](auto&, auto& s) { s[1].sh_size = 20; }},
        {"record offset wraps", [](auto&, auto& s) { s[2].sh_offset = kHuge; }},
        {"record past the end", [](auto&, auto& s) { s[2].sh_offset = 4000; }},
        {"record shorter than four numbers", [](auto&, auto& s) { s[2].sh_size = 8; }},
        {"record without file bytes", [](auto&, auto& s) { s[2].sh_type = SHT_NOBITS; }},
        {"extended count of zero", [](auto& h, auto&) { h.e_shnum = 0; }},
    };
    TempDir dir;
    dir.write("sound", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 4}));
    ASSERT_TRUE(readExecutableVersion(dir.file("sound")));
    for (const auto& [what, corrupt] : cases) {
        dir.write("hostile", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 4}, corrupt));
        EXPECT_FALSE(readExecutableVersion(dir.file("hostile"))) << what;
    }
    dir.write("negative", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 0x80000000u}));
    EXPECT_FALSE(readExecutableVersion(dir.file("negative")));
}

} // namespace
} // namespace pellucid
