// Runs a stretch of a test with an ordinary user's file permissions, also when the tests run
// as root (as in containers), so that unreadable files and read-only folders are what they
// are for a user.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace kv::testing {

/// While it lives, file access is checked as for the user "nobody" when running as root.
class OrdinaryUser {
public:
    OrdinaryUser() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) ::setfsuid(Nobody);
    }
    ~OrdinaryUser() {
        if (wasRoot_) ::setfsuid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool wasRoot_;
};

} // namespace kv::testing
