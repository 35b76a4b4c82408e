#pragma once
// Runs a stretch of a test as an ordinary user when the tests run as root, so that
// permissions mean something: root reads every folder whatever its mode says.

#include <cstdlib>

#include <unistd.h>

namespace pellucid::test {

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

} // namespace pellucid::test
