// Accepted requests on the small board, with results worked out by hand.
#include "Mesa.h"

#include "mdlInterfase.h"

using namespace mdlAcciones;
using mdlInterfase::ArmarMensaje;

namespace prueba {
namespace {

using Aceptadas = Mesa;

struct Colocacion {
    int continente, libres, cantidad;
    int continenteDespues, libresDespues;
};

TEST_F(Aceptadas, ColocarGastaPrimeroElContinente)
{
    // Country 3 lies on continent 2.
    const Colocacion casos[] = {{3, 2, 4, 0, 1}, {5, 5, 2, 3, 5}, {0, 5, 5, 0, 0}, {2, 3, 5, 0, 0}};
    for (const Colocacion& c : casos) {
        Turno(2, 0);
        Pais(3, 1, 3);
        Pool(1, 2, c.continente);
        Pool(1, 0, c.libres);
        Pool(1, 1, 7); // another continent's pool is never touched
        Limpiar();
        AgregarTropas(e, 1, 3, c.cantidad);
        EXPECT_EQ(DeContinente(1, 2), c.continenteDespues);
        EXPECT_EQ(Libres(1), c.libresDespues);
        EXPECT_EQ(DeContinente(1, 1), 7);
        EXPECT_EQ(Tropas(3), 3 + c.cantidad);
        const QString t = QString::number(3 + c.cantidad);
        EXPECT_EQ(Recibidos(2),
                  (QStringList{ArmarMensaje(301, 3, 1, 3 + c.cantidad, 1),
                               QStringLiteral("#406|1|%1|7|%2|0|0|0|0|").arg(c.libresDespues).arg(c.continenteDespues),
                               ArmarMensaje(423, 0)}));
        EXPECT_EQ(Estado(), 0);
    }
    EXPECT_EQ(log.last(), QStringLiteral("El jugador Negro ha agregado 5 tropa/s en Gamma."));
}

TEST_F(Aceptadas, DadosComparadosDeAPares)
{
    struct Caso {
        std::vector<short> ataque, defensa;
        int pierdeAtaque, pierdeDefensa;
    } casos[] = {
        {{6, 3}, {4}, 0, 1}, {{5}, {5}, 1, 0}, {{2}, {6, 5, 1}, 1, 0}, {{6, 5, 1}, {6, 2}, 1, 1},
        {{3, 3, 3}, {2, 2, 2}, 0, 3}, {{4, 4}, {4, 4, 4}, 2, 0},
    };
    for (const Caso& c : casos) {
        const Perdidas p = CompararDados(c.ataque, c.defensa);
        EXPECT_EQ(p.ataque, c.pierdeAtaque);
        EXPECT_EQ(p.defensa, c.pierdeDefensa);
    }
    std::vector<short> v{2, 6, 3};
    OrdenarVector(v);
    EXPECT_EQ(v, (std::vector<short>{6, 3, 2}));
}

// The 412 fields as numbers.
std::vector<int> Campos412(const QString& m)
{
    std::vector<int> r;
    for (const QString& c : m.mid(5).split(u'|', Qt::SkipEmptyParts))
        r.push_back(c.toInt());
    return r;
}

TEST_F(Aceptadas, AtaqueConSemillaFija)
{
    // Country 3 (4 troops) against country 4 (2 troops): three dice against two.
    for (std::uint32_t semilla : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Pais(3, 1, 4);
        Pais(4, 2, 2, 1);
        Conquistas(0);
        Limpiar();
        mdlInterfase::Randomize(semilla);
        std::vector<short> a{mdlInterfase::Dado(), mdlInterfase::Dado(), mdlInterfase::Dado()};
        std::vector<short> d{mdlInterfase::Dado(), mdlInterfase::Dado()};
        OrdenarVector(a);
        OrdenarVector(d);
        const Perdidas p = CompararDados(a, d);
        mdlInterfase::Randomize(semilla);
        Atacar(e, 1, 3, 4);
        ASSERT_EQ(enviados.size(), 1u);
        EXPECT_EQ(enviados[0].indice, 0);
        const bool conquista = p.defensa == 2;
        const std::vector<int> esperado{a[0], a[1], a[2], d[0], d[1], 0, 3, 1, 4 - p.ataque - (conquista ? 1 : 0), 4,
                                        conquista ? 1 : 2, conquista ? 1 : 2 - p.defensa};
        EXPECT_EQ(Campos412(enviados[0].texto), esperado) << "semilla " << semilla;
        EXPECT_EQ(Tropas(3), esperado[8]);
        EXPECT_EQ(Dueno(4), esperado[10]);
        EXPECT_EQ(Tropas(4), esperado[11]);
        // A conquered country keeps none of the defender's fixed troops.
        EXPECT_EQ(Fijos(4), conquista ? 0 : 1);
        EXPECT_EQ(Valor("SELECT Par_Activo_Conquistas FROM Partidas"), conquista ? 1 : 0);
        EXPECT_EQ(Estado(), 1);
    }
}

TEST_F(Aceptadas, LasBajasSalenTambienDeLasTropasFijas)
{
    // Country 3: 4 troops, 3 of them fixed; country 4: 3 troops, all fixed.
    // Three dice against three: whoever loses troops is left with at most as
    // many fixed troops as troops (attacker 4-a troops, min(3, 4-a) fixed;
    // defender 3-d troops, 3-d fixed, or 0 when conquered).
    bool atacantePierde = false, defensorPierde = false;
    for (std::uint32_t semilla = 1; semilla <= 12; ++semilla) {
        Pais(3, 1, 4, 3);
        Pais(4, 2, 3, 3);
        mdlInterfase::Randomize(semilla);
        std::vector<short> a{mdlInterfase::Dado(), mdlInterfase::Dado(), mdlInterfase::Dado()};
        std::vector<short> d{mdlInterfase::Dado(), mdlInterfase::Dado(), mdlInterfase::Dado()};
        OrdenarVector(a);
        OrdenarVector(d);
        const Perdidas p = CompararDados(a, d);
        mdlInterfase::Randomize(semilla);
        Atacar(e, 1, 3, 4);
        const bool conquista = p.defensa == 3;
        atacantePierde = atacantePierde || p.ataque >= 2;
        defensorPierde = defensorPierde || (p.defensa > 0 && !conquista);
        EXPECT_EQ(Tropas(3), 4 - p.ataque - (conquista ? 1 : 0)) << "semilla " << semilla;
        EXPECT_EQ(Fijos(3), std::min(3, Tropas(3))) << "semilla " << semilla;
        EXPECT_EQ(Tropas(4), conquista ? 1 : 3 - p.defensa) << "semilla " << semilla;
        EXPECT_EQ(Fijos(4), conquista ? 0 : 3 - p.defensa) << "semilla " << semilla;
    }
    // The seeds cover both sides cutting into their fixed troops.
    EXPECT_TRUE(atacantePierde);
    EXPECT_TRUE(defensorPierde);
}

// Attacks until the dice give a conquest (4 troops against 1 wins most throws).
void Conquistar(Mesa& m, int desde, int hasta)
{
    for (std::uint32_t s = 1; m.Dueno(hasta) != m.Dueno(desde); ++s) {
        ASSERT_LT(s, 50u);
        m.Pais(desde, m.Dueno(desde), 4);
        mdlInterfase::Randomize(s);
        Atacar(m.e, 1, desde, hasta);
    }
}

TEST_F(Aceptadas, ConquistaDelUltimoPaisElimina)
{
    Pais(4, 1, 3);
    Pais(5, 1, 3);
    Pais(6, 2, 1, 1);
    Conquistar(*this, 5, 6);
    EXPECT_EQ(Tropas(5), 3);
    EXPECT_EQ(Tropas(6), 1);
    EXPECT_EQ(Fijos(6), 0);
    EXPECT_EQ(Valor("SELECT Jug_Eliminado_Por FROM Jugadores WHERE Col_Id = 2"), 1);
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{"El jugador Negro ha conquistado Zeta.", "Se ha pasado una tropa de Epsilon a Zeta."}));
}

