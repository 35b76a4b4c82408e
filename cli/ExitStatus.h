#pragma once

namespace pellucid::cli {

enum ExitStatus : int {
    kAllOk = 0, // every entry or folder ended Ok
    kSomeNotOk = 1, // the run finished, but not everything was Ok
    kFailed = 2, // bad usage, or an error stopped the run
};

} // namespace pellucid::cli
