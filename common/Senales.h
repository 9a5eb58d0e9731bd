#pragma once

namespace mdlInterfase {

// SIGTERM and SIGINT end the program through its event loop, so windows close
// and the database is left consistent instead of the process dying mid-write.
void TerminarConSenales();

} // namespace mdlInterfase
