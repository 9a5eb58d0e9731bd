// The actions over TCP against the real server process: a hostile peer gets
// only refusals and changes nothing, in the opening and in an action turn
// (targets that do not border, accepted requests sent twice); a peer that asks for a resynchronisation,
// or comes back after losing its connection, rebuilds exactly the state of a
// peer that stayed connected.
#include "Sesion.h"
#include "Vista.h"
#include "mdlServidor.h"

#include <QFile>
#include <set>

namespace soporte {
namespace {

using Catalogo::Codigo;

class Red : public SesionServidor {
protected:
    // The server inherits the fixed seed: the deal is the same at every run.
    Red() { qputenv("ZENTARNET_SEED", "7"); }

    QString Volcado() { return Espia(servidor.RutaBaseDatos()).Volcado(); }

    // Two players; the game started and the first turn announced to both.
    void Empezar()
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
        adm.Pedir(Codigo::IniciarPartida);
        const auto turno = adm.Esperar(Codigo::InformarInicioTurno);
        ASSERT_TRUE(turno);
        ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
        activo = turno->at(0).toInt();
        a = activo == 1 ? &adm : &b;
        o = activo == 1 ? &b : &adm;
    }

    int PaisDe(ClientePrueba& c, int color)
    {
        for (const auto& [pais, estado] : VistaDe(c.Recibidos()).paises)
            if (estado.dueno == color)
                return pais;
        return 0;
    }

    // The bytes of the server's database file with every committed write in
    // it. The server idles between requests, so a checkpoint of the test's own
    // (TRUNCATE, which reports busy unless nobody reads or writes) copies the
    // log into the file and empties it; a second one finds nothing to copy
    // unless a write was committed in between. Two prints are equal exactly
    // when nothing was written, in any table, the log ones included.
    QByteArray Huella()
    {
        QByteArray bytes;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("huella"));
            db.setDatabaseName(servidor.RutaBaseDatos());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            EXPECT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0) << "the checkpoint found the database busy";
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("huella"));
        QFile f(servidor.RutaBaseDatos());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        EXPECT_FALSE(bytes.isEmpty());
        return bytes;
    }

    void CargarMapa()
    {
        Espia espia(servidor.RutaBaseDatos());
        espia.Leer(QStringLiteral("SELECT Pas_Id, Con_Id FROM Paises WHERE Pas_Id > 0"),
                   [&](QSqlQuery& q) { continente[q.value(0).toInt()] = q.value(1).toInt(); });
        espia.Leer(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites"),
                   [&](QSqlQuery& q) { limites.insert({q.value(0).toInt(), q.value(1).toInt()}); });
    }
    bool Limita(int x, int y) const { return limites.count({x, y}) > 0; }

    // Whether an own country has an enemy neighbour.
    bool EnFrontera(const Vista& v, int pais) const
    {
        for (const auto& [otro, q] : v.paises)
            if (q.dueno != v.paises.at(pais).dueno && Limita(pais, otro))
                return true;
        return false;
    }

    // The active player places all his troops, his free ones on his strongest
    // border country; then ends his turn and both players hear of the next one.
    void Colocar(bool repetir)
    {
        // The turn's pools may follow its start.
        a->Procesar(100);
        const Vista v = VistaDe(a->Recibidos());
        for (int pool = 0; pool <= 6; ++pool) {
            const int cantidad = v.pools.at(activo).value(pool).toInt();
            if (cantidad <= 0)
                continue;
            // Free troops go where most weak enemies border, so the first
            // action turn conquers soon.
            auto debiles = [&](int pais) {
                int n = 0;
                for (const auto& [otro, q] : v.paises)
                    n += q.dueno != activo && q.tropas == 1 && Limita(pais, otro);
                return n;
            };
            int mejor = 0;
            for (const auto& [pais, p] : v.paises)
                if (p.dueno == activo && (pool == 0 ? EnFrontera(v, pais) : continente[pais] == pool) &&
                    (mejor == 0 || debiles(pais) > debiles(mejor)))
                    mejor = pais;
            ASSERT_NE(mejor, 0);
            const QString pedido = Catalogo::AlServidor(Codigo::AgregarTropas, mejor, cantidad);
            a->Enviar(pedido);
            ASSERT_TRUE(a->Esperar(Codigo::AckAgregarTropas));
            ASSERT_TRUE(o->Esperar(Codigo::AckAgregarTropas));
            // The same placement again finds the pool spent.
            if (repetir) {
                ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, pedido));
            }
            repetir = false;
        }
        a->Pedir(Codigo::FinTurno);
        const auto turno = a->Esperar(Codigo::InformarInicioTurno);
        ASSERT_TRUE(turno);
        ASSERT_TRUE(o->Esperar(Codigo::InformarInicioTurno));
        if (turno->at(0).toInt() != activo) {
            activo = turno->at(0).toInt();
            std::swap(a, o);
        }
    }

    // A request that gets a refusal, nothing else to anybody, and writes nothing.
    void SoloNegativa(ClientePrueba& quien, const QString& pedido)
    {
        ClientePrueba& otro = &quien == a ? *o : *a;
        a->Procesar(100);
        o->Procesar(0);
        const QByteArray antes = Huella();
        const size_t vistos = quien.Recibidos().size();
        const size_t vistosOtro = otro.Recibidos().size();
        quien.Enviar(pedido);
        ASSERT_TRUE(quien.Esperar(Codigo::MostrarError)) << pedido.toStdString();
        quien.Procesar(300);
        otro.Procesar(0);
        EXPECT_EQ(quien.Recibidos().size(), vistos + 1) << pedido.toStdString();
        EXPECT_EQ(otro.Recibidos().size(), vistosOtro) << pedido.toStdString();
        EXPECT_TRUE(Huella() == antes) << pedido.toStdString();
    }

    std::map<int, int> continente;
    std::set<std::pair<int, int>> limites;
    int activo = 0;
    ClientePrueba* a = nullptr; // the active player
    ClientePrueba* o = nullptr; // the other one
};

