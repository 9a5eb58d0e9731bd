#include "EstadoTurno.h"

#include "ConsultasJuego.h"
#include "mdlInterfase.h"
#include "mdlServidor.h"

#include <array>

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

constexpr int kEstados = 6;
constexpr int kAcciones = 8;

std::array<std::array<int, kAcciones>, kEstados> MatrizEstadosTurno{};
std::array<QString, kEstados> vecEstadosJugadorActivo;
bool cargada = false;

void CargarRegistroEstado(int estado, int accion, int valor)
{
    MatrizEstadosTurno[estado][accion] = valor;
}

void AsegurarMatriz()
{
    if (!cargada)
        CargarMatrizEstados();
}

} // namespace

void CargarMatrizEstados()
{
    // Rows: current state; columns: add, attack, move, take, collect, exchange,
    // turn start, action-turn start.
    static constexpr int celdas[kEstados][kAcciones] = {
        {0, 100, 101, 102, 103, 0, 0, 1},
        {104, 1, 2, 3, 4, 105, 0, 1},
        {106, 107, 2, 3, 4, 108, 0, 1},
        {114, 115, 116, 117, 5, 118, 0, 1},
        {109, 110, 111, 112, 4, 113, 0, 1},
        {119, 120, 121, 122, 5, 123, 0, 1},
    };
    for (int e = 0; e < kEstados; ++e)
        for (int a = 0; a < kAcciones; ++a)
            CargarRegistroEstado(e, a, celdas[e][a]);
    vecEstadosJugadorActivo = {QStringLiteral("Agregando"),      QStringLiteral("Atacando"),
                               QStringLiteral("Moviendo"),       QStringLiteral("Tarjeta Tomada"),
                               QStringLiteral("Tarjeta Cobrada"), QStringLiteral("Tarjeta Cobrada y Tomada")};
    cargada = true;
}

int ProximoEstado(int estado, int accion)
{
    AsegurarMatriz();
    if (estado < 0 || estado >= kEstados || accion < 0 || accion >= kAcciones)
        return RechazoMinimo;
    return MatrizEstadosTurno[estado][accion];
}

QString TextoEstadoJugadorActivo(int estado)
{
    AsegurarMatriz();
    return estado >= 0 && estado < kEstados ? vecEstadosJugadorActivo[estado] : QString();
}

QString RechazoAccion(long estadoServidor, int estadoTurno, int accion)
{
    if (estadoServidor != EjecutandoPartida)
        return QStringLiteral("Imposible ejecutar la acción dado que aún no se ha iniciado la partida.");
    if (ProximoEstado(estadoTurno, accion) >= RechazoMinimo)
        return QStringLiteral("Error");
    return QString();
}

int EstadoTurnoPartida(int partida)
{
    const QVariant v = EjecutarConsultaValor(
        QStringLiteral("SELECT Par_Activo_Estado FROM Partidas WHERE Par_Id = ?"), {partida});
    return Requerido(v).toInt();
}

int EstablecerProximoEstado(int partida, int accion)
{
    const int actual = EstadoTurnoPartida(partida);
    const int nuevo = ProximoEstado(actual, accion);
    if (nuevo == actual || nuevo >= RechazoMinimo)
        return -1;
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Estado = ? WHERE Par_Id = ?"), {nuevo, partida});
    return nuevo;
}

int EstadoClienteParaColor(int partida, int color)
{
    const QVariant activo =
        EjecutarConsultaValor(QStringLiteral("SELECT Par_Activo_Ronda FROM Partidas WHERE Par_Id = ?"), {partida});
    // Every colour but the active one is waiting for its turn (client state 3).
    if (activo.isNull() || activo.toInt() != color)
        return 3;
    // The client's names of the turn states, by the server's number: placing 0
    // -> 4 "Agregando Tropas", attacking 1 -> 5 "Atacando", moving 2 -> 6
    // "Moviendo Tropas"; the two single card states are numbered the other way
    // round on each side (card taken 3 -> 8, card collected 4 -> 7), and both
    // 5 -> 9. A stored state outside the table reads as 0 "Desconectado".
    static constexpr int porEstado[kEstados] = {4, 5, 6, 8, 7, 9};
    const QVariant estado = EjecutarConsultaValor(
        QStringLiteral("SELECT Par_Activo_Estado FROM Partidas WHERE Par_Id = ?"), {partida});
    const int e = estado.isNull() ? -1 : estado.toInt();
    return e >= 0 && e < kEstados ? porEstado[e] : 0;
}

} // namespace mdlServidor
