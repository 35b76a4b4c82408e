#pragma once
// The program's errors: each carries the text the user is shown. A failure of the
// system on one file also names the file and gives the system's reason, so a
// command line can say it the way its users expect ("a.sfv: Permission denied").

#include <stdexcept>
#include <string>

namespace pellucid {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) { }
    Error(const std::string& message, std::string path, std::string reason)
        : std::runtime_error(message), path_(std::move(path)), reason_(std::move(reason))
    {
    }

    const std::string& path() const { return path_; }
    // Empty when the failure is not the system's.
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

} // namespace pellucid