TEST_F(Red, PeticionesHostilesSoloRecibenNegativas)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    const int otro = 3 - activo;
    const int propio = PaisDe(*a, activo);
    const int ajeno = PaisDe(*a, otro);
    const QString libres = VistaDe(a->Recibidos()).pools[activo].at(0);
    const QString sinCantidad = QStringLiteral("No es posible agregar tropas. La cantidad de tropas a agregar no puede ser cero.");
    const QString noTurno = QStringLiteral("Acción incorrecta. Imposible %1 dado que no es su turno. Intente resincronizarse.");
    struct Caso {
        ClientePrueba* quien;
        QString pedido;
        QString texto;
    } casos[] = {
        {o, Catalogo::AlServidor(Codigo::AgregarTropas, ajeno, 1),
         QStringLiteral("Acción incorrecta. Imposible agregar tropas, dado que no es su turno. Intente resincronizarse.")},
        {o, Catalogo::AlServidor(Codigo::Atacar, ajeno, propio), noTurno.arg("efectuar el ataque")},
        {o, Catalogo::AlServidor(Codigo::Mover, ajeno, ajeno, 1, 1), noTurno.arg("efectuar el movimiento")},
        {o, Catalogo::AlServidor(Codigo::TomarTarjeta), noTurno.arg("Tomar Tarjeta")},
        {o, Catalogo::AlServidor(Codigo::CobrarTarjeta, ajeno), noTurno.arg("Cobrar Tarjeta")},
        {o, Catalogo::AlServidor(Codigo::CanjearTarjeta, 1, 2, 3), noTurno.arg("Canjear Tarjeta")},
        {a, Catalogo::AlServidor(Codigo::AgregarTropas, ajeno, 1),
         QStringLiteral("No es posible agregar tropas. El país seleccionado no le pertenece")},
        {a, Catalogo::AlServidor(Codigo::AgregarTropas, propio, 999),
         QStringLiteral("No es posible agregar tropas. Tropas disponibles insuficientes. Tiene %1 tropas disponibles "
                        "libres y 0 tropas disponibles para el continente seleccionado. Consulte la ventana de Detalle "
                        "de Tropas Disponibles.")
             .arg(libres)},
        // Zero and negative amounts reach the placing rule and get its own text.
        {a, QStringLiteral("#410|%1|0|").arg(propio), sinCantidad},
        {a, QStringLiteral("#410|%1|-2|").arg(propio), sinCantidad},
        {a, QStringLiteral("#410|0|1|"), mdlServidor::kValorFueraDeRango},
        {a, QStringLiteral("#411|%1|99|").arg(propio), mdlServidor::kValorFueraDeRango},
        {a, Catalogo::AlServidor(Codigo::Atacar, propio, ajeno),
         QStringLiteral("No es posible efectuar un ataque en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::Mover, propio, propio, 1, 1),
         QStringLiteral("No es posible efectuar un movimiento en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::TomarTarjeta),
         QStringLiteral("No es posible Tomar Tarjeta en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::CobrarTarjeta, propio),
         QStringLiteral("No es posible Cobrar una Tarjeta en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::CanjearTarjeta, propio, ajeno, 1),
         QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas")},
    };
    const QString antes = Volcado();
    const QByteArray huella = Huella();
    const size_t vistosA = a->Recibidos().size();
    const size_t vistosO = o->Recibidos().size();
    size_t negativasA = 0;
    size_t negativasO = 0;
    for (const Caso& c : casos) {
        c.quien->Enviar(c.pedido);
        const auto r = c.quien->Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r) << c.pedido.toStdString();
        EXPECT_EQ(*r, (QStringList{c.texto, "-1"})) << c.pedido.toStdString();
        ++(c.quien == a ? negativasA : negativasO);
    }
    a->Procesar(300);
    o->Procesar(0);
    EXPECT_EQ(a->Recibidos().size(), vistosA + negativasA);
    EXPECT_EQ(o->Recibidos().size(), vistosO + negativasO);
    EXPECT_EQ(Volcado(), antes);
    EXPECT_TRUE(Huella() == huella);
}

// A seed whose first card falls on the taker's own country, so it can be collected.
class RedAccion : public Red {
protected:
    RedAccion() { qputenv("ZENTARNET_SEED", "3"); }

    // The two opening rounds, every troop on a border (the first placement
    // sent twice when asked).
    void HastaLaAccion(bool repetir)
    {
        for (int turno = 0; VistaDe(a->Recibidos()).tipoRonda != 1; ++turno) {
            ASSERT_LT(turno, 8);
            ASSERT_NO_FATAL_FAILURE(Colocar(repetir && turno == 0));
        }
    }

    // The first action turn: attacks from the strongest border country until a
    // conquest; where from, where to, and the troops left behind.
    void PrimeraConquista(int& desde, int& hasta, int& quedan)
    {
        a->Procesar(100);
        for (int intento = 0; intento < 40 && hasta == 0; ++intento) {
            const Vista v = VistaDe(a->Recibidos());
            int x = 0, y = 0;
            for (const auto& [pais, p] : v.paises)
                for (const auto& [otro, q] : v.paises)
                    if (p.dueno == activo && q.dueno != activo && p.tropas > 1 && Limita(pais, otro) &&
                        (x == 0 || p.tropas - q.tropas > v.paises.at(x).tropas - v.paises.at(y).tropas)) {
                        x = pais;
                        y = otro;
                    }
            ASSERT_NE(x, 0) << activo << "\n" << v.Tablero().toStdString();
            a->Pedir(Codigo::Atacar, x, y);
            const auto r = a->Esperar(Codigo::AckAtacar);
            ASSERT_TRUE(r);
            ASSERT_TRUE(o->Esperar(Codigo::AckAtacar));
            if (r->at(10).toInt() == activo) {
                desde = x;
                hasta = y;
                quedan = r->at(8).toInt();
            }
        }
        ASSERT_NE(hasta, 0) << "no conquest";
    }
};

TEST_F(RedAccion, EnAccionLimitesYPedidosRepetidos)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    CargarMapa();
    ASSERT_NO_FATAL_FAILURE(HastaLaAccion(true));
    int desde = 0, hasta = 0, quedan = 0;
    ASSERT_NO_FATAL_FAILURE(PrimeraConquista(desde, hasta, quedan));
    ASSERT_GT(quedan, 1);
    const Vista v = VistaDe(a->Recibidos());
    int lejano = 0, propioLejano = 0;
    for (const auto& [pais, p] : v.paises) {
        if (pais == desde || Limita(desde, pais))
            continue;
        (p.dueno == activo ? propioLejano : lejano) = pais;
    }
    ASSERT_NE(lejano, 0);
    ASSERT_NE(propioLejano, 0);
    // Targets that do not border the origin.
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, Catalogo::AlServidor(Codigo::Atacar, desde, lejano)));
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, Catalogo::AlServidor(Codigo::Mover, desde, propioLejano, 1, 1)));
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, Catalogo::AlServidor(Codigo::Mover, desde, propioLejano, 1, 0)));
    // Accepted requests sent a second time.
    const QString seguimiento = Catalogo::AlServidor(Codigo::Mover, desde, hasta, quedan - 1, 0);
    const QByteArray previa = Huella();
    a->Enviar(seguimiento);
    ASSERT_TRUE(a->Esperar(Codigo::AckMover));
    a->Procesar(100);
    // The print does see a committed write.
    EXPECT_FALSE(Huella() == previa);
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, seguimiento));
    a->Pedir(Codigo::TomarTarjeta);
    const auto carta = a->Esperar(Codigo::MostrarTarjeta);
    ASSERT_TRUE(carta);
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, Catalogo::AlServidor(Codigo::TomarTarjeta)));
    const int paisCarta = carta->at(0).toInt();
    a->Procesar(100);
    ASSERT_EQ(VistaDe(a->Recibidos()).paises.at(paisCarta).dueno, activo);
    a->Pedir(Codigo::CobrarTarjeta, paisCarta);
    ASSERT_TRUE(a->Esperar(Codigo::AckCobrarTarjeta));
    ASSERT_NO_FATAL_FAILURE(SoloNegativa(*a, Catalogo::AlServidor(Codigo::CobrarTarjeta, paisCarta)));
}

