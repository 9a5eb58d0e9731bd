#pragma once
// Reads the text sources (tab-separated, UTF-8, one header line) into a Mundo.
#include "Mundo.h"

namespace zorvgen {

// Raises ErrorDatos for a missing file, a wrong header or a field that does not parse.
Mundo LeerMundo(const QString& carpetaDatos);

} // namespace zorvgen
