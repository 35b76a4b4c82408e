#pragma once
// One environment variable set (or, with nullptr, unset) for a scope, then put back.

#include <cstdlib>
#include <optional>
#include <string>

namespace pellucid::test {

inline void setEnvironment(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : ""); // an empty value removes the variable there
#else
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
#endif
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setEnvironment(name, value);
    }
    ~ScopedEnvironment() { setEnvironment(name_, old_ ? old_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace pellucid::test