// Options sent during a game are checked as the start checks them, all of them
// or none: a value out of its range changes nothing, and the rules go on with
// the stored ones; a value in range is taken at once.
TEST_F(RedAccion, OpcionesFueraDeRangoDuranteLaPartida)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    ClientePrueba& adm = *clientes.front();
    for (const char* pedido : {"#303|20|-30|", "#303|1|32767|", "#303|1|diez|", "#303|1|5|20|-1|", "#303|53|-4|",
                               "#303|40|0|", "#304|20|-30|"}) {
        ASSERT_NO_FATAL_FAILURE(SoloNegativa(adm, QString::fromLatin1(pedido)));
        EXPECT_EQ(adm.Recibidos().back().campos, (QStringList{mdlServidor::kValorFueraDeRango, "-1"})) << pedido;
    }
    adm.Enviar(QStringLiteral("#303|20|4|"));
    ASSERT_TRUE(a->Esperar(Codigo::EnviarOpciones));
    ASSERT_TRUE(o->Esperar(Codigo::EnviarOpciones));

    CargarMapa();
    ASSERT_NO_FATAL_FAILURE(HastaLaAccion(false));
    int desde = 0, hasta = 0, quedan = 0;
    ASSERT_NO_FATAL_FAILURE(PrimeraConquista(desde, hasta, quedan));
    a->Pedir(Codigo::TomarTarjeta);
    const auto carta = a->Esperar(Codigo::MostrarTarjeta);
    ASSERT_TRUE(carta);
    const int pais = carta->at(0).toInt();
    a->Procesar(100);
    const Vista v = VistaDe(a->Recibidos());
    ASSERT_EQ(v.paises.at(pais).dueno, activo);
    a->Pedir(Codigo::CobrarTarjeta, pais);
    const auto cobro = o->Esperar(Codigo::AckCobrarTarjeta);
    ASSERT_TRUE(cobro);
    EXPECT_EQ(*cobro, (QStringList{QString::number(pais), QString::number(activo),
                                   QString::number(v.paises.at(pais).tropas + 4)}));
    // And the turn passes on.
    a->Pedir(Codigo::FinTurno);
    const auto turno = o->Esperar(Codigo::InformarInicioTurno);
    ASSERT_TRUE(turno);
    EXPECT_NE(turno->at(0).toInt(), activo);
}