TEST_F(Aceptadas, ConquistaQueNoEsLaUltimaNoElimina)
{
    Pais(4, 2, 1);
    Conquistar(*this, 3, 4);
    EXPECT_EQ(Valor("SELECT Jug_Eliminado_Por FROM Jugadores WHERE Col_Id = 2"), 0);
}

TEST_F(Aceptadas, ReagruparFijaLasTropasYTerminaLosAtaques)
{
    Mover(e, 1, 1, 2, 2, 1);
    EXPECT_EQ(Recibidos(3), QStringList{ArmarMensaje(414, 1, 1, 1, 2, 1, 5, 1)});
    EXPECT_EQ(Tropas(1), 1);
    EXPECT_EQ(Tropas(2), 5);
    EXPECT_EQ(Fijos(2), 2);
    EXPECT_EQ(Estado(), 2);
    EXPECT_EQ(log.last(), QStringLiteral("Se han movido 2 tropa/s de Alfa a Beta."));
    // Of country 2's five troops two are fixed: three may still leave it, keeping one free.
    Limpiar();
    Mover(e, 1, 2, 3, 3, 1);
    EXPECT_EQ(Recibidos(1).first().left(4), QStringLiteral("#399"));
    Limpiar();
    Mover(e, 1, 2, 3, 2, 1);
    EXPECT_EQ(Tropas(2), 3);
    EXPECT_EQ(Tropas(3), 5);
    EXPECT_EQ(Fijos(3), 2);
    Limpiar();
    Pais(4, 2, 1);
    Atacar(e, 1, 3, 4);
    EXPECT_EQ(Recibidos(1), QStringList{ArmarMensaje(399, "Error", -1)});
}

