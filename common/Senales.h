#pragma once
#include <functional>

namespace mdlInterfase {

// SIGTERM and SIGINT end the program through its event loop, so windows close
// and the database is left consistent instead of the process dying mid-write.
// `fin` is how the program ends when the system asks it to (by default its
// event loop quits); it runs on the window thread, never inside the handler.
void AtenderSenalesDeFin(std::function<void()> fin = {});

// Runs the program's event loop until the program ends; its exit code. An end
// a signal asked for while the program was still starting (when there was no
// loop yet for it to end) ends it as soon as the loop runs, the same clean way.
int EjecutarHastaElFin();

} // namespace mdlInterfase
