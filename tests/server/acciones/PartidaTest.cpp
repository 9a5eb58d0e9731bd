// A whole game over TCP with a fixed seed, played by two scripted players to a
// victory. After every request and its answers the board that one player has
// built only from what it received must equal the server's database, and the
// board's invariants must hold.
#include "Sesion.h"
#include "Vista.h"

#include <memory>
#include <set>

namespace soporte {
namespace {

using Catalogo::Codigo;

class Partida : public SesionServidor {
protected:
    Partida() { qputenv("ZENTARNET_SEED", "11"); }

    void CargarMapa()
    {
        espia = std::make_unique<Espia>(servidor.RutaBaseDatos());
        espia->Leer(QStringLiteral("SELECT Pas_Id, Con_Id FROM Paises WHERE Pas_Id > 0"),
              [&](QSqlQuery& q) { continente[q.value(0).toInt()] = q.value(1).toInt(); });
        espia->Leer(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites"),
              [&](QSqlQuery& q) { limites.insert({q.value(0).toInt(), q.value(1).toInt()}); });
    }

    // A player's picture against the database, and the board's invariants.
    // Called with the player whose request has just been answered in full.
    void Comprobar(ClientePrueba& c, const char* paso)
    {
        const Vista v = VistaDe(c.Recibidos());
        int filas = 0;
        espia->Leer(QStringLiteral("SELECT Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = "
                             "(SELECT MAX(Par_Id) FROM Partidas WHERE Par_Nombre = '@ACTUAL@')"),
              [&](QSqlQuery& q) {
                  ++filas;
                  const int pais = q.value(0).toInt();
                  const int tropas = q.value(2).toInt();
                  const int fijos = q.value(3).toInt();
                  ASSERT_TRUE(v.paises.count(pais)) << paso;
                  EXPECT_EQ(v.paises.at(pais).dueno, q.value(1).toInt()) << paso << " pais " << pais;
                  EXPECT_EQ(v.paises.at(pais).tropas, tropas) << paso << " pais " << pais;
                  EXPECT_GE(tropas, 1) << paso;
                  // Battle losses may leave fewer troops than fixed ones: none can move then.
                  EXPECT_GE(fijos, 0) << paso;
              });
        EXPECT_EQ(filas, static_cast<int>(continente.size()));
        std::map<int, QStringList> pools;
        espia->Leer(QStringLiteral("SELECT Col_Id, Tdi_Cantidad FROM Tropas_Disponibles ORDER BY Col_Id, Con_Id"),
              [&](QSqlQuery& q) {
                  EXPECT_GE(q.value(1).toInt(), 0) << paso;
                  pools[q.value(0).toInt()].append(q.value(1).toString());
              });
        EXPECT_EQ(pools, v.pools) << paso;
        espia->Leer(QStringLiteral("SELECT Col_Id, COUNT(*) FROM Jugadores_Tarjetas GROUP BY Col_Id"), [&](QSqlQuery& q) {
            EXPECT_LE(q.value(1).toInt(), 5) << paso;
            EXPECT_EQ(v.cartas.count(q.value(0).toInt()) ? v.cartas.at(q.value(0).toInt()) : 0, q.value(1).toInt())
                << paso;
        });
    }

    // Sends a request and handles events until an answer with that code arrives
    // after it; a refusal is a fault of the script unless it is allowed.
    std::optional<QStringList> Pedido(ClientePrueba& c, const QString& texto, int codigo, bool negativaPosible = false)
    {
        const size_t marca = c.Recibidos().size();
        c.Enviar(texto);
        for (int i = 0; i < 2500; ++i) {
            for (size_t k = marca; k < c.Recibidos().size(); ++k) {
                const Recibido& r = c.Recibidos()[k];
                if (r.codigo == codigo)
                    return r.campos;
                if (r.codigo == Codigo::MostrarError) {
                    EXPECT_TRUE(negativaPosible) << texto.toStdString() << " -> " << r.campos.join(u'|').toStdString();
                    return std::nullopt;
                }
            }
            c.Procesar(2);
        }
        ADD_FAILURE() << "sin respuesta a " << texto.toStdString();
        return std::nullopt;
    }