TEST_F(Aceptadas, SeguimientoSoloDesdeLaUltimaConquista)
{
    Pais(4, 2, 1);
    Conquistar(*this, 3, 4);
    ASSERT_EQ(Tropas(3), 3);
    Limpiar();
    Mover(e, 1, 3, 4, 1, 0);
    EXPECT_EQ(Recibidos(2), QStringList{ArmarMensaje(414, 3, 1, 2, 4, 1, 2, 0)});
    EXPECT_EQ(Fijos(4), 0);
    EXPECT_EQ(Estado(), 1);
    EXPECT_EQ(log.last(), QStringLiteral("Se han pasado 1 tropa/s más de Gamma a Delta."));
    // Still the same conquest: a second follow-up is allowed, and the troops
    // that followed are free to move on.
    Pais(3, 1, 4);
    Limpiar();
    Mover(e, 1, 3, 4, 1, 0);
    EXPECT_EQ(Tropas(4), 3);
    const QString soloConquista = ArmarMensaje(
        399,
        "No es posible efectuar el movimiento. Solo se pueden pasar tropas al país recién conquistado desde el país "
        "que lo conquistó.",
        -1);
    for (auto [desde, hasta] : {std::pair{4, 3}, std::pair{2, 3}, std::pair{1, 2}}) {
        Limpiar();
        Mover(e, 1, desde, hasta, 1, 0);
        EXPECT_EQ(Recibidos(1), QStringList{soloConquista}) << desde << "->" << hasta;
    }
    // The next attack ends the follow-up.
    Pais(5, 2, 3);
    Pais(4, 1, 3);
    Limpiar();
    Atacar(e, 1, 4, 5);
    Pais(3, 1, 4);
    Limpiar();
    Mover(e, 1, 3, 4, 1, 0);
    EXPECT_EQ(Recibidos(1), QStringList{soloConquista});
    // And so does the end of the turn, even when the same player comes back.
    Pais(4, 2, 1);
    Conquistar(*this, 3, 4);
    Valor("UPDATE Partidas SET Par_Ronda_Nro = 5");
    Limpiar();
    Mover(e, 1, 3, 4, 1, 0);
    EXPECT_EQ(Recibidos(1), QStringList{soloConquista});
}

