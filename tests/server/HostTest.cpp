// The server host against a real server process: start-up, the acceptance rules
// of each server state, the administrator role, the keep-alive probe and dispatch.
#include "AgrupadorErrores.h"
#include "Sesion.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>

using namespace soporte;
using Catalogo::Codigo;

namespace {

TEST(ArranqueServidor, ArgumentoQueNoEsPuertoTerminaConError)
{
    for (const QString& arg : {QStringLiteral("abc"), QStringLiteral("12x"), QStringLiteral("70000")}) {
        ServidorPrueba s;
        EXPECT_FALSE(s.Iniciar({arg}, 5000)) << arg.toStdString();
        ASSERT_TRUE(s.EsperarFin());
        EXPECT_NE(s.CodigoSalida(), 0) << arg.toStdString();
        EXPECT_TRUE(s.Errores().contains(QStringLiteral("puerto"))) << s.Errores().toStdString();
    }
}

TEST(ArranqueServidor, SinBaseDeDatosTerminaConError)
{
    ServidorPrueba s;
    QFile::remove(s.RutaBaseDatos());
    EXPECT_FALSE(s.Iniciar({}, 5000));
    ASSERT_TRUE(s.EsperarFin());
    EXPECT_NE(s.CodigoSalida(), 0);
    EXPECT_TRUE(s.Errores().contains(QStringLiteral("Servidor.zorv"))) << s.Errores().toStdString();
}

TEST(ArranqueServidor, PuertoOcupadoTerminaConError)
{
    ServidorPrueba primero;
    ASSERT_TRUE(primero.Iniciar());
    ServidorPrueba segundo;
    EXPECT_FALSE(segundo.Iniciar({QString::number(primero.Puerto())}, 3000));
    ASSERT_TRUE(segundo.EsperarFin(30000));
    EXPECT_NE(segundo.CodigoSalida(), 0);
    EXPECT_TRUE(primero.Corriendo());
}

// A server started by a program that has gone before it listens (a client
// killed during a slow start) ends at once, of itself: nobody is coming, and
// the port is free for the organiser's next try. One whose starter is there
// when it listens outlives the starter, as any server outlives its organiser.
TEST(ArranqueServidor, SinQuienLoInicioAlEscucharTermina)
{
    {
        SCOPED_TRACE("the starter gone before it listens");
        ServidorPrueba s;
        ASSERT_TRUE(s.IniciarAbandonado());
        ASSERT_TRUE(s.EsperarFin(60000));
        EXPECT_EQ(s.CodigoSalida(), 0);
        EXPECT_FALSE(s.Errores().contains(QStringLiteral("Rutina: "))) << s.Errores().toStdString();
        QTcpServer siguiente;
        EXPECT_TRUE(siguiente.listen(QHostAddress::Any, s.Puerto()));
    }
    SCOPED_TRACE("the starter there when it listens, and gone afterwards");
    ServidorPrueba s;
    ASSERT_TRUE(s.Iniciar()) << s.Errores().toStdString();
    ClientePrueba adm;
    ASSERT_TRUE(adm.Conectar(s.Puerto()));
    EXPECT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    EXPECT_TRUE(s.Corriendo());
    EXPECT_EQ(s.Terminar(), 0);
}

// A file from a build before the pools' and continents' indexes, with a saved
// game in it: the server adds the indexes and leaves the game as it was.
TEST(ArranqueServidor, UnArchivoSinLosIndicesNuevosLosRecibeYConservaSusPartidas)
{
    ServidorPrueba s;
    const QStringList indices{QStringLiteral("Paises_Continente"), QStringLiteral("Tropas_Disponibles_Jugador")};
    auto abrir = [&](const QString& nombre) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(s.RutaBaseDatos());
        return db;
    };
    {
        QSqlDatabase db = abrir(QStringLiteral("antigua"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& i : indices)
            ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX ") + i)) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Ronda_Nro) VALUES (7, 'Guardada', 3)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre) VALUES (7, 2, 'Ana')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Tropas_Disponibles (Par_Id, Col_Id, Tdi_Cantidad) VALUES (7, 2, 5)")));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("antigua"));

    ASSERT_TRUE(s.Iniciar()) << s.Errores().toStdString();
    EXPECT_EQ(s.Terminar(), 0);
    EXPECT_FALSE(s.Errores().contains(QStringLiteral("Error"))) << s.Errores().toStdString();
    {
        QSqlDatabase db = abrir(QStringLiteral("nueva"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& i : indices) {
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(i)));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 1) << i.toStdString();
        }
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT p.Par_Nombre, p.Par_Ronda_Nro, j.Jug_Nombre, t.Tdi_Cantidad FROM Partidas p "
                                          "JOIN Jugadores j ON j.Par_Id = p.Par_Id "
                                          "JOIN Tropas_Disponibles t ON t.Par_Id = j.Par_Id AND t.Col_Id = j.Col_Id "
                                          "WHERE p.Par_Id = 7")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Guardada"));
        EXPECT_EQ(q.value(1).toInt(), 3);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("Ana"));
        EXPECT_EQ(q.value(3).toInt(), 5);
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nueva"));
}

