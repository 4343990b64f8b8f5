// The version this program carries; the server answers the version it expects in the session
// record, and a client older than that downloads the setup.
#pragma once

namespace rvz::app {

// Defined in surum.cpp alone, so that a build of another version compiles one file anew.
extern const int kProgramSurumu;

} // namespace rvz::app