TEST_F(Aceptadas, TomarTarjetaLibreYSoloLaVeElQueLaToma)
{
    // Every card but the one of country 6 is held: that one must be drawn.
    for (int p = 1; p <= 4; ++p)
        Mano(2, p);
    Mano(1, 5, true);
    Conquistas(1);
    Canjes(1, 3);
    TomarTarjeta(e, 1);
    EXPECT_EQ(Recibidos(2), QStringList{ArmarMensaje(416, 1, 2)});
    EXPECT_EQ(Recibidos(1), (QStringList{ArmarMensaje(416, 1, 2), ArmarMensaje(417, 6, 2, "N")}));
    EXPECT_EQ(Valor("SELECT Col_Id FROM Jugadores_Tarjetas WHERE Tar_Id = 16"), 1);
    EXPECT_EQ(Estado(), 3);
    EXPECT_EQ(log.last(), QStringLiteral("El jugador Negro tomó tarjeta."));
    // Once a turn: the second is refused by the turn state.
    Limpiar();
    TomarTarjeta(e, 1);
    EXPECT_EQ(Recibidos(1), QStringList{ArmarMensaje(399, "Error", -1)});
}

TEST_F(Aceptadas, CobrarSumaTropasFijas)
{
    Mano(1, 1);
    Mano(1, 2);
    CobrarTarjeta(e, 1, 1);
    EXPECT_EQ(Recibidos(2), QStringList{ArmarMensaje(419, 1, 1, 5)});
    EXPECT_EQ(Tropas(1), 5);
    EXPECT_EQ(Fijos(1), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Jugadores_Tarjetas WHERE Jut_Cobrada = 'S'"), 1);
    EXPECT_EQ(Estado(), 4);
    EXPECT_EQ(log.last(), QStringLiteral("El Jugador Negro cobró tarjeta del país Alfa"));
    // A second card in the same turn; a regroup can no longer take the bonus away.
    Limpiar();
    CobrarTarjeta(e, 1, 2);
    EXPECT_EQ(Recibidos(1), QStringList{ArmarMensaje(419, 2, 1, 5)});
    EXPECT_EQ(Estado(), 4);
    // Replayed: refused.
    Limpiar();
    CobrarTarjeta(e, 1, 2);
    EXPECT_EQ(Recibidos(1),
              QStringList{ArmarMensaje(399, "No es posible Cobrar la Tarjeta ya que la misma ya fue cobrada.", -1)});
}

TEST_F(Aceptadas, CobrarTrasTomarPasaAlEstadoCinco)
{
    Turno(1, 3);
    Mano(1, 2);
    CobrarTarjeta(e, 1, 2);
    EXPECT_EQ(Estado(), 5);
}

TEST_F(Aceptadas, FigurasQueSeCanjean)
{
    struct Caso {
        int f1, f2, f3;
        bool vale;
    } casos[] = {{1, 2, 3, true}, {2, 2, 2, true}, {1, 1, 4, true}, {4, 4, 4, true}, {4, 2, 2, true},
                 {1, 1, 2, false}, {3, 3, 1, false}};
    for (const Caso& c : casos) {
        Valor("DELETE FROM Jugadores_Tarjetas");
        Canjes(1, 0);
        Pool(1, 0, 0);
        Turno(0, 0);
        Figura(1, c.f1);
        Figura(2, c.f2);
        Figura(3, c.f3);
        for (int p = 1; p <= 3; ++p)
            Mano(1, p, p == 2); // a collected card can be exchanged too
        Limpiar();
        CanjearTarjeta(e, 1, 1, 2, 3);
        EXPECT_EQ(Libres(1), c.vale ? 4 : 0) << c.f1 << c.f2 << c.f3;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM Jugadores_Tarjetas"), c.vale ? 0 : 3);
    }
}

TEST_F(Aceptadas, CanjesSucesivosYSusMensajes)
{
    // Options 50..53 are 4, 7, 10 and 5: the fourth exchange earns 10 + 2 x 5.
    Turno(0, 0);
    int libres = 0;
    int n = 0;
    for (int bonus : {4, 7, 10, 20, 25}) {
        ++n;
        for (int p : {1, 3, 4})
            Mano(1, p);
        Mano(2, 5);
        Limpiar();
        CanjearTarjeta(e, 1, 4, 1, 3);
        libres += bonus;
        EXPECT_EQ(Libres(1), libres);
        EXPECT_EQ(Valor("SELECT Jug_Nro_Canje FROM Jugadores WHERE Col_Id = 1"), n);
        EXPECT_EQ(Recibidos(1),
                  (QStringList{ArmarMensaje(421, 4, 1, 3), QStringLiteral("#406|1|%1|0|0|0|0|0|0|").arg(libres),
                               ArmarMensaje(416, 1, 0), ArmarMensaje(424, 1, n)}));
        EXPECT_EQ(Recibidos(2).size(), 3);
        EXPECT_EQ(Estado(), 0);
        // The other player's card stays in his hand.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM Jugadores_Tarjetas WHERE Col_Id = 2"), 1);
        Valor("DELETE FROM Jugadores_Tarjetas");
    }
    EXPECT_EQ(log.last(), QStringLiteral("El jugador Negro canjeó las tarjetas de Delta, Alfa, Gamma"));
}

TEST_F(Aceptadas, CartasCanjeadasVuelvenAlMazo)
{
    Turno(0, 0);
    for (int p : {1, 3, 4})
        Mano(1, p);
    CanjearTarjeta(e, 1, 1, 3, 4);
    // The same request once more finds no cards to exchange.
    Limpiar();
    CanjearTarjeta(e, 1, 1, 3, 4);
    EXPECT_EQ(Recibidos(1), QStringList{ArmarMensaje(
                                399, "Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas", -1)});
    EXPECT_EQ(Libres(1), 4);
    // Colour 2 holds every other card: the next draw must be one of the three.
    for (int p : {2, 5, 6})
        Mano(2, p);
    Turno(1, 1);
    Conquistas(1);
    Limpiar();
    TomarTarjeta(e, 1);
    const int tarjeta = Valor("SELECT Tar_Id FROM Jugadores_Tarjetas WHERE Col_Id = 1");
    EXPECT_TRUE(tarjeta == 11 || tarjeta == 13 || tarjeta == 14) << tarjeta;
}

// A write that fails halfway leaves nothing of the request behind and sends nothing.
TEST_F(Aceptadas, FallaAMitadDeLaEscrituraNoDejaRastro)
{
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<void()> pedido;
    } casos[] = {
        {"agregar",
         [&] {
             Turno(0, 0);
             Pool(1, 0, 5);
         },
         [&] { AgregarTropas(e, 1, 2, 3); }},
        {"mover", [&] { Turno(1, 1); }, [&] { Mover(e, 1, 1, 2, 1, 1); }},
        {"cobrar",
         [&] {
             Turno(1, 1);
             Mano(1, 2);
         },
         [&] { CobrarTarjeta(e, 1, 2); }},
    };
    // Country 2 cannot be written: every request above writes something else first.
    mdlInterfase::EjecutarComando(
        "CREATE TEMP TRIGGER Falla BEFORE UPDATE ON Tropas WHEN NEW.Pas_Id = 2 BEGIN SELECT RAISE(ABORT, 'falla'); END");
    for (const Caso& c : casos) {
        c.preparar();
        const QByteArray antes = Huella();
        const size_t reportes = errores->size();
        Limpiar();
        c.pedido();
        EXPECT_EQ(Huella(), antes) << c.nombre;
        EXPECT_TRUE(enviados.empty()) << c.nombre;
        EXPECT_EQ(errores->size(), reportes + 1) << c.nombre;
    }
    mdlInterfase::EjecutarComando("DROP TRIGGER Falla");
    errores.reset(new soporte::RegistroErrores);
}

} // namespace
} // namespace prueba
