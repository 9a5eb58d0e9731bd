#pragma once
// The common module: framing, database access, random numbers and error report.
#include "Aleatorio.h"
#include "BaseDatos.h"
#include "Errores.h"
#include "Mensajes.h"
#include "Senales.h"
