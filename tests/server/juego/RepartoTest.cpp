/*
 * Checks how a new game is dealt: the split of countries, the ring of turns, the missions, and the
 * reasons for refusing a start. The tests write players, options and leftover rows to the
 * fixture's database, call the server function, and read the tables or the returned text back.
 * Deals are judged by rules that hold whatever is drawn, not by one exact result. Rows carry over
 * between the steps of a test, so the order of deletions and inserts matters.
 */
#include "ConsultasJuego.h"
#include "Fixture.h"
#include "Reparto.h"

#include <QHash>
#include <algorithm>

using namespace mdlServidor;
using mdlInterfase::EjecutarComando;
using mdlInterfase::EjecutarConsulta;

namespace {

class Reparto : public prueba::PartidaFija {
protected:
    void SetUp() override
    {
        qputenv("ZENTARNET_SEED", "20261215");
        prueba::PartidaFija::SetUp();
    }
    // The first p of an unsorted list: p = 2 gives 3 and 6, so code that took the players to be
    // colours 1 to p would fail here.
    QList<int> Primeros(int p) { return QList<int>{3, 6, 1, 5, 2, 4}.mid(0, p); }
    int MisionDe(int color)
    {
        return Valor(QStringLiteral("SELECT Mis_Id FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"),
                     {prueba::kPartida, color});
    }
    // The colour a mission's only objective row asks to destroy; 0 for other missions.
    int Destruye(int mision)
    {
        return Valor(QStringLiteral("SELECT IFNULL(MAX(Col_Id), 0) FROM Misiones_Objetivos WHERE Mis_Id = ?"), {mision});
    }
    void BorrarMisiones(int desde, int hasta)
    {
        // Both ends of the range are included. Objectives go first, so none is left pointing at a
        // deleted mission.
        EjecutarComando(QStringLiteral("DELETE FROM Misiones_Objetivos WHERE Mis_Id BETWEEN ? AND ?"), {desde, hasta});
        EjecutarComando(QStringLiteral("DELETE FROM Misiones WHERE Mis_Id BETWEEN ? AND ?"), {desde, hasta});
    }
};

} // namespace

TEST_F(Reparto, CadaPaisUnaVezEnPartesParejas)
{
    // 50 countries over p players, largest share first: 50 = 3 * 16 + 2, so with three players two
    // get 17 and one gets 16.
    const QHash<int, QList<int>> partes = {{2, {25, 25}},         {3, {17, 17, 16}},       {4, {13, 13, 12, 12}},
                                           {5, {10, 10, 10, 10, 10}}, {6, {9, 9, 8, 8, 8, 8}}};
    Opcion(OpcTropasInicio, QStringLiteral("2"));
    for (int p = 2; p <= 6; ++p) {
        EjecutarComando(QStringLiteral("DELETE FROM Jugadores WHERE Par_Id = ?"), {prueba::kPartida});
        Jugadores(Primeros(p));
        for (int vez = 0; vez < 4; ++vez) {
            SCOPED_TRACE(p);
            EjecutarComando(QStringLiteral("DELETE FROM Tropas WHERE Par_Id = ?"), {prueba::kPartida});
            sRepartirPaises(prueba::kPartida);
            // Together the two counts prove that each country is dealt exactly once: a missing one
            // brings the first below 50, and a repeat on top of a full deal takes the second above
            // it.
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT Pas_Id) FROM Tropas WHERE Par_Id = ? AND "
                                           "Pas_Id BETWEEN 1 AND 50 AND Tro_Cantidad = 2 AND Tro_Fijos = 0"),
                            {prueba::kPartida}),
                      50);
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Tropas WHERE Par_Id = ?"), {prueba::kPartida}), 50);
            QList<int> cuentas;
            for (const int c : Primeros(p))
                cuentas.append(PaisesDeColor(prueba::kPartida, c));
            std::sort(cuentas.begin(), cuentas.end(), std::greater<int>());
            EXPECT_EQ(cuentas, partes.value(p));
        }
    }
}

TEST_F(Reparto, LaRondaEsUnSoloAnillo)
{
    for (int p = 2; p <= 6; ++p) {
        SCOPED_TRACE(p);
        EjecutarComando(QStringLiteral("DELETE FROM Jugadores WHERE Par_Id = ?"), {prueba::kPartida});
        Jugadores(Primeros(p));
        // A later round is set first, so the values read below must come from sEstablecerRonda.
        Ronda(7, 2, 4);
        sEstablecerRonda(prueba::kPartida);
        const int primero = DatoPartida(ColumnaPartida::RondaPrimero, prueba::kPartida);
        EXPECT_EQ(DatoPartida(ColumnaPartida::ActivoRonda, prueba::kPartida), primero);
        // Four columns packed into one number: 1000 is round 1 with type, state and conquests at
        // 0, while a type left at 2 would add 200.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Par_Ronda_Nro * 1000 + Par_Ronda_Tipo * 100 + Par_Activo_Estado * 10 + "
                                       "Par_Activo_Conquistas FROM Partidas WHERE Par_Id = ?"),
                        {prueba::kPartida}),
                  1000);
        QList<int> vistos;
        int c = primero;
        // Follows Jug_Prox_Ronda from the first player. A ring that closes early leaves colours
        // out, and one that never comes back to the first stops at p + 1 entries; both fail the
        // comparison below.
        do {
            vistos.append(c);
            c = Valor(QStringLiteral("SELECT Jug_Prox_Ronda FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"),
                      {prueba::kPartida, c});
        } while (c != primero && vistos.size() <= p);
        std::sort(vistos.begin(), vistos.end());
        QList<int> todos = Primeros(p);
        std::sort(todos.begin(), todos.end());
        EXPECT_EQ(vistos, todos);
    }
}

