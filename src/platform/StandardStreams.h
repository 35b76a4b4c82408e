#pragma once
// The standard streams as a command-line program needs them: bytes passed through
// unchanged (an SFV file read from standard input or written to standard output keeps
// its CR LF line ends), and a console that understands the progress line.

namespace pellucid {

void prepareStandardStreams();

} // namespace pellucid
