// The version this program carries; the server answers the version it expects in the session
// record, and a client of another version downloads the setup.
#pragma once

namespace rvz::app {

inline constexpr int kProgramSurumu = RVZ_SURUM;

} // namespace rvz::app
