#include "surum.h"

namespace rvz::app {

const int kProgramSurumu = RVZ_SURUM;

} // namespace rvz::app
