// Two whole clients against the real server, played through their real
// windows: placing troops by clicks, attacks from the board's pop-up with the
// dice and the conquest question, a regroup, cards taken, collected and
// exchanged, the end of turns, a chat line and a resynchronisation. After
// every message a client handles, what that message brought agrees with the
// server's database, and the information window shows the country it shows
// as the client holds it; whenever the game rests, the whole board, the cards
// and the exchanges agree with it. Then the server stops: the windows that
// wait on it close, and no window keeps anything of the game, also when the
// next game's lobby opens on a new server.
#include "ClienteCompleto.h"
#include "VentanasPrueba.h"
#include "frmMapa.h"
#include "Captura.h"
#include "ConductorModal.h"
#include "Manos.h"
#include "Reglas.h"
#include "ServidorPrueba.h"
#include "frmChat.h"
#include "frmDados.h"
#include "frmJugadores.h"
#include "frmMision.h"
#include "frmOpciones.h"
#include "frmPropiedades.h"
#include "frmSeleccionColor.h"
#include "frmTarjetas.h"
#include "frmTropasDisponibles.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// The current game as the server's database holds it, read apart from the
// server (read only; the server commits before it sends).
class BaseServidor {
public:
    explicit BaseServidor(const QString& ruta) : nombre_(QStringLiteral("partida_%1").arg(++cuenta_))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
    }
    ~BaseServidor() { QSqlDatabase::removeDatabase(nombre_); }

    struct Pais {
        int color = 0;
        int tropas = 0;
        bool operator==(const Pais&) const = default;
    };
    std::map<int, Pais> Paises() const
    {
        std::map<int, Pais> paises;
        QSqlQuery q = Consulta("SELECT Pas_Id, Col_Id, Tro_Cantidad FROM Tropas WHERE Par_Id = " + Actual());
        while (q.next())
            paises[q.value(0).toInt()] = {q.value(1).toInt(), q.value(2).toInt()};
        return paises;
    }
    // The hand of a colour: country and whether its bonus was collected.
    std::set<std::pair<int, bool>> Mano(int color) const
    {
        std::set<std::pair<int, bool>> mano;
        QSqlQuery q = Consulta("SELECT t.Pas_Id, jt.Jut_Cobrada FROM Jugadores_Tarjetas jt JOIN Tarjetas t ON "
                               "t.Tar_Id = jt.Tar_Id WHERE jt.Par_Id = " +
                               Actual() + " AND jt.Col_Id = " + QString::number(color));
        while (q.next())
            mano.insert({q.value(0).toInt(), q.value(1).toString().trimmed().toUpper() == "S"});
        return mano;
    }
    int Canjes(int color) const
    {
        QSqlQuery q = Consulta("SELECT Jug_Nro_Canje FROM Jugadores WHERE Par_Id = " + Actual() +
                               " AND Col_Id = " + QString::number(color));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The troops a colour still has to place, all its pools together.
    int Disponibles(int color) const
    {
        QSqlQuery q = Consulta("SELECT SUM(Tdi_Cantidad) FROM Tropas_Disponibles WHERE Par_Id = " + Actual() +
                               " AND Col_Id = " + QString::number(color));
        return q.next() ? q.value(0).toInt() : -1;
    }
    int Continente(int pais) const
    {
        QSqlQuery q = Consulta("SELECT Con_Id FROM Paises WHERE Pas_Id = " + QString::number(pais));
        return q.next() ? q.value(0).toInt() : 0;
    }

private:
    QString Actual() const
    {
        QSqlQuery q = Consulta("SELECT Par_Id FROM Partidas WHERE Par_Nombre = '@ACTUAL@'");
        return q.next() ? q.value(0).toString() : QStringLiteral("-1");
    }
    QSqlQuery Consulta(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(nombre_));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q;
    }
    static inline int cuenta_ = 0;
    QString nombre_;
};

