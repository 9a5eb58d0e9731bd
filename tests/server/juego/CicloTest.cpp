/*
 * Checks how ending a turn passes it to the next player, opens new rounds, skips a player without
 * countries and stops on a victory. The Ciclo tests set rows in the database, end turns through
 * Fin, and read the outcome from the Salida and from the stored game. Because the state lives in
 * the database, successive Fin calls continue from one another and their number matters. The start
 * of a game and the arithmetic of the turn clock are checked last.
 */
#include "CicloTurno.h"
#include "ConsultasJuego.h"
#include "EstadoTurno.h"
#include "Fixture.h"
#include "TimerTurno.h"

using namespace mdlServidor;
using mdlInterfase::EjecutarComando;
using prueba::kPartida;

namespace {

class Ciclo : public prueba::PartidaFija {
protected:
    void SetUp() override
    {
        prueba::PartidaFija::SetUp();
        Jugadores({1, 2, 3});
        Opcion(1, QStringLiteral("3"));
        Opcion(2, QStringLiteral("10"));
        Opcion(11, QStringLiteral("3"));
        Opcion(OpcTipoRonda, QStringLiteral("r"));
        // 1 holds América del Sur and del Norte and one European country, 2 the
        // rest of Europa, África and Anatolia, 3 Asia but Anatolia, and Oceanía.
        TodoA(3);
        DarRango(1, 1, 17);
        DarRango(2, 18, 34);
    }
    Salida Fin(bool porTiempo = false)
    {
        Salida s;
        FinTurno(kPartida, porTiempo, s);
        return s;
    }
    // This overload hides the base class's Ronda(numero, tipo, estado), so the using line below is
    // needed to keep both callable.
    int Ronda() { return DatoPartida(ColumnaPartida::RondaNro, kPartida); }
    using prueba::PartidaFija::Ronda;
};

} // namespace

TEST_F(Ciclo, RondasDeInicioAccionYRecuento)
{
    Salida s = Fin();
    EXPECT_EQ(prueba::Trazas(s), QStringList({"c1:408|0|", "*:405|2|180|"}));
    // Three minutes from option 1 plus ten seconds from option 2: 3 * 60 + 10 = 190, while the
    // players are told 180.
    EXPECT_EQ(s.iniciarTimer, 190);
    EXPECT_TRUE(s.detenerTimer);
    EXPECT_EQ(s.log, QStringList{"Ha comenzado el turno del jugador Magenta"});
    Fin();
    // The player who closes the round hears the new round before his 408.
    s = Fin(true);
    EXPECT_EQ(prueba::Trazas(s), QStringList({"*:409|0|", "*:406|1|3|0|0|0|0|0|0|", "*:406|2|3|0|0|0|0|0|0|",
                                              "*:406|3|3|0|0|0|0|0|0|", "c3:408|-1|", "*:405|1|180|"}));
    EXPECT_EQ(Ronda(), 2);

    Fin();
    Fin();
    s = Fin();
    EXPECT_EQ(prueba::DeCodigo(prueba::Trazas(s), 409), QStringList{"*:409|1|"});
    EXPECT_EQ(s.nuevoEstado, EstAtacando);
    EXPECT_EQ(EstadoTurnoPartida(kPartida), EstAtacando);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(Tro_Fijos) FROM Tropas WHERE Par_Id = ?"), {kPartida}), 0);

    // A count round rotates the first seat ("r"), and says so before its type.
    Fin();
    Fin();
    s = Fin();
    // Colour 1 holds 17 countries, so 17 / 2 = 8, plus 5 for 8..16 and 4 for 1..7. Colour 2 also
    // gets 8, plus 6 for 25..33. Colour 3 has 16 countries, again 8, plus 2 for 46..50. Countries
    // 17 and 34 split the other two continents, which pay nobody.
    EXPECT_EQ(prueba::Trazas(s),
              QStringList({"*:402|2|3|1|", "*:409|2|", "*:406|1|8|0|5|4|0|0|0|", "*:406|2|8|6|0|0|0|0|0|",
                           "*:406|3|8|0|0|0|0|0|2|", "c3:408|0|", "*:405|2|180|"}));
    EXPECT_EQ(s.nuevoEstado, EstAgregando);
    EXPECT_EQ(Ronda(), 4);

    // An action round never rotates.
    Fin();
    Fin();
    s = Fin();
    EXPECT_EQ(Ronda(), 5);
    EXPECT_TRUE(prueba::DeCodigo(prueba::Trazas(s), 402).isEmpty());
    EXPECT_EQ(prueba::DeCodigo(prueba::Trazas(s), 405), QStringList{"*:405|2|180|"});
}