using Anfitrion = SesionServidor;

TEST_F(Anfitrion, LaPrimeraConexionEsElAdministrador)
{
    ClientePrueba& adm = Nuevo();
    const auto m = adm.Esperar(Codigo::ConfirmarAdm);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, QStringList{QString()});
    EXPECT_TRUE(adm.NoLlega(Codigo::ConexionesActuales, 200));
}

TEST_F(Anfitrion, SinEstadoDeJuegoSoloSeUsaElPrimerSocket)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    // While the administrator answers the probe, nobody else gets in; requests
    // that arrive during a probe wait for it and get their own.
    ClientePrueba& otro = Nuevo();
    ClientePrueba& otroMas = Nuevo();
    EXPECT_TRUE(otro.EsperarCierre(8000));
    EXPECT_TRUE(otroMas.EsperarCierre(8000));
    EXPECT_TRUE(adm.Esperar(Codigo::AYA, 0));
    EXPECT_TRUE(adm.Esperar(Codigo::AYA, 0));
    EXPECT_TRUE(adm.Conectado());

    // A silent administrator loses its slot to the newcomer, which takes the role.
    adm.ResponderAYA(false);
    ClientePrueba& tercero = Nuevo();
    EXPECT_TRUE(tercero.Esperar(Codigo::ConfirmarAdm, 8000));
    EXPECT_TRUE(adm.EsperarCierre());
}

TEST_F(Anfitrion, EnEsperaDeJugadoresEntranSieteYSeReusaElCerrado)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    std::vector<ClientePrueba*> otros;
    for (int i = 0; i < 6; ++i) {
        otros.push_back(&Nuevo());
        EXPECT_TRUE(otros.back()->Esperar(Codigo::ConexionesActuales)) << i;
    }
    ClientePrueba& octavo = Nuevo();
    EXPECT_TRUE(octavo.EsperarCierre());

    // A closed socket is reused and starts without a colour.
    ASSERT_EQ(Alta(*otros[5], 6, QStringLiteral("Seis")), 0);
    adm.Olvidar();
    otros[5]->Cerrar();
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    ClientePrueba& nuevo = Nuevo();
    const auto tabla = nuevo.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->at(5), QString());
    EXPECT_EQ(tabla->at(11), QStringLiteral("0"));
    nuevo.Pedir(Codigo::MensajeChatSaliente, QStringLiteral("hola"));
    const auto chat = nuevo.Esperar(Codigo::MensajeChatEntrante);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->at(0), QStringLiteral("0"));
}

TEST_F(Anfitrion, AlCerrarseElAdministradorElRolPasaAlPrimeroAbierto)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    ClientePrueba& c = Jugador(3, QStringLiteral("Ceci"));
    b.Olvidar();
    c.Olvidar();
    adm.Cerrar();
    EXPECT_TRUE(b.Esperar(Codigo::ConfirmarAdm));
    EXPECT_TRUE(b.Esperar(Codigo::EnviarOpcionesDefault));
    // The hand-over's table, then the one without the player who left.
    ASSERT_TRUE(c.Esperar(Codigo::ConexionesActuales));
    const auto tabla = c.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->mid(0, 3), (QStringList{QString(), QStringLiteral("@Beto"), QStringLiteral("Ceci")}));
    EXPECT_TRUE(c.NoLlega(Codigo::ConfirmarAdm, 300));
    EXPECT_TRUE(b.NoLlega(Codigo::ConfirmarBajaAdm, 0));

    // The new administrator's requests pass the check.
    b.Pedir(Codigo::PedirPartidasGuardadas);
    EXPECT_TRUE(b.Esperar(Codigo::PartidasGuardadas));
}

TEST_F(Anfitrion, CuandoSeCierraLaUltimaConexionDelAdministradorTermina)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.Cerrar();
    ASSERT_TRUE(servidor.EsperarFin(5000));
    EXPECT_EQ(servidor.CodigoSalida(), 0);
}