class Partida : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ZENTARNET_SEED", "20240611");
        ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
        base = std::make_unique<BaseServidor>(servidor.RutaBaseDatos());
        for (ClienteCompleto* c : {&ana, &bea}) {
            c->Iniciar();
            Vigilar(*c);
            c->Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
        }
        // Registered through the session: each lobby opens inside its connection
        // list's handler (Bea's inside Ana's wait), and the game's start closes both.
        modal.Responder(QStringLiteral("designado Administrador"), QMessageBox::Ok);
        modal.Cuando(QStringLiteral("Ana has the options"), [&] { return ana.Sesion().vecOpciones.Cantidad() == 20; }, [&] {
            // A game to conquer the whole world, so that none ends while the test plays.
            for (cliente::RegistroOpcion& o : ana.Sesion().vecOpciones) {
                if (o.Id == 31)
                    o.Valor = QStringLiteral("C");
                if (o.Id == 32)
                    o.Valor = QStringLiteral("50");
            }
            ana.Sesion().cEnviarOpciones(ana.Sesion().vecOpciones);
            ana.Sesion().cAltaJugador(1, QStringLiteral("Ana"));
        });
        modal.Actuar(QStringLiteral("Jugadores Conectados"), [](QWidget*) {}, &ana.Principal());
        modal.Cuando(QStringLiteral("Ana registered"), [&] { return ana.Sesion().lngEstadoCliente == S::Validado; },
                     [&] { EXPECT_TRUE(bea.Unirse(servidor.Puerto())); });
        modal.Actuar(
            QStringLiteral("Seleccione un Color y un Nombre"),
            [&](QWidget*) { bea.Sesion().cAltaJugador(2, QStringLiteral("Bea")); }, &bea.Principal());
        modal.Cuando(QStringLiteral("Bea registered"), [&] { return bea.Sesion().lngEstadoCliente == S::Validado; },
                     [&] { ana.Sesion().cIniciarPartida(); });
        ana.Sesion().lngTipoPartida = 1;
        ana.Sesion().cConectarAdm(QStringLiteral("127.0.0.1"), servidor.Puerto(), false);
        ASSERT_TRUE(modal.EsperarRespuestas(20000));
        ASSERT_TRUE(EsperarQue([&] { return Activo() != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(Reposo());
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
        for (ClienteCompleto* c : {&ana, &bea})
            EXPECT_FALSE(c->Principal().Marco(QStringLiteral("frmMensaje"))->isVisible())
                << c->Principal().Mensaje().findChild<QLabel*>(QStringLiteral("lblMensaje"))->text().toStdString();
    }

    // Every message the client handles is checked against the database once
    // its handler is done; an own conquest's question is answered as it opens.
    void Vigilar(ClienteCompleto& c)
    {
        S& s = c.Sesion();
        s.Winsock1.EstablecerDistribuidor([this, &s, &c](int codigo, const QStringList& campos) {
            if (codigo == Catalogo::AckAtacar && campos.size() >= 12 && campos[7].toInt() == s.intMiColor &&
                campos[10].toInt() == s.intMiColor && campos[8].toInt() >= 2) {
                // The table still holds the troops before the battle.
                const int limite = std::min(3, s.vecPaises(campos[6].toInt()).Tropas - 1);
                modal.Escribir(QStringLiteral("Ingrese la cantidad de tropas"), QString::number(std::min(2, limite)));
                ++conquistas;
            }
            s.DistribuirMensaje(codigo, campos);
            ++mensajes;
            finesDeTurno += codigo == Catalogo::ConfirmarFinTurno;
            resultadosDeAtaque += codigo == Catalogo::AckAtacar;
            Comprobar(s, codigo, campos);
            Informacion(c, codigo);
        });
    }

    // The information window shows the country it shows as the session holds
    // it, whether or not the pointer has moved since the country changed.
    void Informacion(ClienteCompleto& c, int codigo)
    {
        const auto& info = VentanaDe<frmPropiedades>(c, "frmPropiedades");
        const QString nombre = info.lblNombrePais->text();
        if (nombre.isEmpty())
            return;
        S& s = c.Sesion();
        for (int p = 1; p <= 50; ++p)
            if (s.vecPaises(p).Nombre == nombre) {
                EXPECT_EQ(info.lblEjercitos->text(), QString::number(s.vecPaises(p).Tropas)) << "message " << codigo;
                EXPECT_EQ(info.lblOwner->text(), s.vecJugadores(s.vecPaises(p).Color).Nombre) << "message " << codigo;
                ++informados;
            }
    }

    // Nothing of a game shows: no token, highlight or selection on the board,
    // no seat or count in the players window, no mission, dice or card.
    static void SinPartida(ClienteCompleto& c)
    {
        for (int p = 1; p <= 50; ++p) {
            EXPECT_FALSE(c.Principal().Mapa().FichaPais(p).visible) << p;
            EXPECT_FALSE(c.Principal().Mapa().ImgPaisVisible(p)) << p;
            EXPECT_EQ(c.Sesion().vecPaises(p).Color, 0) << p;
        }
        EXPECT_EQ(c.Sesion().byPaisOrigen, 0);
        auto& j = VentanaDe<frmJugadores>(c, "frmJugadores");
        for (int r = 0; r < 6; ++r) {
            EXPECT_TRUE(j.LblNom[static_cast<size_t>(r)]->isHidden()) << r;
            EXPECT_FALSE(j.optDetalle[static_cast<size_t>(r)]->isChecked()) << r;
        }
        for (QLabel* l : {j.lblCantPaises, j.lblCantTropas, j.lblTropasDisponibles, j.lblCantTarjetas, j.lblCanje})
            EXPECT_TRUE(l->text().isEmpty());
        EXPECT_EQ(j.fraDetalle->title(), "Detalle");
        for (int k = 0; k <= 6; ++k)
            EXPECT_TRUE(VentanaDe<frmTropasDisponibles>(c, "frmTropasDisponibles").Valor(k)->text().isEmpty());
        EXPECT_TRUE(VentanaDe<frmMision>(c, "frmMision").lblMision->text().isEmpty());
        SinDadosNiTarjetas(c);
        auto& tarjetas = VentanaDe<frmTarjetas>(c, "frmTarjetas");
        for (int k = 0; k < 5; ++k)
            EXPECT_FALSE(tarjetas.Seleccionada(k));
        EXPECT_FALSE(c.Principal().Marco(QStringLiteral("frmMision"))->isVisible());
        // A country the information window still names has no owner and no troops.
        const auto& info = VentanaDe<frmPropiedades>(c, "frmPropiedades");
        EXPECT_TRUE(info.lblOwner->text().isEmpty());
        EXPECT_TRUE(info.lblEjercitos->text().isEmpty() || info.lblEjercitos->text() == "0");
    }

    void Comprobar(S& s, int codigo, const QStringList& campos)
    {
        auto pais = [&](int p) {
            const BaseServidor::Pais enBase = base->Paises()[p];
            EXPECT_EQ(s.vecPaises(p).Color, enBase.color) << "message " << codigo << ", country " << p;
            EXPECT_EQ(s.vecPaises(p).Tropas, enBase.tropas) << "message " << codigo << ", country " << p;
        };
        switch (codigo) {
        case Catalogo::ActualizarPais:
        case Catalogo::AckCobrarTarjeta:
            pais(campos[0].toInt());
            break;
        case Catalogo::AckAtacar:
            // After a conquest the follow-up move (sent from inside the conqueror's
            // handler) may already be in the base; its 414 brings both countries.
            if (campos[7] != campos[10]) {
                pais(campos[6].toInt());
                pais(campos[9].toInt());
            }
            break;
        case Catalogo::AckMover:
            pais(campos[0].toInt());
            pais(campos[3].toInt());
            break;
        case Catalogo::ActualizarTarjetasJugadores:
            EXPECT_EQ(s.vecJugadores(campos[0].toInt()).CantTarjetas,
                      static_cast<int>(base->Mano(campos[0].toInt()).size()));
            break;
        case Catalogo::ActualizarCanjesJugador:
            EXPECT_EQ(s.vecJugadores(campos[0].toInt()).Canjes, base->Canjes(campos[0].toInt()));
            break;
        case Catalogo::MostrarTarjeta:
            EXPECT_TRUE(base->Mano(s.intMiColor).contains({campos[0].toInt(), campos[2] == "S"})) << campos[0].toStdString();
            break;
        case Catalogo::AckCanjearTarjeta:
            for (int k = 0; k < 3; ++k)
                for (const auto& [p, cobrada] : base->Mano(s.intMiColor))
                    EXPECT_NE(p, campos[k].toInt());
            break;
        default:
            break;
        }
    }

    // What of both clients differs from the database: every country (in the
    // session and on the board), the cards and exchanges of each colour, the
    // own hand and the troops each colour has to place.
    QStringList Diferencias()
    {
        QStringList diferencias;
        const std::map<int, BaseServidor::Pais> paises = base->Paises();
        if (paises.size() != 50u)
            diferencias << QStringLiteral("%1 countries in the database").arg(paises.size());
        for (ClienteCompleto* c : {&ana, &bea}) {
            S& s = c->Sesion();
            const QString quien = c == &ana ? QStringLiteral("Ana: ") : QStringLiteral("Bea: ");
            for (const auto& [p, enBase] : paises) {
                const BaseServidor::Pais visto{s.vecPaises(p).Color, s.vecPaises(p).Tropas};
                const QString ficha = c->Principal().Mapa().FichaPais(p).tropas;
                if (!(visto == enBase) || ficha != QString::number(enBase.tropas))
                    diferencias << quien + QStringLiteral("country %1 is %2/%3 (token %4), %5/%6 in the database")
                                               .arg(p).arg(visto.color).arg(visto.tropas).arg(ficha)
                                               .arg(enBase.color).arg(enBase.tropas);
            }
            for (int color : {1, 2}) {
                const cliente::RegistroJugador& j = s.vecJugadores(color);
                const int cartas = static_cast<int>(base->Mano(color).size());
                if (j.CantTarjetas != cartas || j.Canjes != base->Canjes(color) ||
                    j.TropasDisponibles != base->Disponibles(color))
                    diferencias << quien + QStringLiteral("colour %1 has %2 cards, %3 exchanges, %4 to place; "
                                                          "%5, %6, %7 in the database")
                                               .arg(color).arg(j.CantTarjetas).arg(j.Canjes).arg(j.TropasDisponibles)
                                               .arg(cartas).arg(base->Canjes(color)).arg(base->Disponibles(color));
            }
            std::set<std::pair<int, bool>> mano;
            for (long k = 1; k <= 5; ++k)
                if (s.vecTarjetas(k).Pais != 0)
                    mano.insert({s.vecTarjetas(k).Pais, s.vecTarjetas(k).Cobrada});
            if (mano != base->Mano(s.intMiColor))
                diferencias << quien + QStringLiteral("the hand differs from the database");
        }
        return diferencias;
    }

    // Handles events until neither client has anything left to handle and
    // both agree with the database in everything (the server writes before
    // it sends, so they catch up with it).
    void Reposo()
    {
        long antes = -1;
        while (antes != mensajes) {
            antes = mensajes;
            Procesar(150);
        }
        ASSERT_TRUE(EsperarQue([&] { return Diferencias().isEmpty(); }, 10000))
            << Diferencias().join(u'\n').toStdString();
    }

    // The client whose own turn it is, or none.
    ClienteCompleto* Activo()
    {
        for (ClienteCompleto* c : {&ana, &bea}) {
            const S& s = c->Sesion();
            if (s.intColorTurno == s.intMiColor && s.lngEstadoCliente >= S::AgregandoTropas &&
                s.lngEstadoCliente <= S::TarjetaTomadaYCobrada)
                return c;
        }
        return nullptr;
    }
    static ClienteCompleto& Otro(ClienteCompleto& c, ClienteCompleto& a, ClienteCompleto& b) { return &c == &a ? b : a; }

    // The own country with most troops that borders an enemy, and that enemy (the weakest).
    static std::pair<int, int> Frente(ClienteCompleto& c)
    {
        S& s = c.Sesion();
        std::pair<int, int> mejor{0, 0};
        for (int p : PaisesPropios(c)) {
            if (mejor.first && s.vecPaises(p).Tropas <= s.vecPaises(mejor.first).Tropas)
                continue;
            int enemigo = 0;
            for (std::uint8_t v : c.Principal().Mapa().Limitrofes(static_cast<std::uint8_t>(p)))
                if (s.vecPaises(v).Color != s.intMiColor && (!enemigo || s.vecPaises(v).Tropas < s.vecPaises(enemigo).Tropas))
                    enemigo = v;
            if (enemigo)
                mejor = {p, enemigo};
        }
        return mejor;
    }

    // Places every troop to place: one by a double click, the rest from the
    // pop-up; the troops reserved for a continent go on a country of it.
    void Colocar(ClienteCompleto& c)
    {
        S& s = c.Sesion();
        ClienteCompleto& otro = Otro(c, ana, bea);
        // Ana builds up her front; Bea keeps her troops away from it.
        int destino = Frente(c).first;
        if (&c == &bea)
            for (int p : PaisesPropios(c)) {
                bool interior = true;
                for (std::uint8_t v : c.Principal().Mapa().Limitrofes(static_cast<std::uint8_t>(p)))
                    interior = interior && s.vecPaises(v).Color == s.intMiColor;
                if (interior)
                    destino = p;
            }
        for (int vuelta = 0; vuelta < 8 && s.vecJugadores(s.intMiColor).TropasDisponibles > 0; ++vuelta) {
            const auto& pools = s.vecJugadores(s.intMiColor).TropasPorPool;
            int pais = destino;
            for (int k = 1; k <= 6; ++k)
                if (pools[static_cast<size_t>(k)] > 0)
                    for (int p : PaisesPropios(c))
                        if (base->Continente(p) == k)
                            pais = p;
            const int antes = s.vecPaises(pais).Tropas;
            ASSERT_NO_FATAL_FAILURE(Apuntar(c, pais));
            if (vuelta == 0) {
                QTest::mouseDClick(&c.Principal().Mapa(), Qt::LeftButton, {}, PuntoEnPais(c, pais));
                ASSERT_TRUE(EsperarQue([&] { return otro.Sesion().vecPaises(pais).Tropas == antes + 1; }));
                // The next placement reads what is left to place: the own pools come too.
                ASSERT_NO_FATAL_FAILURE(Reposo());
                ASSERT_EQ(c.Principal().Mapa().FichaPais(pais).tropas, QString::number(antes + 1));
                ++colocadasConDobleClic;
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, pais, Qt::RightButton));
            ASSERT_EQ(s.byPaisOrigen, pais);
            const bool reservadas = pools[static_cast<size_t>(base->Continente(pais))] > 0 && pais != destino;
            ASSERT_NO_FATAL_FAILURE(Elegir(c.Principal().mnuAgregar, reservadas ? "mnuAgregar1" : "mnuAgregarTodas"));
            ASSERT_TRUE(EsperarQue([&] { return otro.Sesion().vecPaises(pais).Tropas > antes; }));
            ASSERT_NO_FATAL_FAILURE(Reposo());
            ASSERT_EQ(otro.Principal().Mapa().FichaPais(pais).tropas, QString::number(s.vecPaises(pais).Tropas));
        }
        ASSERT_NO_FATAL_FAILURE(Reposo());
    }

    // Selects from the board and attacks from the pop-up until a conquest (or
    // the origin runs out); conquista tells which.
    void Atacar(ClienteCompleto& c, bool& conquista)
    {
        S& s = c.Sesion();
        conquista = false;
        for (int intento = 0; intento < 12; ++intento) {
            const auto [desde, hasta] = Frente(c);
            if (!desde || s.vecPaises(desde).Tropas < 2)
                return;
            ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, 0));
            ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, desde));
            ASSERT_EQ(s.byPaisOrigen, desde);
            ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, hasta, Qt::RightButton));
            ASSERT_EQ(s.byPaisDestino, hasta);
            const long conquistasAntes = conquistas;
            const long antes = resultadosDeAtaque;
            ASSERT_NO_FATAL_FAILURE(Elegir(c.Principal().mnuAccion, "mnuAtacar"));
            // Both clients see the dice.
            ASSERT_TRUE(EsperarQue([&] { return resultadosDeAtaque == antes + 2; }));
            ASSERT_NO_FATAL_FAILURE(Reposo());
            auto* dados = &VentanaDe<frmDados>(c, "frmDados");
            EXPECT_GE(dados->CaraVista(1, 0), 1);
            EXPECT_GE(dados->CaraVista(2, 0), 1);
            ++ataques;
            // Both boards agree on the result; the selection goes on from the same origin.
            if (conquistas > conquistasAntes) {
                EXPECT_EQ(s.vecPaises(hasta).Color, s.intMiColor);
                EXPECT_EQ(Otro(c, ana, bea).Sesion().vecPaises(hasta).Color, s.intMiColor);
                conquista = true;
                return;
            }
        }
    }

    ServidorPrueba servidor;
    std::unique_ptr<BaseServidor> base;
    ConductorModal modal;
    ClienteCompleto ana;
    ClienteCompleto bea;
    long mensajes = 0;
    long finesDeTurno = 0;
    long resultadosDeAtaque = 0; // 412 handled, by either client
    long conquistas = 0;
    long ataques = 0;
    int colocadasConDobleClic = 0;
    long informados = 0;
};

