/*
 * Builds protocol messages from a game's rows without sending them; the callers choose the
 * receiver. Lists are read with a fixed ORDER BY and become message fields by position, so
 * changing a query's columns or order changes what the client reads. The turn times are also
 * worked out here: the announced seconds leave out the tolerance, the timer includes it, and a
 * resynchronisation takes it off again.
 */
#include "MensajesJuego.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "mdlInterfase.h"

#include <QHash>

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

QString CeroSiNulo(const QVariant& v)
{
    // An empty field would leave the client without a number, so an unset column travels as 0.
    return v.isNull() ? QStringLiteral("0") : v.toString();
}

} // namespace

QStringList MensajesMapa(int partida)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Pas_Id, Col_Id, Tro_Cantidad FROM Tropas WHERE Par_Id = ? ORDER BY Pas_Id"),
        adOpenForwardOnly, {partida});
    QStringList mensajes;
    for (; !rs.Eof(); rs.MoveNext())
        mensajes.append(Catalogo::AlCliente(Catalogo::ActualizarPais, rs.Valor(0), rs.Valor(1), rs.Valor(2), 0));
    return mensajes;
}

QString MensajeMision(int partida, int color)
{
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT m.Mis_Id, m.Mis_Desc FROM Jugadores j "
                                                   "JOIN Misiones m ON m.Mis_Id = j.Mis_Id "
                                                   "WHERE j.Par_Id = ? AND j.Col_Id = ?"),
                                    adOpenForwardOnly, {partida, color});
    if (rs.Eof())
        return QString();
    // The description is the first field, and four more follow per objective. An objective of 5
    // countries on continent 3, with no colour and no bordering rule, adds 3, 0, 5, N.
    QStringList campos{rs.Valor(1).toString().trimmed()};
    Recordset obj = EjecutarConsulta(QStringLiteral("SELECT Con_Id, Col_Id, Mob_Cant_Paises, Mob_Limitrofes "
                                                    "FROM Misiones_Objetivos WHERE Mis_Id = ? ORDER BY Mob_Id"),
                                     adOpenForwardOnly, {rs.Valor(0)});
    for (; !obj.Eof(); obj.MoveNext()) {
        campos << CeroSiNulo(obj.Valor(0)) << CeroSiNulo(obj.Valor(1)) << CeroSiNulo(obj.Valor(2));
        const QVariant limitrofes = obj.Valor(3);
        campos << (limitrofes.isNull() ? QStringLiteral("N") : limitrofes.toString());
    }
    return Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::MostrarMision, campos);
}

QString MensajeRonda(int partida)
{
    const int primero = DatoPartida(ColumnaPartida::RondaPrimero, partida);
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Col_Id, Jug_Prox_Ronda FROM Jugadores WHERE Par_Id = ? ORDER BY Col_Id"),
        adOpenForwardOnly, {partida});
    // Maps a colour to the one that plays after it. The seating is a linked list in the rows, so
    // the order by Col_Id has no effect on the order of play.
    QHash<int, int> proximo;
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n)
        if (!proximo.contains(rs.Valor(0).toInt()))
            proximo.insert(rs.Valor(0).toInt(), rs.Valor(1).toInt());
    // Without players there is no seating to tell, and the message would carry a first colour that
    // nobody holds.
    if (n == 0)
        throw ErrorEjecucion(ErrSubindice, QStringLiteral("El subíndice está fuera del intervalo"));
    QStringList campos{QString::number(primero)};
    int color = primero;
    // Follows the links from the first player. With first colour 2 and links 2 to 5, 5 to 1 and 1
    // to 2, the fields are 2, 5, 1. Counting players instead of waiting to return to the first one
    // ends the loop even when the links do not close.
    for (int i = 1; i < n; ++i) {
        // A broken link repeats the colour before it.
        color = proximo.value(color, color);
        campos.append(QString::number(color));
    }
    return Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::ActualizarRonda, campos);
}

QString MensajeInicioPartida()
{
    return Catalogo::AlCliente(Catalogo::ConfirmarInicioPartida);
}

QString MensajeTipoRonda(int partida)
{
    return Catalogo::AlCliente(Catalogo::ActualizarTipoRonda, DatoPartida(ColumnaPartida::RondaTipo, partida));
}

int ColorActivo(int partida)
{
    return DatoPartida(ColumnaPartida::ActivoRonda, partida);
}

QString MensajeInicioTurno(int partida, int segundos)
{
    return Catalogo::AlCliente(Catalogo::InformarInicioTurno, ColorActivo(partida), segundos);
}

int SegundosTurnoNuevo(int partida)
{
    // The option is at most 32767 minutes, so the product fits in an int.
    return OpcionEntera(partida, OpcDuracion) * 60;
}

int DuracionTimerTurno(int partida, int segundosNuevo)
{
    return segundosNuevo + OpcionEntera(partida, OpcTolerancia);
}

int SegundosResincronizacion(int partida, int restante)
{
    // The time left on the timer includes the tolerance, which the player is not shown. The
    // no-limit value is a marker and must pass unchanged, or it would look like a real count.
    return restante == SinLimite ? SinLimite : restante - OpcionEntera(partida, OpcTolerancia);
}

} // namespace mdlServidor