TEST_F(Anfitrion, ElRemitenteSeConservaDuranteLaEsperaDelSondeo)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    b.ResponderAYA(false);
    ClientePrueba& c = Nuevo();
    ASSERT_TRUE(c.Esperar(Codigo::ConexionesActuales));
    // C's reconnection waits for B's answer; meanwhile the administrator speaks,
    // and C's shut-down request after the wait must still be C's.
    c.Enviar(QStringLiteral("#309|2|#201||"));
    ASSERT_TRUE(b.Esperar(Codigo::AYA));
    ASSERT_TRUE(Responde(adm));
    const auto alta = c.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(alta);
    EXPECT_EQ(*alta, (QStringList{QStringLiteral("0"), QStringLiteral("2"), QString()}));
    const auto rechazo = c.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(*rechazo, (QStringList{kNoAdm, QStringLiteral("-1")}));
    EXPECT_TRUE(b.EsperarCierre());
    EXPECT_TRUE(servidor.Corriendo());
    EXPECT_TRUE(adm.NoLlega(Codigo::MostrarError, 200));
}

TEST_F(Anfitrion, LaConexionTreintaYTresSeCierraAlInstante)
{
    // A running game takes every connection up to the limit.
    ClientePrueba& adm = PartidaEnCurso();
    for (int i = 3; i <= 32; ++i)
        ASSERT_TRUE(Nuevo().Esperar(Codigo::ConexionesActuales)) << i;
    ClientePrueba& ultimo = Nuevo();
    EXPECT_TRUE(ultimo.EsperarCierre());
    // Once one leaves there is room again.
    adm.Olvidar();
    clientes[5]->Cerrar();
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    EXPECT_TRUE(Nuevo().Esperar(Codigo::ConexionesActuales));
}

TEST_F(Anfitrion, DespachoDeMensajesMalFormadosYFueraDeRango)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ASSERT_TRUE(Nuevo().Esperar(Codigo::ConexionesActuales));
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    struct Caso {
        const char* texto;
        bool rechazo;  // answered by 399 with code -1
    };
    const Caso casos[] = {
        {"#999|1|", false},        // unknown code: nothing at all
        {"#410|3|", false},        // a missing field: reported, dropped
        {"#106|x|Ana|", false},    // not a number: reported, dropped
        {"#106|7|Ana|", true},     // colour out of range
        {"#106|0|Ana|", true},
        {"#305|9|", true},
        {"#309|-1|", true},
    };
    for (const Caso& c : casos) {
        adm.Olvidar();
        // The message after the faulty one in the same read is still handled.
        adm.Enviar(QString::fromUtf8(c.texto) + QStringLiteral("#108||"));
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales)) << c.texto;
        if (c.rechazo) {
            const auto r = adm.Esperar(Codigo::MostrarError, 0);
            ASSERT_TRUE(r) << c.texto;
            EXPECT_EQ(r->at(1), QStringLiteral("-1"));
        }
        EXPECT_TRUE(adm.NoLlega(Codigo::ConfirmarAlta, 0)) << c.texto;
        EXPECT_EQ(adm.Codigos().size(), c.rechazo ? 2u : 1u) << c.texto;
    }
    EXPECT_TRUE(servidor.Corriendo());
}

TEST_F(Anfitrion, MasDeSesentaYCuatroKiBSinMensajeCompletoCierraLaConexion)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // A long message that ends arrives whole; one that never ends closes its connection only.
    const QString largo(60 * 1024, u'a');
    b.Enviar(QStringLiteral("#502|") + largo.left(200) + u'|');
    ASSERT_TRUE(adm.Esperar(Codigo::MensajeChatEntrante));
    b.Enviar(QStringLiteral("#502|") + largo);
    b.Enviar(largo);
    EXPECT_TRUE(b.EsperarCierre());
    EXPECT_TRUE(adm.Conectado());
    EXPECT_TRUE(Responde(adm));
}