TEST_F(Red, LaResincronizacionReconstruyeElJuego)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    // A placement, so the replay has something beyond the deal.
    const int propio = PaisDe(*a, activo);
    const int libres = VistaDe(a->Recibidos()).pools[activo].at(0).toInt();
    a->Pedir(Codigo::AgregarTropas, propio, libres);
    ASSERT_TRUE(a->Esperar(Codigo::AckAgregarTropas));
    ASSERT_TRUE(o->Esperar(Codigo::AckAgregarTropas));
    const Vista quedado = VistaDe(a->Recibidos());
    EXPECT_EQ(quedado.paises.at(propio).tropas, VistaDe(o->Recibidos()).paises.at(propio).tropas);

    const size_t marcaO = o->Recibidos().size();
    const size_t marcaA = a->Recibidos().size();
    o->Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(o->Esperar(Codigo::ActualizarEstadoTurno));
    a->Procesar(300);
    // The only message of the replay the others see is the requester's troops.
    ASSERT_EQ(a->Recibidos().size(), marcaA + 1);
    EXPECT_EQ(a->Recibidos().back().codigo, Codigo::InformarTropasDisponibles);
    EXPECT_EQ(a->Recibidos().back().campos.at(0).toInt(), 3 - activo);

    std::vector<int> codigos;
    for (size_t i = marcaO; i < o->Recibidos().size(); ++i)
        if (codigos.empty() || codigos.back() != o->Recibidos()[i].codigo)
            codigos.push_back(o->Recibidos()[i].codigo);
    EXPECT_EQ(codigos, (std::vector<int>{105, 301, 302, 402, 409, 406, 416, 303, 405, 307}));
    const Vista replay = VistaDe(o->Recibidos(), marcaO);
    EXPECT_EQ(replay.Tablero().toStdString(), quedado.Tablero().toStdString());
    EXPECT_EQ(o->Recibidos().back().campos.at(0), QStringLiteral("3"));
    // The player whose turn it is is told he is placing troops.
    a->Pedir(Codigo::Resincronizar);
    const auto estado = a->Esperar(Codigo::ActualizarEstadoTurno);
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->at(0), QStringLiteral("4"));

    // The same after losing the connection and coming back.
    const int colorO = 3 - activo;
    o->Cerrar();
    ClientePrueba& vuelta = Nuevo();
    ASSERT_TRUE(vuelta.Esperar(Codigo::ConexionesActuales));
    vuelta.Olvidar();
    const size_t marca = vuelta.Recibidos().size();
    vuelta.Pedir(Codigo::ReconectarJugador, colorO);
    const auto alta = vuelta.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(alta);
    ASSERT_EQ(alta->at(0), QStringLiteral("0"));
    ASSERT_TRUE(vuelta.Esperar(Codigo::ActualizarEstadoTurno));
    EXPECT_EQ(VistaDe(vuelta.Recibidos(), marca).Tablero().toStdString(), quedado.Tablero().toStdString());
}

