// What a colour slot shows, and whether it can be chosen, in the lobby (by
// the list's mode) and in the administrator change (the own colour 1).
#include "RanurasColor.h"
#include "Registros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Ranuras, LoQueMuestraCadaRanura)
{
    using Regla = std::function<RotuloRanura(const cliente::RegistroJugador&)>;
    const Regla nueva = [](const cliente::RegistroJugador& j) { return RanuraLobby(1, j); };
    const Regla enCurso = [](const cliente::RegistroJugador& j) { return RanuraLobby(2, j); };
    const auto cambio = [](int color) {
        return Regla([color](const cliente::RegistroJugador& j) { return RanuraCambioAdm(color, 1, j); });
    };
    struct Caso {
        const char* donde;
        Regla regla;
        const char* nombre;
        int tipo;
        const char* texto;
        bool habilitada;
    };
    const Caso casos[] = {
        {"lobby, new game", nueva, "Ana", 1, "Ana", false},
        // Registered but not connected: only an open connection holds a colour before the game.
        {"lobby, new game", nueva, "Ana", 2, "Disponible", true},
        {"lobby, new game", nueva, "", 0, "Disponible", true},
        {"lobby, new game", nueva, "", 1, "Disponible", true},
        {"lobby, game running", enCurso, "@Ana", 1, "@Ana", true},
        {"lobby, game running", enCurso, "Beto", 2, "Beto", true},
        {"lobby, game running", enCurso, "", 0, "No disponible", false},
        {"administrator change", cambio(2), "Beto", 1, "Beto", true},
        // The own colour, by name, never.
        {"administrator change", cambio(1), "@Ana", 1, "@Ana", false},
        // A player whose connection is gone could not take the role.
        {"administrator change", cambio(3), "Carla", 2, "Carla", false},
        {"administrator change", cambio(4), "", 0, "No Disponible", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(c.donde, c.nombre).arg(c.tipo).toStdString());
        cliente::RegistroJugador j;
        j.Nombre = QString::fromLatin1(c.nombre);
        j.TipoConexion = c.tipo;
        const RotuloRanura r = c.regla(j);
        EXPECT_EQ(r.texto, QString::fromLatin1(c.texto));
        EXPECT_EQ(r.habilitado, c.habilitada);
    }
}

} // namespace