    // Turn starts and victories a peer has seen.
    static int Turnos(const ClientePrueba& c)
    {
        int n = 0;
        for (const Recibido& r : c.Recibidos())
            n += r.codigo == Codigo::InformarInicioTurno || r.codigo == Codigo::MisionCumplida;
        return n;
    }

    bool Limita(int a, int b) const { return limites.count({a, b}) > 0; }

    void TurnoDeColocacion(ClientePrueba& c, int yo)
    {
        Vista v = VistaDe(c.Recibidos());
        // Any three cards that make a set.
        std::vector<std::pair<int, int>> mano;
        for (const auto& [pais, carta] : v.mano)
            mano.push_back({pais, carta.left(1).toInt()});
        for (size_t i = 0; i < mano.size(); ++i)
            for (size_t j = i + 1; j < mano.size(); ++j)
                for (size_t k = j + 1; k < mano.size(); ++k) {
                    const int a = mano[i].second, b = mano[j].second, d = mano[k].second;
                    if (a == 4 || b == 4 || d == 4 || (a == b && b == d) || (a != b && b != d && a != d)) {
                        Pedido(c, Catalogo::AlServidor(Codigo::CanjearTarjeta, mano[i].first, mano[j].first, mano[k].first),
                               Codigo::ActualizarCanjesJugador);
                        Comprobar(c, "canje");
                        i = j = k = mano.size();
                    }
                }
        v = VistaDe(c.Recibidos());
        for (int pool = 0; pool <= 6; ++pool) {
            const int cantidad = v.pools[yo].value(pool).toInt();
            if (cantidad <= 0)
                continue;
            // A continent's troops go to that continent; free troops to the
            // strongest country on a border.
            int mejor = 0;
            for (const auto& [pais, p] : v.paises) {
                if (p.dueno != yo || (pool > 0 && continente[pais] != pool))
                    continue;
                bool frontera = false;
                for (const auto& [otro, q] : v.paises)
                    frontera = frontera || (q.dueno != yo && Limita(pais, otro));
                if (mejor == 0 || (frontera && p.tropas > v.paises[mejor].tropas))
                    mejor = pais;
            }
            ASSERT_NE(mejor, 0);
            Pedido(c, Catalogo::AlServidor(Codigo::AgregarTropas, mejor, cantidad), Codigo::AckAgregarTropas);
            Comprobar(c, "agregar");
        }
    }

    void TurnoDeAccion(ClientePrueba& c, int yo)
    {
        int conquistas = 0;
        for (int intento = 0; intento < 40; ++intento) {
            const Vista v = VistaDe(c.Recibidos());
            int desde = 0, hasta = 0, ventaja = 0;
            for (const auto& [a, pa] : v.paises)
                for (const auto& [b, pb] : v.paises)
                    if (pa.dueno == yo && pb.dueno != yo && pa.tropas > 1 && pa.tropas - pb.tropas > ventaja &&
                        Limita(a, b)) {
                        desde = a;
                        hasta = b;
                        ventaja = pa.tropas - pb.tropas;
                    }
            if (desde == 0)
                break;
            const auto r = Pedido(c, Catalogo::AlServidor(Codigo::Atacar, desde, hasta), Codigo::AckAtacar);
            ASSERT_TRUE(r);
            Comprobar(c, "ataque");
            if (r->at(10).toInt() == yo) {
                ++conquistas;
                const int quedan = r->at(8).toInt();
                if (quedan > 1) {
                    Pedido(c, Catalogo::AlServidor(Codigo::Mover, desde, hasta, std::min(2, quedan - 1), 0),
                           Codigo::AckMover);
                    Comprobar(c, "seguimiento");
                }
            }
        }
        if (conquistas > 0) {
            // A full hand is refused with code 0.
            if (Pedido(c, Catalogo::AlServidor(Codigo::TomarTarjeta), Codigo::MostrarTarjeta, true))
                Comprobar(c, "tomar");
            const Vista v = VistaDe(c.Recibidos());
            for (const auto& [pais, carta] : v.mano)
                if (carta.endsWith(u'N') && v.paises.at(pais).dueno == yo) {
                    Pedido(c, Catalogo::AlServidor(Codigo::CobrarTarjeta, pais), Codigo::AckCobrarTarjeta);
                    Comprobar(c, "cobrar");
                    break;
                }
        }
    }