TEST_F(Red, SinColorNiPartidaLaResincronizacionNoMolestaANadie)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // In the lobby there is only the connection table and the options to tell.
    adm.Procesar(100);
    size_t marca = b.Recibidos().size();
    const size_t marcaAdm = adm.Recibidos().size();
    b.Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(b.Esperar(Codigo::EnviarOpciones));
    b.Procesar(300);
    std::vector<int> codigos;
    for (size_t i = marca; i < b.Recibidos().size(); ++i)
        codigos.push_back(b.Recibidos()[i].codigo);
    EXPECT_EQ(codigos, (std::vector<int>{Codigo::ConexionesActuales, Codigo::EnviarOpciones}));
    EXPECT_EQ(adm.Recibidos().size(), marcaAdm);

    // In a running game a connection that holds no colour gets the board, and
    // nobody else hears of it.
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(adm.Esperar(Codigo::InformarInicioTurno));
    ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
    ClientePrueba& miron = Nuevo();
    ASSERT_TRUE(miron.Esperar(Codigo::ConexionesActuales));
    adm.Procesar(100);
    b.Procesar(0);
    const size_t vistosAdm = adm.Recibidos().size();
    const size_t vistosB = b.Recibidos().size();
    marca = miron.Recibidos().size();
    miron.Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(miron.Esperar(Codigo::ActualizarEstadoTurno));
    miron.Procesar(300);
    EXPECT_EQ(adm.Recibidos().size(), vistosAdm);
    EXPECT_EQ(b.Recibidos().size(), vistosB);
    for (size_t i = marca; i < miron.Recibidos().size(); ++i)
        EXPECT_TRUE(miron.Recibidos()[i].codigo != Codigo::MostrarMision &&
                    miron.Recibidos()[i].codigo != Codigo::MostrarTarjeta);
    EXPECT_EQ(VistaDe(miron.Recibidos(), marca).Tablero(), VistaDe(b.Recibidos()).Tablero());
}

} // namespace
} // namespace soporte
