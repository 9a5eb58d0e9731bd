#pragma once
// The client's state machine: twelve states moved by twelve events through a
// fixed table. The client and the virtual player each keep their own copy.
#include <QString>
#include <array>

namespace mdlCliente {

enum EstadoCliente : long {
    Desconectado = 0,
    Conectado = 1,
    Validado = 2,
    EsperandoTurno = 3,
    AgregandoTropas = 4,
    Atacando = 5,
    MoviendoTropas = 6,
    TarjetaCobrada = 7,
    TarjetaTomada = 8,
    TarjetaTomadaYCobrada = 9,
    PartidaFinalizada = 10,
    EstadoInconsistente = 11,
};

enum EventoCliente : long {
    EvAdministrador = 0,
    EvConexiones = 1,
    EvAltaAceptada = 2,
    EvInicioPartida = 3,
    EvTurnoAgregar = 4,
    EvTurnoAccion = 5,
    EvFinTurno = 6,
    EvMovimiento = 7,
    EvTarjetaRecibida = 8,
    EvTarjetaCobrada = 9,
    EvMisionCumplida = 10,
    EvDesconexion = 11,
};

constexpr long CantidadEstados = 12;
constexpr long CantidadEventos = 12;

inline bool EstadoValido(long estado) { return estado >= 0 && estado < CantidadEstados; }

// The transition table. Indices outside 0..11 are a subscript error (9).
class MatrizEstadosCliente {
public:
    void CargarRegistroEstado(long estado, long evento, long siguiente);
    // Stores the 144 cells, state by state and event by event.
    void CargarMatrizEstados();
    long Siguiente(long estado, long evento) const;

private:
    std::array<std::array<long, CantidadEventos>, CantidadEstados> celdas_{};
};

// Where the clients depart from the table: a move or a card (events 7 to 9)
// outside a running game (states 0 to 2: the lobby, the seat dialog; or 10:
// after the win, whoever's it is) leaves the state as it is. The win goes by
// the table in every state.
bool JugadaAjena(long estado, long evento);

// The client's names of the states (vecEstadosCliente).
QString DescripcionEstadoCliente(long estado);

// A current state and its table, with the table's one departure (JugadaAjena).
// Applying an event outside the table's range raises error 9 and leaves the
// state as it was.
class MaquinaEstadosCliente {
public:
    MaquinaEstadosCliente();
    long Estado() const { return estado_; }
    long ActualizarEstadoCliente(long evento);
    // A state imposed by the server (message 307): only 0..11, else error 9.
    void CargarEstadoCliente(long estado);

private:
    MatrizEstadosCliente matriz_;
    long estado_ = Desconectado;
};

} // namespace mdlCliente
