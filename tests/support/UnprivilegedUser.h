#pragma once
// Runs a stretch of a test as an ordinary user when the tests run as root, so that
// permissions mean something: root reads every folder whatever its mode says.

#ifdef _WIN32
#include <stdexcept>
#else
#include <cstdlib>

#include <unistd.h>
#endif

namespace pellucid::test {

#ifdef _WIN32
// Tests that need it are skipped on Windows (SKIP_WITHOUT_POSIX_FIXTURES).
class UnprivilegedUser {
public:
    UnprivilegedUser() { throw std::logic_error("no other user to become on Windows"); }
    bool active() const { return false; }
};
#else
class UnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedUser() : wasRoot_(geteuid() == 0)
    {
        if (wasRoot_)
            active_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        else
            active_ = true;
    }
    ~UnprivilegedUser()
    {
        // The rest of the test cleans up as root; going on as nobody would leave its files behind.
        if (wasRoot_ && (seteuid(0) != 0 || setegid(0) != 0))
            std::abort();
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when the tests run as root and could not give it up.
    bool active() const { return active_; }

private:
    bool wasRoot_;
    bool active_ = false;
};
#endif

} // namespace pellucid::test