// What a peer sends just before it closes is handled before its leaving: an
// option change held for the short wait (more pairs could still follow) is
// stored and reaches the others, then the role passes on. A message cut
// inside a field by the close is part of that close: never handled as a
// shorter one, and no error is reported for it.
TEST_F(Anfitrion, LoEnviadoJustoAntesDeCerrarSeAtiende)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    beto.Olvidar();
    adm.Escribir("#303|1|9|");
    adm.Cerrar();
    const auto opciones = beto.Esperar(Codigo::EnviarOpciones);
    ASSERT_TRUE(opciones);
    EXPECT_EQ(opciones->mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
    EXPECT_EQ(opciones->back(), QStringLiteral("0"));
    EXPECT_TRUE(beto.Esperar(Codigo::ConfirmarAdm));

    ClientePrueba& carla = Jugador(3, QStringLiteral("Carla"));
    beto.Olvidar();
    const long lineas = beto.Cuenta(Codigo::MensajeChatEntrante);
    carla.Escribir("#502|hol");
    carla.Cerrar();
    ASSERT_TRUE(beto.Esperar(Codigo::ConexionesActuales));
    EXPECT_TRUE(Responde(beto));
    EXPECT_EQ(beto.Cuenta(Codigo::MensajeChatEntrante), lineas);
    EXPECT_FALSE(servidor.Errores().contains(QStringLiteral("Mensaje cortado"))) << servidor.Errores().toStdString();
}

// A flood of malformed messages costs a count each, not a report each: every
// one is counted, a few are reported one by one each second and one report
// a second stands for the rest with their number. The others are served.
TEST_F(Anfitrion, UnaInundacionDeMensajesMalosSeInformaAgrupada)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Nuevo();
    ASSERT_TRUE(b.Esperar(Codigo::ConexionesActuales));
    constexpr long kMalos = 5000;
    b.Escribir(QByteArray("#abc|").repeated(kMalos) + "#108||");
    ASSERT_TRUE(b.Esperar(Codigo::ConexionesActuales, 30000));
    const QRegularExpression informe(QStringLiteral("Error en sistema #13\\nRutina: wskServer_DataArrival\\n"
                                                    "[^\\n]*\\n[^\\n]*\\nOrigen: mdlInterfase(\\r\\nRepeticiones: (\\d+))?"));
    long sueltos = 0, resumenes = 0, contados = 0;
    auto contar = [&] {
        sueltos = resumenes = contados = 0;
        for (const QRegularExpressionMatch& m : informe.globalMatch(servidor.Errores())) {
            const long repeticiones = m.captured(2).toLong();
            ++(repeticiones > 0 ? resumenes : sueltos);
            contados += repeticiones > 0 ? repeticiones : 1;
        }
        return contados >= kMalos;
    };
    EXPECT_TRUE(EsperarQue(contar, 10000)) << contados;
    EXPECT_EQ(contados, kMalos);
    EXPECT_LE(sueltos, mdlInterfase::AgrupadorErrores::PorVentana * (resumenes + 1));
    EXPECT_TRUE(Responde(adm));
}

TEST_F(Anfitrion, PedidosDelAdministradorRechazadosAOtros)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& otro = Nuevo();
    ASSERT_TRUE(otro.Esperar(Codigo::ConexionesActuales));
    const char* pedidos[] = {"#102|1|", "#104|@ACTUAL@|", "#201||", "#303|1|5|", "#304|1|5|",
                             "#305|1|", "#311|x|"};
    for (const char* p : pedidos) {
        otro.Enviar(QString::fromUtf8(p));
        const auto r = otro.Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(*r, (QStringList{kNoAdm, QStringLiteral("-1")})) << p;
    }
    otro.Pedir(Codigo::GuardarPartida, QStringLiteral("Mia"));
    const auto g = otro.Esperar(Codigo::AckGuardarPartida);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->at(0), QStringLiteral("-1"));
    EXPECT_TRUE(adm.NoLlega(Codigo::MostrarError, 200));
    EXPECT_TRUE(servidor.Corriendo());
}

TEST_F(Anfitrion, ElAdministradorBajaElServidor)
{
    ClientePrueba& adm = Administrador();
    adm.Pedir(Codigo::BajarServidor);
    ASSERT_TRUE(servidor.EsperarFin(5000));
    EXPECT_EQ(servidor.CodigoSalida(), 0);
}

TEST_F(Anfitrion, UnaDifusionLlegaATodosLosAbiertos)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    ClientePrueba& c = Jugador(3, QStringLiteral("Ceci"));
    ClientePrueba& d = Jugador(4, QStringLiteral("Dani"));
    c.Cerrar();
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    adm.Olvidar();
    b.Olvidar();
    d.Olvidar();
    b.Pedir(Codigo::MensajeChatSaliente, QStringLiteral("¿Quién sigue? ñandú"));
    for (ClientePrueba* p : {&adm, &b, &d}) {
        const auto m = p->Esperar(Codigo::MensajeChatEntrante);
        ASSERT_TRUE(m);
        EXPECT_EQ(*m, (QStringList{QStringLiteral("2"), QStringLiteral("¿Quién sigue? ñandú")}));
    }
    // A line the client would never send goes back refused and reaches nobody.
    b.Pedir(Codigo::MensajeChatSaliente, QStringLiteral("l'@"));
    const auto r = b.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(1), QStringLiteral("-1"));
    EXPECT_TRUE(adm.NoLlega(Codigo::MensajeChatEntrante, 200));
}


