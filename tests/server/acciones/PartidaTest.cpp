// A whole game over TCP with a fixed seed, played by two scripted players to a
// victory. Each player keeps a board built only from the broadcasts it got.
// After every message the board's invariants must hold and, while the database
// holds still for the request being answered, what the message tells must be
// in the database; after every request the whole board must equal it. A few
// times in the game one player resynchronises and the other comes back on a
// new connection: both rebuild the board of a player that stayed.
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

    static QString Sql(const char* texto)
    {
        return QString::fromLatin1(texto).replace(
            QStringLiteral("@P"), QStringLiteral("(SELECT MAX(Par_Id) FROM Partidas WHERE Par_Nombre = '@ACTUAL@')"));
    }

    struct Fila {
        int dueno = 0, tropas = 0, fijos = 0;
    };
    Fila FilaDe(int pais)
    {
        Fila f;
        espia->Leer(Sql("SELECT Col_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = @P AND Pas_Id = %1").arg(pais),
                    [&](QSqlQuery& q) { f = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}; });
        return f;
    }
    QStringList PoolDe(int color)
    {
        QStringList p;
        espia->Leer(Sql("SELECT Tdi_Cantidad FROM Tropas_Disponibles WHERE Col_Id = %1 ORDER BY Con_Id").arg(color),
                    [&](QSqlQuery& q) { p.append(q.value(0).toString()); });
        return p;
    }
    int Numero(const QString& sql)
    {
        int n = 0;
        espia->Leer(sql, [&](QSqlQuery& q) { n = q.value(0).toInt(); });
        return n;
    }
    int CartasDe(int color) { return Numero(Sql("SELECT COUNT(*) FROM Jugadores_Tarjetas WHERE Col_Id = %1").arg(color)); }
    int CanjesDe(int color)
    {
        return Numero(Sql("SELECT Jug_Nro_Canje FROM Jugadores WHERE Par_Id = @P AND Col_Id = %1").arg(color));
    }
    int Ganador() { return Numero(Sql("SELECT Par_Jug_Ganador FROM Partidas WHERE Par_Id = @P")); }

    // One country of a board against its row.
    void CompararPais(const Vista& v, int pais, const std::string& paso)
    {
        const Fila f = FilaDe(pais);
        ASSERT_TRUE(v.paises.count(pais)) << paso << " pais " << pais;
        EXPECT_EQ(v.paises.at(pais).dueno, f.dueno) << paso << " pais " << pais;
        EXPECT_EQ(v.paises.at(pais).tropas, f.tropas) << paso << " pais " << pais;
        if (v.fijosConocidos) {
            EXPECT_EQ(v.fijos.count(pais) ? v.fijos.at(pais) : 0, f.fijos) << paso << " fijos " << pais;
        }
        EXPECT_GE(f.tropas, 1) << paso;
        EXPECT_GE(f.fijos, 0) << paso;
        EXPECT_LE(f.fijos, f.tropas) << paso << " pais " << pais;
    }

    // What one broadcast tells, against the database (that holds still while
    // the request that caused it is being answered).
    void Afirmaciones(const Vista& v, const Recibido& r)
    {
        const std::string paso = "mensaje " + std::to_string(r.codigo) + " " + r.campos.join(u'|').toStdString();
        auto n = [&](int k) { return r.campos.at(k).toInt(); };
        switch (r.codigo) {
        case Codigo::ActualizarPais:
        case Codigo::AckCobrarTarjeta:
            return CompararPais(v, n(0), paso);
        case Codigo::AckAtacar:
            CompararPais(v, n(6), paso);
            return CompararPais(v, n(9), paso);
        case Codigo::AckMover:
            CompararPais(v, n(0), paso);
            return CompararPais(v, n(3), paso);
        case Codigo::InformarTropasDisponibles:
            EXPECT_EQ(v.pools.at(n(0)), PoolDe(n(0))) << paso;
            return;
        case Codigo::ActualizarTarjetasJugadores:
            EXPECT_EQ(n(1), CartasDe(n(0))) << paso;
            return;
        case Codigo::ActualizarCanjesJugador:
            EXPECT_EQ(n(1), CanjesDe(n(0))) << paso;
            return;
        case Codigo::MisionCumplida:
            EXPECT_EQ(n(0), Ganador()) << paso;
            return;
        default:
            return;
        }
    }

    // The board's invariants, on every country a board knows.
    void Invariantes(const Vista& v, int codigo)
    {
        for (const auto& [pais, p] : v.paises) {
            EXPECT_GE(p.dueno, 1) << codigo << " pais " << pais;
            EXPECT_GE(p.tropas, 1) << codigo << " pais " << pais;
            if (v.fijosConocidos) {
                const int f = v.fijos.count(pais) ? v.fijos.at(pais) : 0;
                EXPECT_GE(f, 0) << codigo << " pais " << pais;
                EXPECT_LE(f, p.tropas) << codigo << " pais " << pais;
            }
        }
    }

    // Brings a player's board up to the messages it has received, one at a time.
    void Seguir(ClientePrueba& c)
    {
        const auto it = seguidos.find(&c);
        if (it == seguidos.end())
            return;
        Seguimiento& s = it->second;
        for (; s.leidos < c.Recibidos().size(); ++s.leidos) {
            const Recibido& r = c.Recibidos()[s.leidos];
            // Every replay ends with the turn state.
            if (r.codigo == Codigo::ActualizarEstadoTurno)
                s.modelo.repeticion = false;
            if (!EsDifusion(r.codigo))
                continue;
            Aplicar(s.modelo, r);
            ++mensajes;
            Invariantes(s.modelo, r.codigo);
            if (&c == atendido && !s.modelo.repeticion)
                Afirmaciones(s.modelo, r);
        }
    }

    // A player's whole board against the database, once it holds still and
    // the player has got everything up to then.
    void Comprobar(ClientePrueba& c, const char* paso)
    {
        Seguir(c);
        const Vista& v = seguidos.at(&c).modelo;
        int filas = 0;
        espia->Leer(Sql("SELECT Pas_Id FROM Tropas WHERE Par_Id = @P"), [&](QSqlQuery& q) {
            ++filas;
            CompararPais(v, q.value(0).toInt(), paso);
        });
        EXPECT_EQ(filas, static_cast<int>(continente.size()));
        EXPECT_EQ(v.paises.size(), continente.size()) << paso;
        std::map<int, QStringList> pools;
        espia->Leer(QStringLiteral("SELECT Col_Id, Tdi_Cantidad FROM Tropas_Disponibles ORDER BY Col_Id, Con_Id"),
              [&](QSqlQuery& q) {
                  EXPECT_GE(q.value(1).toInt(), 0) << paso;
                  pools[q.value(0).toInt()].append(q.value(1).toString());
              });
        EXPECT_EQ(pools, v.pools) << paso;
        for (int color : {1, 2}) {
            EXPECT_LE(CartasDe(color), 5) << paso;
            EXPECT_EQ(v.cartas.count(color) ? v.cartas.at(color) : 0, CartasDe(color)) << paso << " color " << color;
            // Exchange counts are broadcast when they change, not replayed.
            if (v.canjes.count(color)) {
                EXPECT_EQ(v.canjes.at(color), CanjesDe(color)) << paso << " color " << color;
            }
        }
        EXPECT_EQ(v.ganador, Ganador()) << paso;
    }

    // Sends a request and handles events until an answer with that code arrives
    // after it; a refusal is a fault of the script unless it is allowed.
    std::optional<QStringList> Pedido(ClientePrueba& c, const QString& texto, int codigo, bool negativaPosible = false)
    {
        const size_t marca = c.Recibidos().size();
        Seguir(c);
        atendido = &c;
        c.Enviar(texto);
        for (int i = 0; i < 2500; ++i) {
            Seguir(c);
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

    // Turn starts and victories a peer has seen (a replay's own left out).
    int Turnos(ClientePrueba& c)
    {
        int n = -desfase[&c];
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

    struct Seguimiento {
        Vista modelo;
        size_t leidos = 0;
    };
    std::map<ClientePrueba*, Seguimiento> seguidos;
    std::map<ClientePrueba*, int> desfase;
    ClientePrueba* atendido = nullptr; // whose request the server is answering
    int mensajes = 0;
    std::unique_ptr<Espia> espia;
    std::map<int, int> continente;
    std::set<std::pair<int, int>> limites;
    // The board a replay gives: its broadcasts only, fixed troops unknown.
    Vista Repeticion(const ClientePrueba& c, size_t desde)
    {
        Vista v;
        v.repeticion = true;
        for (size_t k = desde; k < c.Recibidos().size(); ++k)
            if (EsDifusion(c.Recibidos()[k].codigo))
                Aplicar(v, c.Recibidos()[k]);
        return v;
    }

    // The active player asks for a replay and the other one comes back on a new
    // connection; both must rebuild the board of the active player, who stayed.
    // Returns the new connection.
    ClientePrueba* Reencuentro(ClientePrueba& queda, ClientePrueba& sale, int colorSale)
    {
        Comprobar(queda, "antes del reencuentro");
        Vista quedado = seguidos.at(&queda).modelo;
        EXPECT_TRUE(quedado.fijosConocidos);
        quedado.fijosConocidos = false;
        const std::string esperado = quedado.Tablero().toStdString();

        seguidos.at(&queda).modelo.repeticion = true;
        const size_t marca = queda.Recibidos().size();
        queda.Pedir(Codigo::Resincronizar);
        EXPECT_TRUE(queda.Esperar(Codigo::ActualizarEstadoTurno));
        EXPECT_EQ(Repeticion(queda, marca).Tablero().toStdString(), esperado);
        Comprobar(queda, "tras resincronizar");

        sale.Cerrar();
        seguidos.erase(&sale);
        ClientePrueba& vuelta = Nuevo();
        EXPECT_TRUE(vuelta.Esperar(Codigo::ConexionesActuales));
        vuelta.Olvidar();
        const size_t desde = vuelta.Recibidos().size();
        vuelta.Pedir(Codigo::ReconectarJugador, colorSale);
        const auto alta = vuelta.Esperar(Codigo::ConfirmarAlta, 8000);
        EXPECT_TRUE(alta && alta->at(0) == QStringLiteral("0"));
        EXPECT_TRUE(vuelta.Esperar(Codigo::ActualizarEstadoTurno));
        EXPECT_EQ(Repeticion(vuelta, desde).Tablero().toStdString(), esperado);
        // From here on the new connection's board is followed like any other:
        // its fixed troops are known again from the next action round.
        seguidos[&vuelta] = {Repeticion(vuelta, desde), vuelta.Recibidos().size()};
        seguidos[&vuelta].modelo.repeticion = false;
        desfase[&vuelta] = Turnos(vuelta) - Turnos(queda);
        queda.Procesar(50);
        Seguir(queda);
        return &vuelta;
    }
};

TEST_F(Partida, DosJugadoresHastaLaVictoria)
{
    ClientePrueba& adm = Administrador();
    // A common objective of 40 countries takes every kind of round, cards and exchanges.
    adm.Enviar(QStringLiteral("#303|32|40|30|N|"));
    ASSERT_TRUE(adm.Esperar(Codigo::EnviarOpciones));
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // Both boards are built from the very start: the deal has no fixed troops.
    for (ClientePrueba* c : {&adm, &b}) {
        seguidos[c] = {};
        seguidos[c].modelo.fijosConocidos = true;
        seguidos[c].leidos = c->Recibidos().size();
    }
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
    ASSERT_TRUE(adm.Esperar(Codigo::InformarInicioTurno));
    CargarMapa();
    Comprobar(b, "inicio");
    Comprobar(adm, "inicio");
    std::map<int, ClientePrueba*> por_color{{1, &adm}, {2, &b}};
    // The peer that saw the last turn change; the next player first catches up with it.
    ClientePrueba* ultimo = &b;
    int turnos = 0;
    int reencuentros = 0;
    int ultimoReencuentro = 0;
    for (; VistaDe(ultimo->Recibidos()).ganador == 0; ++turnos) {
        ASSERT_LT(turnos, 400) << "la partida no termina";
        const Vista v = VistaDe(ultimo->Recibidos());
        ClientePrueba& c = *por_color.at(v.activo);
        atendido = nullptr; // what it gets now was told before the database moved on
        for (int i = 0; i < 2500 && Turnos(c) < Turnos(*ultimo); ++i)
            c.Procesar(2);
        ASSERT_EQ(Turnos(c), Turnos(*ultimo));
        Comprobar(c, "al empezar el turno");
        // Later in the game, with cards taken, fixed troops standing and
        // countries conquered, the first colour stays and the second comes back.
        if (v.activo == 1 && reencuentros < 3 && turnos - ultimoReencuentro >= 10 &&
            Numero(Sql("SELECT SUM(Tro_Fijos) FROM Tropas WHERE Par_Id = @P")) > 0 &&
            Numero(Sql("SELECT COUNT(*) FROM Jugadores_Tarjetas")) > 0) {
            ClientePrueba* vuelta = Reencuentro(c, *por_color.at(2), 2);
            ASSERT_FALSE(HasFatalFailure());
            if (ultimo == por_color.at(2))
                ultimo = vuelta;
            por_color[2] = vuelta;
            ++reencuentros;
            ultimoReencuentro = turnos;
        }
        if (v.tipoRonda == 1)
            ASSERT_NO_FATAL_FAILURE(TurnoDeAccion(c, v.activo));
        else
            ASSERT_NO_FATAL_FAILURE(TurnoDeColocacion(c, v.activo));
        // The turn ends with the next turn's start, or with the victory.
        const int antes = Turnos(c);
        Seguir(c);
        atendido = &c;
        c.Pedir(Codigo::FinTurno);
        for (int i = 0; i < 2500 && Turnos(c) == antes; ++i) {
            c.Procesar(2);
            Seguir(c);
        }
        ASSERT_GT(Turnos(c), antes) << (c.Recibidos().empty() ? "" : c.Recibidos().back().campos.join(u'|').toStdString());
        Comprobar(c, "fin de turno");
        ultimo = &c;
    }
    EXPECT_GE(reencuentros, 2);
    RecordProperty("reencuentros", reencuentros);
    RecordProperty("mensajes", mensajes);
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