TEST_F(Partida, SeJuegaConLasVentanas)
{
    bool tomada = false, cobrada = false, canjeada = false, movida = false;
    for (int turno = 0; turno < 60 && !(tomada && cobrada && canjeada && movida); ++turno) {
        ClienteCompleto* c = Activo();
        ASSERT_NE(c, nullptr);
        S& s = c->Sesion();
        auto* tarjetas = &VentanaDe<frmTarjetas>(*c, "frmTarjetas");
        if (s.lngEstadoCliente == S::AgregandoTropas) {
            // Three cards that make a set are exchanged first.
            std::vector<int> ranuras;
            for (int k = 0; k < 5; ++k)
                if (s.vecTarjetas(k + 1).Pais != 0)
                    ranuras.push_back(k);
            for (size_t i = 0; i < ranuras.size() && !canjeada; ++i)
                for (size_t j = i + 1; j < ranuras.size() && !canjeada; ++j)
                    for (size_t k = j + 1; k < ranuras.size() && !canjeada; ++k) {
                        const int a = ranuras[i], b = ranuras[j], d = ranuras[k];
                        if (!Reglas::TernaCanjeable(s.vecTarjetas(a + 1).Figura, s.vecTarjetas(b + 1).Figura,
                                                    s.vecTarjetas(d + 1).Figura))
                            continue;
                        for (int r : {a, b, d})
                            QTest::mouseClick(tarjetas->imgTarjeta[static_cast<size_t>(r)], Qt::LeftButton);
                        for (int r : {a, b, d})
                            ASSERT_TRUE(tarjetas->Seleccionada(r));
                        const int disponibles = s.vecJugadores(s.intMiColor).TropasDisponibles;
                        QTest::mouseClick(tarjetas->cmdCanjear_, Qt::LeftButton);
                        ASSERT_TRUE(EsperarQue([&] { return s.vecJugadores(s.intMiColor).Canjes == 1; }));
                        ASSERT_NO_FATAL_FAILURE(Reposo());
                        EXPECT_GT(s.vecJugadores(s.intMiColor).TropasDisponibles, disponibles);
                        for (int r : {a, b, d}) {
                            EXPECT_EQ(s.vecTarjetas(r + 1).Pais, 0);
                            EXPECT_TRUE(tarjetas->lblTarjeta[static_cast<size_t>(r)]->text().isEmpty());
                            EXPECT_FALSE(tarjetas->Seleccionada(r));
                        }
                        canjeada = true;
                    }
            ASSERT_NO_FATAL_FAILURE(Colocar(*c));
        } else if (c == &ana) {
            bool conquista = false;
            ASSERT_NO_FATAL_FAILURE(Atacar(*c, conquista));
            // A regroup between two own neighbours, from the board's pop-up.
            if (!movida)
                for (int p : PaisesPropios(*c)) {
                    if (s.vecPaises(p).Tropas < 2)
                        continue;
                    int vecino = 0;
                    for (std::uint8_t v : c->Principal().Mapa().Limitrofes(static_cast<std::uint8_t>(p)))
                        if (s.vecPaises(v).Color == s.intMiColor)
                            vecino = v;
                    if (!vecino)
                        continue;
                    const int antes = bea.Sesion().vecPaises(vecino).Tropas;
                    ASSERT_NO_FATAL_FAILURE(ClicEnPais(*c, 0));
                    ASSERT_NO_FATAL_FAILURE(ClicEnPais(*c, p));
                    ASSERT_NO_FATAL_FAILURE(ClicEnPais(*c, vecino, Qt::RightButton));
                    ASSERT_NO_FATAL_FAILURE(Elegir(c->Principal().mnuAccion, "mnuMover"));
                    ASSERT_TRUE(EsperarQue([&] { return bea.Sesion().vecPaises(vecino).Tropas == antes + 1; }));
                    ASSERT_NO_FATAL_FAILURE(Reposo());
                    EXPECT_EQ(s.lngEstadoCliente, S::MoviendoTropas);
                    movida = true;
                    break;
                }
            if (conquista) {
                ASSERT_NO_FATAL_FAILURE(BotonDeLaBarra(*c, 12));
                ASSERT_TRUE(EsperarQue([&] { return s.lngEstadoCliente == S::TarjetaTomada; }));
                ASSERT_NO_FATAL_FAILURE(Reposo());
                tomada = true;
                EXPECT_TRUE(c->Principal().Marco(QStringLiteral("frmTarjetas"))->isVisible());
                for (int k = 0; k < 5 && !cobrada; ++k) {
                    const cliente::RegistroTarjeta& t = s.vecTarjetas(k + 1);
                    if (t.Pais == 0 || t.Cobrada || s.vecPaises(t.Pais).Color != s.intMiColor)
                        continue;
                    const int antes = s.vecPaises(t.Pais).Tropas;
                    QTest::mouseClick(tarjetas->lblTarjeta[static_cast<size_t>(k)], Qt::LeftButton);
                    ASSERT_TRUE(tarjetas->Seleccionada(k));
                    QTest::mouseClick(tarjetas->cmdCobrar_, Qt::LeftButton);
                    ASSERT_TRUE(EsperarQue([&] { return s.vecTarjetas(k + 1).Cobrada; }));
                    ASSERT_NO_FATAL_FAILURE(Reposo());
                    EXPECT_GT(bea.Sesion().vecPaises(t.Pais).Tropas, antes);
                    EXPECT_TRUE(tarjetas->lblCobrada[static_cast<size_t>(k)]->isVisible());
                    cobrada = true;
                }
            }
        }
        // The turn ends from the toolbar; the other client's turn follows.
        const long fines = finesDeTurno;
        ASSERT_NO_FATAL_FAILURE(BotonDeLaBarra(*c, 13));
        ASSERT_TRUE(EsperarQue([&] { return finesDeTurno > fines; }, 5000));
        ASSERT_TRUE(EsperarQue([&] { return Activo() != nullptr; }, 5000))
            << "turn " << turno << ": " << ana.Sesion().lngEstadoCliente << "/" << bea.Sesion().lngEstadoCliente
            << " colour " << ana.Sesion().intColorTurno;
        ASSERT_NO_FATAL_FAILURE(Reposo());
        EXPECT_EQ(c->Sesion().byPaisOrigen, 0);
        EXPECT_EQ(c->Sesion().byPaisDestino, 0);
    }
    EXPECT_TRUE(tomada);
    EXPECT_TRUE(cobrada);
    EXPECT_TRUE(canjeada);
    EXPECT_TRUE(movida);
    EXPECT_GT(conquistas, 0);
    EXPECT_GT(colocadasConDobleClic, 0);
    EXPECT_GE(ataques, conquistas);

    // A chat line typed into Bea's window reaches both, shown as it was typed;
    // a character that would break a message is refused as it is typed.
    auto& chatBea = VentanaDe<frmChat>(bea, "frmChat");
    QTest::keyClicks(chatBea.txtEnviado, QStringLiteral("<i>x#</i>"));
    EXPECT_EQ(chatBea.txtEnviado->text(), "<i>x</i>");
    QTest::mouseClick(chatBea.cmdEnviar, Qt::LeftButton);
    for (ClienteCompleto* c : {&ana, &bea})
        ASSERT_TRUE(EsperarQue([&] {
            return VentanaDe<frmChat>(*c, "frmChat").txtRecibido->toPlainText().endsWith("Bea: <i>x</i>");
        }));
    EXPECT_TRUE(chatBea.txtEnviado->text().isEmpty());

    // A resynchronisation rebuilds the same board, cards window and players window.
    auto foto = [](ClienteCompleto& c) {
        QStringList f;
        for (int p = 1; p <= 50; ++p) {
            const auto& ficha = c.Principal().Mapa().FichaPais(p);
            f << QStringLiteral("%1:%2:%3").arg(p).arg(ficha.relleno).arg(ficha.tropas);
        }
        // The replay refills the hand from its lowest slot: the same cards, maybe in other slots.
        auto& t = VentanaDe<frmTarjetas>(c, "frmTarjetas");
        QStringList mano;
        for (int k = 0; k < 5; ++k)
            mano << t.lblTarjeta[static_cast<size_t>(k)]->text() + (t.lblCobrada[static_cast<size_t>(k)]->isHidden() ? "" : "*");
        mano.sort();
        f << mano;
        auto& j = VentanaDe<frmJugadores>(c, "frmJugadores");
        for (int r = 0; r < 6; ++r)
            f << j.LblNom[static_cast<size_t>(r)]->text() + (j.LblNom[static_cast<size_t>(r)]->isHidden() ? "-" : "+");
        for (QLabel* l : {j.lblCantPaises, j.lblCantTropas, j.lblTropasDisponibles, j.lblCantTarjetas, j.lblCanje})
            f << l->text();
        f << j.fraDetalle->title();
        return f;
    };
    ASSERT_GT(ana.Sesion().vecJugadores(1).CantTarjetas, 0);
    const QStringList antes = foto(ana);
    const long estado = ana.Sesion().lngEstadoCliente;
    ASSERT_NO_FATAL_FAILURE(BotonDeLaBarra(ana, 2));
    EXPECT_TRUE(EsperarQue([&] { return foto(ana) == antes; }));
    ASSERT_NO_FATAL_FAILURE(Reposo());
    EXPECT_EQ(foto(ana).join(u' ').toStdString(), antes.join(u' ').toStdString());
    EXPECT_EQ(ana.Sesion().lngEstadoCliente, estado);
    EXPECT_GT(informados, 0);

    // The server stops. Bea's options, read only, close with the connection
    // (as Ana's did when she accepted them); each player is told; nothing of
    // the game stays on either client.
    ASSERT_TRUE(bea.Opciones().isVisible());
    const QString caido = QStringLiteral("El Servidor no está disponible.");
    modal.Responder(caido, QMessageBox::Ok);
    modal.Responder(caido, QMessageBox::Ok);
    EXPECT_EQ(servidor.Terminar(), 0);
    ASSERT_TRUE(modal.EsperarRespuestas());
    for (ClienteCompleto* c : {&ana, &bea}) {
        SCOPED_TRACE(c == &ana ? "Ana" : "Bea");
        EXPECT_EQ(c->Sesion().lngEstadoCliente, S::Desconectado);
        EXPECT_FALSE(c->Opciones().isVisible());
        SinPartida(*c);
    }
    // Ana organises the next game on another server: its lobby opens over
    // windows that show nothing of the last one.
    ServidorPrueba otro;
    ASSERT_TRUE(otro.Iniciar()) << otro.Errores().toStdString();
    modal.Responder(QStringLiteral("designado Administrador"), QMessageBox::Ok, &ana.Principal());
    modal.Cuando(QStringLiteral("Ana has the new options"), [&] { return ana.Opciones().isVisible(); },
                 [&] { Clic(ana.Opciones().cmdAceptar); });
    modal.Actuar(
        QStringLiteral("Seleccione un Color y un Nombre"),
        [&](QWidget*) {
            Captura(QStringLiteral("partida-nueva-sin-la-anterior"));
            SinPartida(ana);
            EXPECT_EQ(otro.Terminar(), 0);
        },
        &ana.Principal());
    modal.Responder(caido, QMessageBox::Ok, &ana.Principal());
    ana.Sesion().lngTipoPartida = 1;
    ana.Sesion().cConectar(QStringLiteral("127.0.0.1"), otro.Puerto());
    ASSERT_TRUE(modal.EsperarRespuestas(10000));
    EXPECT_FALSE(ana.Dialogo<frmSeleccionColor>() && ana.Dialogo<frmSeleccionColor>()->isVisible());
}

} // namespace