TEST_F(Anfitrion, EntradaMalaNoDetieneAlServidor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    struct Caso {
        const char* nombre;
        QStringList envios;  // sent one by one, with a short pause between them
        bool cierra;         // the sender's connection is closed
        const char* reporte;  // the start of the fault the server reports on standard error ("" for none)
    };
    const QString muchos = QStringLiteral("#203||").repeated(100000);
    const Caso casos[] = {
        {"sin numeral", {QStringLiteral("basura sin numeral|||")}, false,
         "Error en sistema #5\nRutina: wskServer_DataArrival\n"},
        {"codigo no numerico", {QStringLiteral("#abc|1|")}, false,
         "Error en sistema #13\nRutina: wskServer_DataArrival\n"},
        {"partido en dos", {QStringLiteral("#50"), QStringLiteral("2|hola|")}, false, ""},
        {"cien mil en un envio", {muchos}, false, ""},
        {"campos faltantes", {QStringLiteral("#106|3|")}, false,
         "Error en sistema #9\nRutina: DistribuirMensaje\n"},
        {"un MiB sin mensaje", {QString(1024 * 1024, u'a')}, true,
         "Error en sistema #7\nRutina: wskServer_DataArrival\n"},
    };
    int color = 2;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ClientePrueba& b = Jugador(color, QStringLiteral("J%1").arg(color));
        ++color;
        if (color > 6)
            color = 2;
        const qsizetype antes = servidor.Errores().size();
        for (const QString& e : c.envios) {
            b.Enviar(e);
            b.Socket().flush();
            b.Procesar(100);
        }
        if (c.cierra) {
            EXPECT_TRUE(b.EsperarCierre(10000));
        } else {
            // The same connection is still served, after whatever it sent.
            EXPECT_TRUE(Responde(b, 30000));
            EXPECT_TRUE(b.Conectado());
        }
        if (QString(c.nombre) == QStringLiteral("partido en dos")) {
            const auto chat = adm.Esperar(Codigo::MensajeChatEntrante);
            ASSERT_TRUE(chat);
            EXPECT_EQ(chat->at(1), QStringLiteral("hola"));
        }
        ASSERT_TRUE(servidor.Corriendo());
        // Only the server's own reports count, not the warnings of the platform its window runs on.
        QString nuevos = servidor.Errores().mid(antes);
        nuevos.remove(QStringLiteral("This plugin does not support propagateSizeHints()\n"));
        EXPECT_TRUE(nuevos.startsWith(QString::fromUtf8(c.reporte))) << nuevos.toStdString();
        if (!*c.reporte) {
            EXPECT_TRUE(nuevos.isEmpty()) << nuevos.toStdString();
        }
        // Everybody else is served normally.
        EXPECT_TRUE(Responde(adm, 30000));
        if (!c.cierra) {
            b.Cerrar();
            ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales, 10000));
        }
        ClientePrueba& otro = Nuevo();
        EXPECT_TRUE(otro.Esperar(Codigo::ConexionesActuales));
        otro.Cerrar();
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales, 10000));
    }
}

TEST_F(Anfitrion, LaListaDeConexionesLlegaATodas)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    std::vector<ClientePrueba*> todos{&adm};
    for (int color = 2; color <= 5; ++color)
        todos.push_back(&Jugador(color, QStringLiteral("J%1").arg(color)));
    ClientePrueba& sinColor = Nuevo();
    ASSERT_TRUE(sinColor.Esperar(Codigo::ConexionesActuales));
    todos.push_back(&sinColor);
    for (ClientePrueba* c : todos)
        c->Procesar(50);
    for (ClientePrueba* c : todos)
        c->Olvidar();
    adm.Pedir(Codigo::PedirConexionesActuales);
    std::optional<QStringList> primera;
    for (size_t i = 0; i < todos.size(); ++i) {
        const auto t = todos[i]->Esperar(Codigo::ConexionesActuales);
        ASSERT_TRUE(t) << i;
        if (!primera)
            primera = t;
        EXPECT_EQ(*t, *primera) << i;
    }
    EXPECT_EQ(primera->mid(0, 5), (QStringList{"@Ana", "J2", "J3", "J4", "J5"}));
}

} // namespace
