#include "platform/ContainedFile.h"

#include "platform/PathText.h"
#include "platform/posix/SystemError.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) { }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The folder that holds a name, opened one real folder at a time from the base.
struct ReachedFolder {
    Descriptor folder;
    std::string fileName;
    ContainedOutcome refusal;
};

ContainedOutcome failedWith(int error)
{
    return {ContainedResult::Failed, systemErrorText(error)};
}

bool isLinkAt(int folder, const std::string& name)
{
    struct stat info;
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

ReachedFolder reachFolderOf(const std::string& baseFolder, std::string_view name)
{
    ReachedFolder reached;
    if (!staysInsideFolder(name)) {
        reached.refusal = {ContainedResult::OutsideFolder, {}};
        return reached;
    }
    // The base folder is the user's own choice, links included.
    reached.folder
        = Descriptor(::open(baseFolder.empty() ? "." : baseFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (reached.folder.get() < 0) {
        reached.refusal = failedWith(errno);
        return reached;
    }
    ListedNameParts parts = splitListedName(name);
    for (const std::string& part : parts.folders) {
        Descriptor next(openat(reached.folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            const int error = errno;
            reached.refusal = isLinkAt(reached.folder.get(), part) ? ContainedOutcome{ContainedResult::ThroughLink, {}}
                                                                   : failedWith(error);
            return reached;
        }
        reached.folder = std::move(next);
    }
    reached.fileName = std::move(parts.fileName);
    if (reached.fileName.empty() || reached.fileName == ".")
        reached.refusal = failedWith(EISDIR);
    return reached;
}

} // namespace

ContainedOutcome renameContained(const std::string& baseFolder, std::string_view name, std::string_view suffix)
{
    ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    const int folder = reached.folder.get();
    const std::string from = reached.fileName;
    const std::string to = from + std::string(suffix);
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return failedWith(errno);
    // The file system cannot refuse an existing target itself; link() does.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return failedWith(errno);
    if (unlinkat(folder, from.c_str(), 0) == 0)
        return {};
    const int error = errno;
    unlinkat(folder, to.c_str(), 0);
    return failedWith(error);
}

ContainedOutcome deleteContained(const std::string& baseFolder, std::string_view name)
{
    ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    const int folder = reached.folder.get();
    struct stat info;
    if (fstatat(folder, reached.fileName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return failedWith(errno);
    // An SFV name like /dev/null must never remove a device.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return {ContainedResult::Failed, kNotARegularFile};
    if (unlinkat(folder, reached.fileName.c_str(), 0) != 0)
        return failedWith(errno);
    return {};
}

ContainedOutcome createEmptyContained(const std::string& baseFolder, std::string_view name)
{
    ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    const int folder = reached.folder.get();
    // O_EXCL never follows a link and never opens a pipe that stands at the name.
    const Descriptor created(openat(folder, reached.fileName.c_str(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (created.get() >= 0)
        return {};
    if (errno != EEXIST)
        return failedWith(errno);
    struct stat info;
    if (fstatat(folder, reached.fileName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        return {};
    return {ContainedResult::Failed, kNotARegularFile};
}

} // namespace pellucid
