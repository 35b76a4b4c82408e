#pragma once
// An SFV file written to standard output: held until it is complete, so a run that
// fails or is stopped writes nothing there, as it leaves no file on disk.

#include "platform/OutputFile.h"

#include <string>

namespace pellucid::cli {

class StandardOutput final : public OutputTarget {
public:
    void write(std::string_view bytes) override { text_.append(bytes); }
    void commit() override;

private:
    std::string text_;
};

} // namespace pellucid::cli
