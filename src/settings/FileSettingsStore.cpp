#include "settings/FileSettingsStore.h"

#include "platform/FileSystem.h"
#include "settings/DesktopPaths.h"
#include "settings/FailedToSet.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is a list of sections, one per key, each holding "name=type:payload" lines:
//
//   [PELLUCID]
//   FinalConfirmation=dword:1
//   DefaultSFVFileNameFrom=sz:F
//   Command=expand_sz:%25HOME%25/bin/tool
//   Blob=hex:0A,FF
//
// Key names, value names and text payloads escape every byte that is a control
// byte, non-ASCII or one of % = [ ] # as %XX, so any bytes round-trip and each line
// stays plain printable ASCII. Lines that do not parse are skipped, as is a last
// line without its newline (the file was cut short); writing drops them.

namespace pellucid {

namespace {

using Section = std::map<std::string, StoredValue, std::less<>>;
using Document = std::map<std::string, Section, std::less<>>;

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::pair<ValueType, std::string_view> kTypeTags[] = {
    {ValueType::String, "sz"},
    {ValueType::ExpandString, "expand_sz"},
    {ValueType::Dword, "dword"},
    {ValueType::Other, "hex"},
};

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c >= 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '#';
}

std::string escape(std::string_view raw)
{
    std::string out;
    for (const unsigned char c : raw) {
        if (needsEscape(c)) {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<unsigned char> parseHexByte(std::string_view two)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (two.size() != 2 || error != std::errc() || end != two.data() + 2)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const auto byte = parseHexByte(text.substr(i + 1, 2));
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
        i += 2;
    }
    return out;
}

std::string hexList(std::string_view bytes)
{
    std::string out;
    for (const unsigned char c : bytes) {
        if (!out.empty())
            out += ',';
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
    }
    return out;
}

std::optional<std::string> parseHexList(std::string_view text)
{
    if (!text.empty() && text.size() % 3 != 2)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto byte = parseHexByte(text.substr(i, 2));
        if (!byte || (i + 2 < text.size() && text[i + 2] != ','))
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::optional<std::uint32_t> parseDword(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string encodeValue(const StoredValue& value)
{
    std::string_view tag;
    for (const auto& [type, name] : kTypeTags) {
        if (type == value.type)
            tag = name;
    }
    const auto payload = value.type == ValueType::Dword ? std::to_string(value.dword)
        : value.type == ValueType::Other                ? hexList(value.text)
                                                        : escape(value.text);
    return std::string(tag) + ':' + payload;
}

std::optional<StoredValue> decodeValue(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto tag = text.substr(0, colon);
    const auto payload = text.substr(colon + 1);
    for (const auto& [type, name] : kTypeTags) {
        if (tag != name)
            continue;
        StoredValue value{type, {}, 0};
        if (type == ValueType::Dword) {
            const auto number = parseDword(payload);
            if (!number)
                return std::nullopt;
            value.dword = *number;
            return value;
        }
        auto bytes = type == ValueType::Other ? parseHexList(payload) : unescape(payload);
        if (!bytes)
            return std::nullopt;
        value.text = std::move(*bytes);
        return value;
    }
    return std::nullopt;
}

Document parse(std::string_view text)
{
    Document document;
    Section* section = nullptr; // std::map never moves its elements
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        auto line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Values after a broken header belong to no key rather than the previous one.
            section = nullptr;
            if (line.size() < 2 || line.back() != ']')
                continue;
            if (auto key = unescape(line.substr(1, line.size() - 2)))
                section = &document[*key];
            continue;
        }
        const auto equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            continue;
        auto name = unescape(line.substr(0, equals));
        auto value = decodeValue(line.substr(equals + 1));
        if (name && value)
            (*section)[std::move(*name)] = std::move(*value);
    }
    return document;
}

std::string serialize(const Document& document)
{
    std::string out = "# Values: name=sz:text, expand_sz:text, dword:number or hex:bytes; %XX is one byte.\n";
    for (const auto& [key, section] : document) {
        out += "\n[" + escape(key) + "]\n";
        for (const auto& [name, value] : section)
            out += escape(name) + '=' + encodeValue(value) + '\n';
    }
    return out;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) { }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// An absent file reads as empty: no keys yet.
struct FileContents {
    bool failed = false;
    std::string bytes;
};

FileContents readFile(const std::string& path)
{
    // O_NONBLOCK so a FIFO in its place cannot hang the program; fstat then rejects it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return {errno != ENOENT, {}};
    struct stat status { };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {true, {}};
    FileContents contents;
    char buffer[8192];
    for (;;) {
        const auto count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0)
            return contents;
        if (count < 0 && errno != EINTR)
            return {true, {}};
        if (count > 0)
            contents.bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// An unreadable file reads as one without keys.
Document readDocument(const std::string& path)
{
    const auto contents = readFile(path);
    return contents.failed ? Document{} : parse(contents.bytes);
}

// Held while a writer reads, changes and replaces the file, so two running
// instances never lose each other's values.
bool lockExclusively(const FileDescriptor& lockFile)
{
    if (lockFile.get() < 0)
        return false;
    while (::flock(lockFile.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Returns false, storing nothing, when the folder cannot be created.
bool rewrite(const std::string& folder, const std::string& file, std::string_view name,
    const std::function<void(Document&)>& change)
{
    if (!createFolders(folder))
        return false;

    const FileDescriptor lockFile(::open((folder + "/settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!lockExclusively(lockFile))
        throw failedToSet(name);
    const auto current = readFile(file);
    // Replacing a file that exists but cannot be read would lose every other value.
    if (current.failed)
        throw failedToSet(name);
    auto document = parse(current.bytes);
    change(document);

    if (!replaceFileAtomically(file, serialize(document)))
        throw failedToSet(name);
    return true;
}

} // namespace

struct FileSettingsStore::Snapshot {
    bool present = false;
    struct stat identity { };
    Document document;
};

namespace {

// A rewrite renames a new file into place, so any change shows in these.
bool unchanged(const struct stat& before, const struct stat& now)
{
    return before.st_dev == now.st_dev && before.st_ino == now.st_ino && before.st_size == now.st_size
        && before.st_mtim.tv_sec == now.st_mtim.tv_sec && before.st_mtim.tv_nsec == now.st_mtim.tv_nsec
        && before.st_ctim.tv_sec == now.st_ctim.tv_sec && before.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

} // namespace

FileSettingsStore::FileSettingsStore(std::string folder) : folder_(std::move(folder)), file_(folder_ + "/settings")
{
}

FileSettingsStore::~FileSettingsStore() = default;

const FileSettingsStore::Snapshot& FileSettingsStore::snapshot() const
{
    struct stat now { };
    const bool present = ::stat(file_.c_str(), &now) == 0;
    if (snapshot_ && snapshot_->present == present && (!present || unchanged(snapshot_->identity, now)))
        return *snapshot_;
    // Read after the stat: a file replaced in between only costs one more read later.
    auto fresh = std::make_unique<Snapshot>();
    fresh->present = present;
    fresh->identity = now;
    fresh->document = readDocument(file_);
    snapshot_ = std::move(fresh);
    return *snapshot_;
}

std::string FileSettingsStore::defaultFolder()
{
    return DesktopPaths::fromEnvironment().configHome + "/pellucid";
}

// Reads take no lock: a writer replaces the file by rename, so a reader always
// opens either the old or the new complete file.
bool FileSettingsStore::keyExists(std::string_view key) const
{
    return snapshot().document.contains(key);
}

std::optional<StoredValue> FileSettingsStore::read(std::string_view key, std::string_view name) const
{
    const auto& document = snapshot().document;
    const auto section = document.find(key);
    if (section == document.end())
        return std::nullopt;
    const auto value = section->second.find(name);
    if (value == section->second.end())
        return std::nullopt;
    return value->second;
}

bool FileSettingsStore::write(std::string_view key, std::string_view name, const StoredValue& value)
{
    return rewrite(
        folder_, file_, name, [&](Document& document) { document[std::string(key)][std::string(name)] = value; });
}

void FileSettingsStore::remove(std::string_view key, std::string_view name)
{
    if (!keyExists(key))
        return;
    rewrite(folder_, file_, name, [&](Document& document) {
        const auto section = document.find(key);
        if (section != document.end())
            section->second.erase(std::string(name));
    });
}

} // namespace pellucid