TEST_F(Ciclo, QuienNoTienePaisesPierdeSuTurno)
{
    // The two ranges together take 18..34, which is all that colour 2 held.
    DarRango(1, 18, 25);
    DarRango(3, 26, 34);
    Salida s = Fin();
    EXPECT_EQ(prueba::Trazas(s), QStringList({"c1:408|0|", "*:405|3|180|"}));
    EXPECT_EQ(s.log, QStringList({"Ha comenzado el turno del jugador Magenta", "Ha comenzado el turno del jugador Rojo"}));

    // The skipped player opens the round: the round still changes on him.
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Primero = 2, Par_Activo_Ronda = 1 WHERE Par_Id = ?"),
                    {kPartida});
    s = Fin();
    const QStringList t = prueba::Trazas(s);
    EXPECT_EQ(prueba::DeCodigo(t, 409), QStringList{"*:409|0|"});
    EXPECT_EQ(prueba::DeCodigo(t, 408), QStringList{"c1:408|0|"});
    EXPECT_EQ(t.last(), "*:405|3|180|");
    EXPECT_EQ(Ronda(), 2);
}

TEST_F(Ciclo, LaVictoriaTerminaElCiclo)
{
    Opcion(32, QStringLiteral("30"));
    struct Caso {
        int mision;
        int hasta;
        bool porTiempo;
        QString texto;
    };
    // In the first case 27 countries fall short of the common 30, so the mission's own text is
    // sent. In the second, 1..30 also contains both continents of mission 7, and the text of the
    // common goal still takes precedence.
    for (const Caso& c : {Caso{13, 27, false, QStringLiteral("Ocupar 27 países en cualquier lugar del mapa.")},
                          Caso{7, 30, true, QStringLiteral("Conquistar 30 países correspondientes al objetivo común.")}}) {
        SCOPED_TRACE(c.mision);
        Ronda(3, 1, EstMoviendo);
        EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Ronda = 1, Par_Jug_Ganador = NULL"));
        DarRango(1, 1, c.hasta);
        Mision(1, c.mision);
        Salida s = Fin(c.porTiempo);
        EXPECT_EQ(prueba::Trazas(s), QStringList{"*:422|1|" + c.texto + "|"});
        // No turn follows a victory: the running timer is stopped and -1 takes the place of a new
        // duration.
        EXPECT_EQ(s.iniciarTimer, -1);
        EXPECT_TRUE(s.detenerTimer);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Par_Jug_Ganador FROM Partidas WHERE Par_Id = ?"), {kPartida}), 1);
        EXPECT_EQ(DatoPartida(ColumnaPartida::ActivoRonda, kPartida), 1);
        Mision(1, 0);
    }
}

TEST_F(Ciclo, ElInicioDeLaPartidaEnOrden)
{
    EjecutarComando(QStringLiteral("DELETE FROM Tropas"));
    EjecutarComando(QStringLiteral("DELETE FROM Jugadores"));
    Jugadores({4, 2, 6});
    Opcion(10, QStringLiteral("5"));
    Salida s;
    IniciarPartida(kPartida, {4, 0, 2, 6, 2}, s);
    AnunciarTurnoNuevo(kPartida, s);
    const QStringList t = prueba::Trazas(s);
    // 60 messages in all. The fixed indexes below depend on this count, so a mismatch has to end
    // the test here.
    ASSERT_EQ(t.size(), 1 + 50 + 1 + 3 + 1 + 3 + 1);
    EXPECT_EQ(t[0], "*:404||");
    for (int i = 1; i <= 50; ++i)
        EXPECT_TRUE(t[i].startsWith(QStringLiteral("*:301|%1|").arg(i)) && t[i].endsWith("|1|0|")) << t[i];
    EXPECT_TRUE(t[51].startsWith("*:402|"));
    EXPECT_TRUE(t[52].startsWith("c4:302|") && t[53].startsWith("c2:302|") && t[54].startsWith("c6:302|"));
    EXPECT_EQ(t[55], "*:409|0|");
    EXPECT_EQ(t.mid(56, 3), QStringList({"*:406|2|5|0|0|0|0|0|0|", "*:406|4|5|0|0|0|0|0|0|", "*:406|6|5|0|0|0|0|0|0|"}));
    const int primero = DatoPartida(ColumnaPartida::RondaPrimero, kPartida);
    EXPECT_EQ(t[59], QStringLiteral("*:405|%1|180|").arg(primero));
    EXPECT_EQ(t[51].section(u'|', 0, 1), QStringLiteral("*:402|%1").arg(primero));
    EXPECT_EQ(s.iniciarTimer, 190);
    EXPECT_EQ(s.nuevoEstado, EstAgregando);
}

TEST(TimerTurno, CuentaElTiempoAunPasandoLaMedianoche)
{
    float inicio = 100.0f;
    EXPECT_FLOAT_EQ(RestanteTurno(inicio, 150.0f, 190), 140.0f);
    // From 86390 to midnight are 10 seconds, and 5 more make 15, so 190 - 15 = 175. The next call
    // reuses the same variable and must count 16, not apply the day change twice.
    inicio = 86390.0f;
    EXPECT_FLOAT_EQ(RestanteTurno(inicio, 5.0f, 190), 175.0f);
    EXPECT_FLOAT_EQ(RestanteTurno(inicio, 6.0f, 190), 174.0f);
}
