/*
 * Decides whether a lobby may start and deals the opening position at random into the database.
 * RechazoInicio only reads and reports the first obstacle; the three deal routines then write the
 * countries, the ring and the missions for the colours that ColoresJugadores returns.
 * sEstablecerRonda has to run before sRepartirMisiones, which reads the Jug_Prox_Ronda it writes.
 * Once country rows exist, PartidaIniciada makes a further RechazoInicio refuse.
 */
#include "Reparto.h"

#include "ConsultasJuego.h"
#include "MensajesJuego.h"
#include "Mision.h"
#include "Sala.h"
#include "Semilla.h"
#include "TropasDisponibles.h"
#include "mdlInterfase.h"
#include "mdlServidor.h"

#include <algorithm>
#include <vector>

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

constexpr long ErrDivisionPorCero = 11;

bool JuegaConMisiones(int partida)
{
    return OpcionTexto(partida, OpcModoJuego).trimmed().toUpper() == QStringLiteral("M");
}

// The missions a deal draws from, in id order.
QList<int> PozoMisiones(int partida)
{
    // Only the exact "S" lets the destroy-only missions in.
    const bool conDestruir = OpcionTexto(partida, OpcDestruir) == QStringLiteral("S");
    // Mission 0 is left out because sRepartirMisiones gives it when the game is played without
    // missions. The fixed order keeps each drawn index on the same mission, so a fixed seed
    // repeats the deal.
    Recordset rs = EjecutarConsulta(
        conDestruir ? QStringLiteral("SELECT Mis_Id FROM Misiones WHERE Mis_Id > 0 ORDER BY Mis_Id")
                    : QStringLiteral("SELECT DISTINCT Mis_Id FROM Misiones_Objetivos "
                                     "WHERE Mis_Id > 0 AND Col_Id IS NULL ORDER BY Mis_Id"),
        adOpenForwardOnly);
    QList<int> pozo;
    for (; !rs.Eof(); rs.MoveNext())
        pozo.append(rs.Valor(0).toInt());
    return pozo;
}

// The mission that destroys a colour; null when the data has none.
QVariant MisionQueDestruye(int color)
{
    return EjecutarConsultaValor(
        QStringLiteral("SELECT Mis_Id FROM Misiones_Objetivos WHERE Col_Id = ? ORDER BY Mob_Id LIMIT 1"), {color});
}

// Without missions every player gets mission 0, so that row must exist. With them the pool needs
// one distinct mission per player, and each colour needs a mission that destroys it, since
// sRepartirMisiones may have to give that one to the player seated before it.
bool MisionesSuficientes(int partida, const QList<int>& colores)
{
    if (!JuegaConMisiones(partida))
        return !EjecutarConsultaValor(QStringLiteral("SELECT Mis_Id FROM Misiones WHERE Mis_Id = 0")).isNull();
    if (PozoMisiones(partida).size() < colores.size())
        return false;
    for (const int color : colores)
        if (MisionQueDestruye(color).isNull())
            return false;
    return true;
}

} // namespace

QString RechazoInicio(int partida, long estadoServidor)
{
    const QString prefijo = QStringLiteral("Imposible iniciar la partida dado que ");
    // A running game (also one just loaded) is never dealt again.
    if (estadoServidor == EjecutandoPartida)
        return prefijo + QStringLiteral("la partida ya está en curso.");
    if (partida <= 0 || EjecutarConsultaValor(QStringLiteral("SELECT Par_Id FROM Partidas WHERE Par_Id = ?"),
                                              {partida}).isNull())
        return prefijo + QStringLiteral("no hay una partida creada.");
    // Country rows mark a started game even when the server state does not, which keeps
    // sRepartirPaises from inserting a second set.
    if (PartidaIniciada(partida))
        return prefijo + QStringLiteral("la partida ya está en curso.");
    const QList<int> colores = ColoresJugadores(partida);
    if (colores.size() < 2)
        return prefijo + QStringLiteral("se necesitan al menos dos jugadores.");
    if (!OpcionesEnRango([partida](int opcion) { return OpcionTexto(partida, opcion); }))
        return prefijo + QStringLiteral("las opciones de la partida no son válidas.");
    if (!MisionesSuficientes(partida, colores))
        return prefijo + QStringLiteral("no hay misiones suficientes para los jugadores.");
    return QString();
}

