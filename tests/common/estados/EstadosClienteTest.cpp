// The transition table checked cell by cell against the rules the game states
// in words, so a mistyped cell cannot hide behind a copy of the same table;
// and the one departure from it that the machine makes.
#include "Errores.h"
#include "EstadosCliente.h"

#include <gtest/gtest.h>

using namespace mdlCliente;

namespace {

// Works out the state that should follow s on event e. The order of the checks matters: a
// disconnection wins from every state, even the inconsistent one, which no other event can leave.
// The ranges below rely on the numeric order of the states, so inserting or moving a state changes
// what they cover.
long Esperado(long s, long e)
{
    if (e == EvDesconexion)
        return Desconectado;
    if (s == EstadoInconsistente)
        return EstadoInconsistente;
    switch (e) {
    case EvAdministrador:
    case EvConexiones:
        return s == Desconectado ? Conectado : s;
    case EvAltaAceptada:
        return s <= EsperandoTurno ? Validado : EstadoInconsistente;
    case EvInicioPartida:
        return s <= EsperandoTurno ? EsperandoTurno : EstadoInconsistente;
    case EvTurnoAgregar:
        return s == EsperandoTurno ? AgregandoTropas : EstadoInconsistente;
    case EvTurnoAccion:
        return s == EsperandoTurno ? Atacando : EstadoInconsistente;
    case EvFinTurno:
        return s >= AgregandoTropas && s <= TarjetaTomadaYCobrada ? EsperandoTurno : EstadoInconsistente;
    case EvMovimiento:
        // A move that arrives while waiting for the turn leaves the client waiting.
        if (s == EsperandoTurno)
            return EsperandoTurno;
        return s == Atacando || s == MoviendoTropas ? MoviendoTropas : EstadoInconsistente;
    case EvTarjetaRecibida:
        // Receiving and cashing a card may come in either order and both paths end in
        // TarjetaTomadaYCobrada. Cashing may be repeated, but a second card received is
        // inconsistent.
        if (s == Atacando || s == MoviendoTropas)
            return TarjetaTomada;
        return s == TarjetaCobrada ? TarjetaTomadaYCobrada : EstadoInconsistente;
    case EvTarjetaCobrada:
        if (s == Atacando || s == MoviendoTropas || s == TarjetaCobrada)
            return TarjetaCobrada;
        return s == TarjetaTomada || s == TarjetaTomadaYCobrada ? TarjetaTomadaYCobrada : EstadoInconsistente;
    case EvMisionCumplida:
        return s >= EsperandoTurno && s <= PartidaFinalizada ? PartidaFinalizada : EstadoInconsistente;
    }
    // An event without a rule gives -1, which is no state, so its cells fail the comparison.
    return -1;
}

} // namespace

TEST(EstadosCliente, CadaCeldaSigueLasReglas)
{
    MatrizEstadosCliente m;
    // The table has to be loaded before Siguiente is asked for a cell.
    m.CargarMatrizEstados();
    for (long s = 0; s < CantidadEstados; ++s)
        for (long e = 0; e < CantidadEventos; ++e)
            EXPECT_EQ(m.Siguiente(s, e), Esperado(s, e)) << "estado " << s << " evento " << e;
}

// The machine keeps the table but for a move or a card outside a running
// game (the lobby, the seat dialog, after the win): that state stays.
TEST(EstadosCliente, LaJugadaAjenaNoCambiaElEstado)
{
    MatrizEstadosCliente m;
    m.CargarMatrizEstados();
    for (long s = 0; s < CantidadEstados; ++s)
        for (long e = 0; e < CantidadEventos; ++e) {
            // For example, a move in Validado is EstadoInconsistente in the table, but the machine
            // stays in Validado.
            const bool ajena = (e == EvMovimiento || e == EvTarjetaRecibida || e == EvTarjetaCobrada) &&
                               (s <= Validado || s == PartidaFinalizada);
            EXPECT_EQ(JugadaAjena(s, e), ajena) << "estado " << s << " evento " << e;
            // A new machine for each cell, put into s by hand, keeps one event's result from
            // becoming the next one's starting state.
            MaquinaEstadosCliente maquina;
            maquina.CargarEstadoCliente(s);
            EXPECT_EQ(maquina.ActualizarEstadoCliente(e), ajena ? s : m.Siguiente(s, e)) << "estado " << s << " evento " << e;
        }
}

TEST(EstadosCliente, IndicesFueraDeRangoSonErrorDeSubindiceYNoCambianNada)
{
    MaquinaEstadosCliente maquina;
    // Moves the machine to Conectado, the state that each refused call below must leave in place.
    maquina.ActualizarEstadoCliente(EvConexiones);
    // The same bad values are tried as an event and then as a state; 12 is just past the last
    // index.
    for (long malo : {-1L, 12L, 99L}) {
        try {
            maquina.ActualizarEstadoCliente(malo);
            ADD_FAILURE() << malo;
        } catch (const mdlInterfase::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), mdlInterfase::ErrSubindice);
        }
        EXPECT_THROW(maquina.CargarEstadoCliente(malo), mdlInterfase::ErrorEjecucion);
        EXPECT_EQ(maquina.Estado(), Conectado);
    }
    MatrizEstadosCliente m;
    // The table also refuses 12 as the third argument, though the other two are valid.
    EXPECT_THROW(m.CargarRegistroEstado(0, 0, 12), mdlInterfase::ErrorEjecucion);
}

TEST(EstadosCliente, UnaSesionCompletaYElEstadoImpuesto)
{
    MaquinaEstadosCliente maquina;
    // Each event starts from the state the previous one left. The second card received makes the
    // session inconsistent, the end of turn cannot repair it, and only the disconnection does.
    for (auto [evento, estado] : std::initializer_list<std::pair<long, long>>{
             {EvConexiones, Conectado}, {EvAltaAceptada, Validado}, {EvInicioPartida, EsperandoTurno},
             {EvTurnoAccion, Atacando}, {EvMovimiento, MoviendoTropas}, {EvTarjetaRecibida, TarjetaTomada},
             {EvTarjetaCobrada, TarjetaTomadaYCobrada}, {EvTarjetaRecibida, EstadoInconsistente},
             {EvFinTurno, EstadoInconsistente}, {EvDesconexion, Desconectado}})
        EXPECT_EQ(maquina.ActualizarEstadoCliente(evento), estado) << evento;
    // An imposed state replaces the current one without an event, and later events continue from
    // it.
    maquina.CargarEstadoCliente(TarjetaCobrada);
    EXPECT_EQ(maquina.ActualizarEstadoCliente(EvFinTurno), EsperandoTurno);
    EXPECT_EQ(DescripcionEstadoCliente(TarjetaTomadaYCobrada), QStringLiteral("Tarjeta Tomada y Cobrada"));
}