    std::unique_ptr<Espia> espia;
    std::map<int, int> continente;
    std::set<std::pair<int, int>> limites;
};

TEST_F(Partida, DosJugadoresHastaLaVictoria)
{
    ClientePrueba& adm = Administrador();
    // A common objective of 40 countries takes every kind of round, cards and exchanges.
    adm.Enviar(QStringLiteral("#303|32|40|30|N|"));
    ASSERT_TRUE(adm.Esperar(Codigo::EnviarOpciones));
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
    ASSERT_TRUE(adm.Esperar(Codigo::InformarInicioTurno));
    CargarMapa();
    Comprobar(b, "inicio");
    std::map<int, ClientePrueba*> por_color{{1, &adm}, {2, &b}};
    // The peer that saw the last turn change; the next player first catches up with it.
    ClientePrueba* ultimo = &b;
    int turnos = 0;
    for (; VistaDe(ultimo->Recibidos()).ganador == 0; ++turnos) {
        ASSERT_LT(turnos, 400) << "la partida no termina";
        const Vista v = VistaDe(ultimo->Recibidos());
        ClientePrueba& c = *por_color.at(v.activo);
        for (int i = 0; i < 2500 && Turnos(c) < Turnos(*ultimo); ++i)
            c.Procesar(2);
        ASSERT_EQ(Turnos(c), Turnos(*ultimo));
        if (v.tipoRonda == 1)
            ASSERT_NO_FATAL_FAILURE(TurnoDeAccion(c, v.activo));
        else
            ASSERT_NO_FATAL_FAILURE(TurnoDeColocacion(c, v.activo));
        // The turn ends with the next turn's start, or with the victory.
        const int antes = Turnos(c);
        c.Pedir(Codigo::FinTurno);
        for (int i = 0; i < 2500 && Turnos(c) == antes; ++i)
            c.Procesar(2);
        ASSERT_GT(Turnos(c), antes) << (c.Recibidos().empty() ? "" : c.Recibidos().back().campos.join(u'|').toStdString());
        Comprobar(c, "fin de turno");
        ultimo = &c;
    }
    const int ganador = VistaDe(ultimo->Recibidos()).ganador;
    int guardado = 0;
    espia->Leer(QStringLiteral("SELECT Par_Jug_Ganador FROM Partidas WHERE Par_Nombre = '@ACTUAL@'"),
          [&](QSqlQuery& q) { guardado = q.value(0).toInt(); });
    EXPECT_EQ(guardado, ganador);
    // A replay of the won game ends with the victory.
    adm.Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(adm.Esperar(Codigo::ActualizarEstadoTurno));
    adm.Procesar(300);
    EXPECT_EQ(adm.Recibidos().back().codigo, Codigo::MisionCumplida);
    EXPECT_EQ(adm.Recibidos().back().campos.at(0).toInt(), ganador);
    // The seed's game went through every kind of action.
    std::map<int, int> vistos;
    for (const Recibido& r : adm.Recibidos())
        ++vistos[r.codigo];
    for (int codigo : {Codigo::AckAgregarTropas, Codigo::AckAtacar, Codigo::AckMover, Codigo::MostrarTarjeta,
                       Codigo::AckCobrarTarjeta, Codigo::ActualizarCanjesJugador})
        EXPECT_GT(vistos[codigo], 0) << codigo;
    RecordProperty("turnos", turnos);
}

} // namespace
} // namespace soporte
