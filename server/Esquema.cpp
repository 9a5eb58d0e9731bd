/*
 * Runs each statement in turn; IF NOT EXISTS makes a repeated call harmless, and an index already
 * bearing that name is kept unchanged.
 */
#include "Esquema.h"

#include "mdlInterfase.h"

namespace mdlServidor {

void CompletarEsquema()
{
    // As data/esquema/servidor.sql declares them.
    static const char* const indices[] = {
        "CREATE INDEX IF NOT EXISTS Paises_Continente ON Paises (Con_Id, Pas_Id)",
        "CREATE INDEX IF NOT EXISTS Tropas_Disponibles_Jugador ON Tropas_Disponibles (Par_Id, Col_Id)",
    };
    for (const char* sql : indices)
        mdlInterfase::EjecutarComando(QString::fromLatin1(sql));
}

} // namespace mdlServidor
