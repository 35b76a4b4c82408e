#pragma once
// The program's errors: each carries the text the user is shown.

#include <stdexcept>
#include <string>

namespace pellucid {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) { }
};

} // namespace pellucid
