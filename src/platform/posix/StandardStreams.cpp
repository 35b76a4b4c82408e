#include "platform/StandardStreams.h"

namespace pellucid {

// POSIX streams carry bytes as they are, and terminals take escape sequences already.
void prepareStandardStreams() { }

} // namespace pellucid
