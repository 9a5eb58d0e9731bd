// One battle between an own country and a bordering enemy country (411).
#include "Acciones.h"
#include "Conquista.h"
#include "Consultas.h"
#include "ConsultasJuego.h"
#include "Turno.h"

#include "Catalogo.h"
#include "mdlInterfase.h"
#include "mdlServidor.h"

#include <algorithm>
#include <functional>

namespace mdlAcciones {

using namespace mdlInterfase;
using mdlServidor::ConsultarNombreColor;

void OrdenarVector(std::vector<short>& v)
{
    std::sort(v.begin(), v.end(), std::greater<short>());
}

// Pairs dice by position, so both vectors must already be sorted highest first. Attack 6, 3, 2
// against defence 5, 3 makes two pairs: 6 beats 5 and the defender loses one, 3 ties 3 and the
// attacker loses one; the unpaired 2 costs nobody anything. The two losses always add up to the
// smaller number of dice.
Perdidas CompararDados(const std::vector<short>& ataque, const std::vector<short>& defensa)
{
    Perdidas p;
    for (size_t i = 0; i < std::min(ataque.size(), defensa.size()); ++i) {
        if (ataque[i] > defensa[i])
            ++p.defensa;
        else
            ++p.ataque;
    }
    return p;
}

namespace {
// Always gives three fields, filling the dice that were not rolled with 0, so the fields after
// them keep fixed positions in the message: dice 6 and 3 become 6, 3, 0.
QStringList CamposDados(const std::vector<short>& dados)
{
    QStringList campos;
    for (size_t i = 0; i < 3; ++i)
        campos.append(QString::number(i < dados.size() ? dados[i] : 0));
    return campos;
}
} // namespace

// Reads both countries once, refuses on the first failed check, and works out the whole result in
// local variables before writing it. The log and the message to the clients use those same values,
// so they agree with the rows written.
void Atacar(Servicios& e, int indice, int desde, int hasta)
{
    Atrapar(QStringLiteral("sAtacar"), kModulo, [&] {
        Transaccion t;
        // An attack passes a round test that accepts only type 1, together with the text for
        // refusing other rounds. A colour of 0 ends the request before anything is read or
        // written.
        const int color = ColorHabilitado(
            e, indice,
            {QStringLiteral("Imposible efectuar el ataque dado que no es su turno. "), [](int t) { return t == 1; },
             QStringLiteral("No es posible efectuar un ataque en una ronda que no sea de Acción."), AccAtacar});
        if (color == 0)
            return;
        const int partida = e.partida();
        if (!PaisEnRango(desde) || !PaisEnRango(hasta))
            return Rechazar(e, indice, mdlServidor::kValorFueraDeRango);
        const DosPaises paises(partida, desde, hasta);
        const EstadoPais atacante = paises.De(desde);
        if (atacante.dueno != color)
            return Rechazar(e, indice, QStringLiteral("No es posible efectuar el ataque. El país de Origen no le pertenece."));
        const EstadoPais defensor = paises.De(hasta);
        if (defensor.dueno == color)
            return Rechazar(e, indice, QStringLiteral("No es posible efectuar el ataque. El país de Destino no es enemigo."));
        // One troop has to stay in the origin. This check also keeps T - 1 at 1 or more below,
        // where it sizes the attacker's dice.
        if (atacante.tropas <= 1)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el ataque. El país de Origen debe contener más de una tropa."));
        if (!Limitrofes(desde, hasta))
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el ataque. Los países seleccionados no son limítrofes."));

        // An attack ends the follow-up of the previous conquest.
        OlvidarConquista();
        const int T = atacante.tropas;
        const int D = defensor.tropas;
        // The attacker rolls one die per troop beyond the one that stays, the defender one per
        // troop, and neither more than three. With T = 3 and D = 5 that is two dice against three.
        std::vector<short> dadosAtaque(static_cast<size_t>(std::min(T - 1, 3)));
        std::vector<short> dadosDefensa(static_cast<size_t>(std::min(D, 3)));
        const QString& nombreDesde = atacante.nombre;
        const QString& nombreHasta = defensor.nombre;
        e.guardarLog(nombreDesde + u'(' + QString::number(dadosAtaque.size()) + QStringLiteral(") ataca a ") + nombreHasta +
                     u'(' + QString::number(dadosDefensa.size()) + QStringLiteral(")."));
        e.sembrarDados();
        for (short& d : dadosAtaque)
            d = Dado();
        for (short& d : dadosDefensa)
            d = Dado();
        // Both sides must be sorted before the comparison, which matches the best die with the
        // best, the second with the second, and so on.
        OrdenarVector(dadosAtaque);
        OrdenarVector(dadosDefensa);
        const auto [perdidasAtaque, perdidasDefensa] = CompararDados(dadosAtaque, dadosDefensa);

        // The country falls only when its last troop does, so every pair went to the attacker and
        // he lost none. With T = 4, D = 1 and a winning die, one troop moves: the origin keeps 4 -
        // 0 - 1 = 3 and the target has 1. Without a conquest the attacker loses at most T - 1
        // troops, so the origin never drops below 1.
        const bool conquista = perdidasDefensa >= D;
        const int tropasDesde = T - perdidasAtaque - (conquista ? 1 : 0);
        const int duenoHasta = conquista ? color : defensor.dueno;
        const int tropasHasta = conquista ? 1 : D - perdidasDefensa;
        if (conquista) {
            EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Conquistas = Par_Activo_Conquistas + 1 "
                                           "WHERE Par_Id = ?"),
                            {partida});
            // This count runs before the conquered country changes owner, so it still includes
            // that country; hence the subtraction below. A count of 1 means the defender has just
            // lost his last country, and he is marked as eliminated by the attacker's colour.
            // Moving the query after the owner update would make the subtraction wrong.
            const int restantes = Entero16(EjecutarConsultaValor(
                QStringLiteral("SELECT COUNT(*) FROM Tropas WHERE Par_Id = ? AND Col_Id = ?"), {partida, defensor.dueno}));
            if (restantes - 1 <= 0)
                EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Eliminado_Por = ? WHERE Par_Id = ? AND Col_Id = ?"),
                                {color, partida, defensor.dueno});
        }
        // Fixed troops are a part of a country's troops: the fallen ones
        // are taken from them too, so they never outnumber the troops.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Cantidad = ?, Tro_Fijos = MIN(Tro_Fijos, ?) "
                                       "WHERE Par_Id = ? AND Pas_Id = ?"),
                        {tropasDesde, tropasDesde, partida, desde});
        // A conquered country keeps none of the defender's fixed troops.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Col_Id = ?, Tro_Cantidad = ?, "
                                       "Tro_Fijos = CASE WHEN ? THEN 0 ELSE MIN(Tro_Fijos, ?) END "
                                       "WHERE Par_Id = ? AND Pas_Id = ?"),
                        {duenoHasta, tropasHasta, conquista ? 1 : 0, tropasHasta, partida, hasta});
        e.establecerProximoEstado(AccAtacar);
        t.Confirmar();
        // Recorded only after the commit, so a follow-up move is never offered for a conquest that
        // was not confirmed. The previous one was already forgotten before the dice were rolled.
        if (conquista)
            RecordarConquista(partida, desde, hasta);

        e.guardarLog(nombreDesde + QStringLiteral(" perdió ") + QString::number(perdidasAtaque) +
                     QStringLiteral(" tropa/s y ") + nombreHasta + QStringLiteral(" perdió ") +
                     QString::number(perdidasDefensa) + QStringLiteral(" tropa/s."));
        if (conquista) {
            e.guardarLog(QStringLiteral("El jugador ") + ConsultarNombreColor(color) + QStringLiteral(" ha conquistado ") +
                         nombreHasta + u'.');
            e.guardarLog(QStringLiteral("Se ha pasado una tropa de ") + nombreDesde + QStringLiteral(" a ") + nombreHasta +
                         u'.');
        }
        // Twelve fields in fixed order: three attack dice, three defence dice, then country, owner
        // and troops for the origin and the same for the target, all as they stand after the
        // battle.
        QStringList campos = CamposDados(dadosAtaque) + CamposDados(dadosDefensa);
        for (int v : {desde, color, tropasDesde, hasta, duenoHasta, tropasHasta})
            campos.append(QString::number(v));
        e.enviar(0, Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::AckAtacar, campos));
    });
}

} // namespace mdlAcciones