void sRepartirPaises(int partida)
{
    const int t = OpcionEntera(partida, OpcTropasInicio);
    const QList<int> colores = ColoresJugadores(partida);
    const int P = static_cast<int>(colores.size());
    const int N = ContarPaises();
    if (P == 0)
        throw ErrorEjecucion(ErrDivisionPorCero, QStringLiteral("División por cero"));
    SembrarAleatorio();
    // e is the largest share and n the number of colours that reach it; the others stop at e - 1.
    // With 50 countries and 4 players, r is 2, e is 13 and n is 2, giving 13, 13, 12 and 12. With
    // 5 players r is 0, e is 10 and n is 5, so all get 10.
    const int r = N % P;
    const int e = r == 0 ? N / P : N / P + 1;
    const int n = r == 0 ? P : r;
    // Indexed by colour id, so ids must stay within 0 to 6.
    std::vector<int> cuenta(7, 0);
    std::vector<int> pozo(N + 1);
    for (int i = 1; i <= N; ++i)
        pozo[i] = i;
    int k = 0;
    for (int l = 1; l <= N; ++l) {
        int m = 0;
        int c = 0;
        for (;;) {
            // Slot 0 of pozo is never drawn: the countries left sit in slots 1 to N - l + 1, and
            // the erase below closes the gap.
            m = Aleatorio(1, N - l + 1);
            c = colores[Aleatorio(0, P - 1)];
            // A colour below e - 1 may always take a country; one at e - 1 takes its last only
            // while fewer than n colours are full. Some colour still fits until all N are dealt,
            // so the redraw ends.
            const bool rechazado = cuenta[c] >= e - 1 && !(cuenta[c] == e - 1 && k < n);
            if (!rechazado)
                break;
        }
        ++cuenta[c];
        EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) "
                                       "VALUES (?, ?, ?, ?, 0)"),
                        {partida, pozo[m], c, t});
        if (cuenta[c] == e)
            ++k;
        pozo.erase(pozo.begin() + m);
    }
}

void sEstablecerRonda(int partida)
{
    SembrarAleatorio();
    const QList<int> colores = ColoresJugadores(partida);
    const int P = static_cast<int>(colores.size());
    if (P == 0)
        throw ErrorEjecucion(ErrSubindice, QStringLiteral("El subíndice está fuera del intervalo"));
    // -1 marks an empty seat and can never equal a drawn index.
    std::vector<int> anillo(P, -1);
    for (int i = 0; i < P; ++i) {
        int h = 0;
        do
            h = Aleatorio(0, P - 1);
        while (std::find(anillo.begin(), anillo.end(), h) != anillo.end());
        anillo[i] = h;
    }
    // With anillo 2, 0, 1 the ring runs colores[2], colores[0], colores[1] and, through the
    // modulo, back to colores[2].
    for (int j = 0; j < P; ++j)
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Prox_Ronda = ? WHERE Par_Id = ? AND Col_Id = ?"),
                        {colores[anillo[(j + 1) % P]], partida, colores[anillo[j]]});
    const int primero = colores[anillo[0]];
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Primero = ? WHERE Par_Id = ?"), {primero, partida});
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Ronda = ?, Par_Activo_Estado = 0, "
                                   "Par_Activo_Conquistas = 0, Par_Ronda_Nro = 1, Par_Ronda_Tipo = 0 "
                                   "WHERE Par_Id = ?"),
                    {primero, partida});
}

void sRepartirMisiones(int partida)
{
    const QList<int> colores = ColoresJugadores(partida);
    if (!JuegaConMisiones(partida)) {
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Mis_Id = 0 WHERE Par_Id = ?"), {partida});
        return;
    }
    SembrarAleatorio();
    const QList<int> pozo = PozoMisiones(partida);
    if (pozo.size() < colores.size())
        throw ErrorEjecucion(ErrSubindice, QStringLiteral("No hay misiones suficientes"));
    QList<int> repartidas;
    for (const int color : colores) {
        // The size check above leaves at least one pool mission outside repartidas for each
        // player, so this draw ends.
        int mision = 0;
        do
            mision = pozo[Aleatorio(0, static_cast<int>(pozo.size()) - 1)];
        while (repartidas.contains(mision));
        // The colour of the first objective is the target, null when it names none. If colour 2
        // draws the destruction of 5 in a game of 1, 2 and 3, he gets the mission against his
        // Jug_Prox_Ronda instead.
        const QVariant destruye = EjecutarConsultaValor(
            QStringLiteral("SELECT Col_Id FROM Misiones_Objetivos WHERE Mis_Id = ? ORDER BY Mob_Id LIMIT 1"),
            {mision});
        if (!destruye.isNull() && (destruye.toInt() == color || !colores.contains(destruye.toInt()))) {
            // Its target is himself or nobody in the game: destroy the player seated next.
            const int proximo = EnteroConsulta(
                QStringLiteral("SELECT Jug_Prox_Ronda FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"),
                {partida, color});
            mision = Requerido(MisionQueDestruye(proximo)).toInt();
        }
        repartidas.append(mision);
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Mis_Id = ? WHERE Par_Id = ? AND Col_Id = ?"),
                        {mision, partida, color});
    }
}

} // namespace mdlServidor
