#include "platform/ExecutableVersion.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

constexpr std::string_view kRecordSectionName = ".pellucid_version";
constexpr std::size_t kRecordSize = 4 * sizeof(std::uint32_t);

// Every read is checked against the file's size: the file may be truncated or hostile.
class BoundedFile {
public:
    explicit BoundedFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
    {
        struct stat info;
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~BoundedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    bool readAt(std::uint64_t offset, void* out, std::size_t count) const
    {
        if (offset > size_ || count > size_ - offset)
            return false;
        auto* bytes = static_cast<unsigned char*>(out);
        while (count > 0) {
            const ssize_t got = pread(fd_, bytes, count, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

    template <typename T> bool readAt(std::uint64_t offset, T& out) const { return readAt(offset, &out, sizeof out); }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

template <typename Ehdr, typename Shdr> class SectionTable {
public:
    SectionTable(const BoundedFile& file, const Ehdr& header) : file_(file)
    {
        if (header.e_shoff == 0 || header.e_shentsize < sizeof(Shdr))
            return;
        offset_ = header.e_shoff;
        entrySize_ = header.e_shentsize;
        count_ = header.e_shnum;
        std::uint64_t namesIndex = header.e_shstrndx;
        // With many sections the real count and name-table index live in section 0.
        if (count_ == 0 || namesIndex == SHN_XINDEX) {
            Shdr first;
            if (!read(0, first))
                return;
            if (count_ == 0)
                count_ = first.sh_size;
            if (namesIndex == SHN_XINDEX)
                namesIndex = first.sh_link;
        }
        valid_ = at(namesIndex, names_);
    }

    bool valid() const { return valid_; }
    std::uint64_t count() const { return count_; }

    bool at(std::uint64_t index, Shdr& out) const { return index < count_ && read(index, out); }

    bool isRecordSection(const Shdr& section) const
    {
        std::array<char, kRecordSectionName.size() + 1> stored;
        if (section.sh_name >= names_.sh_size || stored.size() > names_.sh_size - section.sh_name
            || names_.sh_offset > UINT64_MAX - section.sh_name)
            return false;
        return file_.readAt(names_.sh_offset + section.sh_name, stored.data(), stored.size())
            && std::string_view(stored.data(), kRecordSectionName.size()) == kRecordSectionName
            && stored.back() == '\0';
    }

private:
    bool read(std::uint64_t index, Shdr& out) const
    {
        return index <= (UINT64_MAX - offset_) / entrySize_ && file_.readAt(offset_ + index * entrySize_, out);
    }

    const BoundedFile& file_;
    std::uint64_t offset_ = 0;
    std::uint64_t entrySize_ = 1;
    std::uint64_t count_ = 0;
    Shdr names_{};
    bool valid_ = false;
};

template <typename Ehdr, typename Shdr> std::optional<std::array<int, 4>> readRecord(const BoundedFile& file)
{
    Ehdr header;
    if (!file.readAt(0, header))
        return std::nullopt;
    const SectionTable<Ehdr, Shdr> sections(file, header);
    if (!sections.valid())
        return std::nullopt;
    for (std::uint64_t index = 1; index < sections.count(); ++index) {
        Shdr section;
        if (!sections.at(index, section))
            return std::nullopt;
        if (section.sh_type == SHT_NOBITS || section.sh_size < kRecordSize || !sections.isRecordSection(section))
            continue;
        std::uint32_t numbers[4];
        if (!file.readAt(section.sh_offset, numbers, kRecordSize))
            return std::nullopt;
        std::array<int, 4> version;
        for (std::size_t i = 0; i < version.size(); ++i) {
            if (numbers[i] > INT_MAX)
                return std::nullopt;
            version[i] = static_cast<int>(numbers[i]);
        }
        return version;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::array<int, 4>> readExecutableVersion(const std::string& path)
{
    const BoundedFile file(path);
    unsigned char ident[EI_NIDENT];
    if (!file.readAt(0, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    // The record is read as plain numbers, so only files in this machine's byte order qualify.
    const unsigned char nativeData = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != nativeData)
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return readRecord<Elf64_Ehdr, Elf64_Shdr>(file);
    if (ident[EI_CLASS] == ELFCLASS32)
        return readRecord<Elf32_Ehdr, Elf32_Shdr>(file);
    return std::nullopt;
}

std::string runningExecutablePath()
{
    std::string path(256, '\0');
    while (true) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace pellucid
