/*
 * Moves a client's state through a constant table that each machine copies into its own matrix
 * when it is built. An event first passes the test for plays outside a running game, which leave
 * the state alone; any other event looks up its next state by row and column. Every index is
 * checked before it is used, and a bad one throws, so neither a cell nor the state changes on
 * failure.
 */
#include "EstadosCliente.h"

#include "Errores.h"

namespace mdlCliente {

namespace {

void ValidarIndice(long valor, long cantidad)
{
    if (valor < 0 || valor >= cantidad)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Subíndice fuera del intervalo"));
}

// Rows are the current states, columns the events.
constexpr long Tabla[CantidadEstados][CantidadEventos] = {
    {1, 1, 2, 3, 11, 11, 11, 11, 11, 11, 11, 0},
    {1, 1, 2, 3, 11, 11, 11, 11, 11, 11, 11, 0},
    {2, 2, 2, 3, 11, 11, 11, 11, 11, 11, 11, 0},
    {3, 3, 2, 3, 4, 5, 11, 3, 11, 11, 10, 0},
    {4, 4, 11, 11, 11, 11, 3, 11, 11, 11, 10, 0},
    {5, 5, 11, 11, 11, 11, 3, 6, 8, 7, 10, 0},
    {6, 6, 11, 11, 11, 11, 3, 6, 8, 7, 10, 0},
    {7, 7, 11, 11, 11, 11, 3, 11, 9, 7, 10, 0},
    {8, 8, 11, 11, 11, 11, 3, 11, 11, 9, 10, 0},
    {9, 9, 11, 11, 11, 11, 3, 11, 11, 9, 10, 0},
    {10, 10, 11, 11, 11, 11, 11, 11, 11, 11, 10, 0},
    {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 0},
};

} // namespace

// All three numbers are checked before the write, the next state included, so a stored cell can
// itself serve as a row later.
void MatrizEstadosCliente::CargarRegistroEstado(long estado, long evento, long siguiente)
{
    ValidarIndice(estado, CantidadEstados);
    ValidarIndice(evento, CantidadEventos);
    ValidarIndice(siguiente, CantidadEstados);
    celdas_[estado][evento] = siguiente;
}

void MatrizEstadosCliente::CargarMatrizEstados()
{
    for (long estado = 0; estado < CantidadEstados; ++estado)
        for (long evento = 0; evento < CantidadEventos; ++evento)
            CargarRegistroEstado(estado, evento, Tabla[estado][evento]);
}

long MatrizEstadosCliente::Siguiente(long estado, long evento) const
{
    ValidarIndice(estado, CantidadEstados);
    ValidarIndice(evento, CantidadEventos);
    return celdas_[estado][evento];
}

// In state 2 event 7 would lead to 11 by the table; here it is true, so the state stays 2. In
// state 3 it is false and the table decides.
bool JugadaAjena(long estado, long evento)
{
    const bool jugada = evento == EvMovimiento || evento == EvTarjetaRecibida || evento == EvTarjetaCobrada;
    return jugada && (estado < EsperandoTurno || estado == PartidaFinalizada);
}

QString DescripcionEstadoCliente(long estado)
{
    // The order must follow the state numbers, as the state is the index.
    static const char* const textos[CantidadEstados] = {
        "Desconectado",    "Conectado",       "Validado",         "Esperando Turno",
        "Agregando Tropas", "Atacando",       "Moviendo Tropas",  "Tarjeta Cobrada",
        "Tarjeta Tomada",  "Tarjeta Tomada y Cobrada", "Partida Finalizada", "Estado Inconsistente",
    };
    ValidarIndice(estado, CantidadEstados);
    return QString::fromUtf8(textos[estado]);
}

// Until it is loaded the matrix holds only zeros, and any event would lead to state 0.
MaquinaEstadosCliente::MaquinaEstadosCliente()
{
    matriz_.CargarMatrizEstados();
}

// A turn may run 3, event 5 to 5, event 8 to 8, event 9 to 9, event 6 back to 3. From state 11
// only event 11 leads out, to 0.
long MaquinaEstadosCliente::ActualizarEstadoCliente(long evento)
{
    if (!JugadaAjena(estado_, evento))
        estado_ = matriz_.Siguiente(estado_, evento);
    return estado_;
}

void MaquinaEstadosCliente::CargarEstadoCliente(long estado)
{
    ValidarIndice(estado, CantidadEstados);
    estado_ = estado;
}

} // namespace mdlCliente
