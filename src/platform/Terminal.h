#pragma once
// The terminal a progress line is drawn on: standard error.

namespace pellucid {

bool standardErrorIsTerminal();
// Its width in columns; 0 when it cannot be told.
int standardErrorColumns();

} // namespace pellucid