TEST_F(Reparto, MisionesSegunLasOpciones)
{
    Jugadores({3, 6, 1, 5, 2, 4});
    sEstablecerRonda(prueba::kPartida);
    struct Caso {
        const char* modo;
        const char* destruir;
        bool secretas;
        bool conDestruir;
    };
    // The mode counts even in lower case with spaces around it, but a lower-case "s" does not turn
    // the destroy missions on.
    for (const Caso& c : {Caso{"C", "S", false, false}, Caso{" m ", "N", true, false}, Caso{"M", "s", true, false},
                          Caso{"M", "S", true, true}}) {
        SCOPED_TRACE(std::string(c.modo) + c.destruir);
        Opcion(OpcModoJuego, QString::fromLatin1(c.modo));
        Opcion(OpcDestruir, QString::fromLatin1(c.destruir));
        bool vioDestruir = false;
        for (int vez = 0; vez < 10; ++vez) {
            sRepartirMisiones(prueba::kPartida);
            QList<int> colorless;
            for (const int color : ColoresJugadores(prueba::kPartida)) {
                const int m = MisionDe(color);
                if (!c.secretas) {
                    EXPECT_EQ(m, 0);
                    continue;
                }
                EXPECT_GT(m, 0);
                // Only missions without a target colour must differ within a deal; two players may
                // hold the same destroy mission.
                if (const int objetivo = Destruye(m)) {
                    // Never himself, never an absent colour.
                    vioDestruir = true;
                    EXPECT_NE(objetivo, color);
                    EXPECT_TRUE(ColoresJugadores(prueba::kPartida).contains(objetivo));
                } else {
                    EXPECT_FALSE(colorless.contains(m));
                    colorless.append(m);
                }
            }
        }
        // With destroy missions on, one in the ten deals is enough; with them off, a single one
        // fails.
        EXPECT_EQ(vioDestruir, c.conDestruir);
    }
}

TEST_F(Reparto, SinRivalAlQueDestruirSeDestruyeAlSiguiente)
{
    // Only the destroy missions are left: whatever is drawn, each must destroy the other.
    BorrarMisiones(7, 15);
    Jugadores({1, 2});
    Opcion(OpcModoJuego, QStringLiteral("M"));
    Opcion(OpcDestruir, QStringLiteral("S"));
    for (int vez = 0; vez < 10; ++vez) {
        sRepartirMisiones(prueba::kPartida);
        // Colour 1 must end with mission 2 and colour 2 with mission 1, even when the draw gives a
        // player his own colour or one not in play.
        EXPECT_EQ(MisionDe(1), 2);
        EXPECT_EQ(MisionDe(2), 1);
    }
}

TEST_F(Reparto, ElInicioSeValidaAntesDeAnunciarNada)
{
    const QString p = QStringLiteral("Imposible iniciar la partida dado que ");
    EXPECT_EQ(RechazoInicio(0, 2), p + "no hay una partida creada.");
    EXPECT_EQ(RechazoInicio(7, 2), p + "no hay una partida creada.");
    Jugadores({4});
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), p + "se necesitan al menos dos jugadores.");
    EjecutarComando(QStringLiteral("DELETE FROM Jugadores"));
    Jugadores({4, 2, 6, 1});
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), QString());
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 3), p + "la partida ya está en curso.");

    struct Opc {
        int id;
        const char* valor;
    };
    // The same ranges every options request is checked against: no card bonus below zero.
    for (const Opc o : {Opc{OpcTropasInicio, "x"}, Opc{OpcTropasInicio, "0"}, Opc{10, ""}, Opc{1, "600"},
                        Opc{25, "-1"}, Opc{Reglas::OpcTarjetaPropia, "-30"}, Opc{Reglas::OpcBonusCanjeIncremento, "-4"},
                        Opc{2, "32768"}}) {
        SCOPED_TRACE(o.id);
        // Each bad value is tried alone: the old one is put back afterwards, so the next refusal
        // can only come from its own option.
        const QString antes = OpcionTexto(prueba::kPartida, o.id);
        Opcion(o.id, QString::fromLatin1(o.valor));
        EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), p + "las opciones de la partida no son válidas.");
        Opcion(o.id, antes);
    }

    // Without destroy missions 4 players need 4 colourless ones; 3 are left.
    Opcion(OpcDestruir, QStringLiteral("N"));
    BorrarMisiones(7, 12);
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), p + "no hay misiones suficientes para los jugadores.");
    Opcion(OpcModoJuego, QStringLiteral("C"));
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), QString());
    // A colour in play that no mission destroys leaves the deal without its fallback.
    Opcion(OpcModoJuego, QStringLiteral("M"));
    Opcion(OpcDestruir, QStringLiteral("S"));
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), QString());
    // Colour 6 is among the four players, so losing its mission is enough for the refusal.
    BorrarMisiones(6, 6);
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), p + "no hay misiones suficientes para los jugadores.");

    // One troop row is enough to count as under way. Mission 6 is still missing here, so the
    // expected text also shows that this check comes before the one on missions.
    EjecutarComando(QStringLiteral("INSERT INTO Tropas VALUES (?, 1, 4, 1, 0)"), {prueba::kPartida});
    EXPECT_EQ(RechazoInicio(prueba::kPartida, 2), p + "la partida ya está en curso.");
}
