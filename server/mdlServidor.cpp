/*
 * Defines the server's shared state with its start-up values.
 */
#include "mdlServidor.h"

namespace mdlServidor {

long intPartidaActual = 0;
long lngEstadoServidor = EsperandoAdm;
// Positions match the EstadoServidor values 0 to 3, so both must change together.
const QStringList vecEstadosServidor = {QStringLiteral("Esperando Adm"), QStringLiteral("Configurando Servidor"),
                                        QStringLiteral("Esperando Jugadores"), QStringLiteral("Ejecutando Partida")};
int intIndiceAdm = 1;
int intIndiceActual = 0;
short intTiempoRestante = 9999;

} // namespace mdlServidor
