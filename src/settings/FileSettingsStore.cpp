#include "settings/FileSettingsStore.h"

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "settings/DesktopPaths.h"
#include "settings/FailedToSet.h"
#include "settings/SettingsText.h"

#include <cerrno>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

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
SettingsDocument readDocument(const std::string& path)
{
    const auto contents = readFile(path);
    return contents.failed ? SettingsDocument{} : parseSettingsText(contents.bytes);
}

// Another instance holds the lock only for one rewrite; longer than this, it is stuck.
constexpr std::chrono::milliseconds kLongestLockWait{2000};

// Returns false, storing nothing, when the folder cannot be created.
bool rewrite(const std::string& folder, const std::string& file, std::string_view name,
    const std::function<void(SettingsDocument&)>& change)
{
    if (!createFolders(folder))
        return false;

    // Held while the file is read, changed and replaced, so two running instances
    // never lose each other's values.
    const ExclusiveFileLock lock(folder + "/settings.lock", kLongestLockWait);
    if (!lock.held())
        throw failedToSet(name);
    const auto current = readFile(file);
    // Replacing a file that exists but cannot be read would lose every other value.
    if (current.failed)
        throw failedToSet(name);
    auto document = parseSettingsText(current.bytes);
    change(document);

    if (!replaceFileAtomically(file, serializeSettingsText(document)))
        throw failedToSet(name);
    return true;
}

} // namespace

struct FileSettingsStore::Snapshot {
    bool present = false;
    struct stat identity { };
    SettingsDocument document;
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
    return rewrite(folder_, file_, name,
        [&](SettingsDocument& document) { document[std::string(key)][std::string(name)] = value; });
}

void FileSettingsStore::remove(std::string_view key, std::string_view name)
{
    if (!keyExists(key))
        return;
    rewrite(folder_, file_, name, [&](SettingsDocument& document) {
        const auto section = document.find(key);
        if (section != document.end())
            section->second.erase(std::string(name));
    });
}

} // namespace pellucid
