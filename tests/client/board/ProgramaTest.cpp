// The client program starts headless and ends cleanly when asked to, also
// when it is asked while it is still starting, while it waits for the server
// it started, and in a game: a termination the system asks for ends it at
// once, without the leaving question, and the server sees the player leave.
#include "EstadosCliente.h"
#include "Instalacion.h"
#include "ServidorFalso.h"
#include "Sesion.h"
#include "Soporte.h"
#include "TablasSistema.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace soporte;

TEST(Programas, ClientStartsAndEndsCleanly)
{
    Proceso cliente(RutaPrograma("Cliente", "ZentarNet"), {});
    CorreYTerminaLimpio(cliente);
}

TEST(Programas, ClientEndsWhenAskedWhileStarting)
{
    Proceso cliente(RutaPrograma("Cliente", "ZentarNet"), {});
    TerminaAlArrancar(cliente);
}

// The real program with the driver that plays it from inside
// (ConductorPrograma.cpp): it joins the server on that port as colour 2,
// "Beto", or does what the driver's variables ask. What it shows comes on
// its standard output.
class Conducido {
public:
    explicit Conducido(quint16 puerto) : Conducido(RutaPrograma("Cliente", "ZentarNet"), Unirse(puerto)) {}
    Conducido(const QString& programa, const QProcessEnvironment& entorno)
        : proceso_(programa, {}, {}, ConElConductor(entorno))
    {
        EXPECT_TRUE(proceso_.q().waitForStarted(5000));
    }
    // Handles events until the output holds that line's text; false when it did not come.
    bool EsperarLinea(const QString& linea, int msEspera = 60000)
    {
        return EsperarQue([&] { return Leer().contains(linea + u'\n'); }, msEspera);
    }
    // The same for a state panel that has shown one of the states desde..hasta.
    bool EsperarEstado(long desde, long hasta)
    {
        return EsperarQue([&] {
            for (long e = desde; e <= hasta; ++e)
                if (Leer().contains(QStringLiteral("estado: ") + ::mdlCliente::DescripcionEstadoCliente(e) + u'\n'))
                    return true;
            return false;
        }, 60000);
    }
    // Sends the signal, waits for the program's end and checks it: within a
    // generous wait, of itself (exit status 0), asking nothing on the way.
    void TerminarCon(int senal, const char* nombre)
    {
        ASSERT_TRUE(proceso_.Corriendo()) << Leer().toStdString();
        const qsizetype antes = Leer().size();
        QElapsedTimer hastaElFin;
        hastaElFin.start();
        ::kill(static_cast<pid_t>(proceso_.q().processId()), senal);
        ASSERT_TRUE(proceso_.q().waitForFinished(30000)) << "still running: " << Leer().toStdString();
        ::testing::Test::RecordProperty(QStringLiteral("ms %1").arg(QString::fromLatin1(nombre)).toStdString(),
                                        static_cast<int>(hastaElFin.elapsed()));
        EXPECT_EQ(proceso_.q().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proceso_.q().exitCode(), 0);
        EXPECT_FALSE(Leer().mid(antes).contains(QStringLiteral("caja: "))) << Leer().toStdString();
    }
    // Ends it at once, as a crash does.
    void Matar()
    {
        ::kill(static_cast<pid_t>(proceso_.q().processId()), SIGKILL);
        EXPECT_TRUE(proceso_.q().waitForFinished(30000));
    }
    const QString& Leer()
    {
        salida_ += QString::fromUtf8(proceso_.q().readAllStandardOutput());
        return salida_;
    }

private:
    static QProcessEnvironment ConElConductor(QProcessEnvironment e)
    {
        e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZN_CONDUCTOR_PROGRAMA));
        return e;
    }
    static QProcessEnvironment Unirse(quint16 puerto)
    {
        QProcessEnvironment e;
        e.insert(QStringLiteral("ZN_UNIRSE_PUERTO"), QString::number(puerto));
        e.insert(QStringLiteral("ZN_UNIRSE_COLOR"), QStringLiteral("2"));
        e.insert(QStringLiteral("ZN_UNIRSE_APODO"), QStringLiteral("Beto"));
        return e;
    }

    Proceso proceso_;
    QString salida_;
};

// The program joins a game of two, or its lobby, through its windows; the
// other player, the administrator, starts the game or not. Then the signal:
// the program ends at once, and the server sees the player leave.
TEST(Programas, UnaSenalTerminaAlClienteConectado)
{
    struct Caso {
        const char* nombre;
        int senal;
        bool enPartida; // else in the lobby, its window open
    };
    const Caso casos[] = {{"SIGTERM in a game", SIGTERM, true},
                          {"SIGINT in a game", SIGINT, true},
                          {"SIGTERM in the lobby", SIGTERM, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ServidorPrueba servidor;
        // A port the wizard takes.
        ASSERT_TRUE(servidor.Iniciar({QString::number(PuertoLibreDelAsistente())})) << servidor.Errores().toStdString();
        ClientePrueba ana;
        ASSERT_TRUE(ana.Conectar(servidor.Puerto()));
        ASSERT_NO_FATAL_FAILURE(NuevaPartida(ana));
        ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
        Conducido beto(servidor.Puerto());
        if (caso.enPartida) {
            ASSERT_TRUE(ana.EsperarColorConectado(2, 60000)) << beto.Leer().toStdString();
            ana.Pedir(Catalogo::IniciarPartida);
            ASSERT_TRUE(ana.Esperar(Catalogo::ConfirmarInicioPartida));
            ASSERT_TRUE(beto.EsperarEstado(::mdlCliente::EsperandoTurno, ::mdlCliente::TarjetaTomadaYCobrada))
                << beto.Leer().toStdString();
        } else {
            ASSERT_TRUE(beto.EsperarEstado(::mdlCliente::Validado, ::mdlCliente::Validado)) << beto.Leer().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(beto.TerminarCon(caso.senal, caso.nombre));
        // A game keeps the colour for the player's return; the lobby frees it.
        bool seFue = false;
        while (!seFue) {
            const auto lista = ana.Esperar(Catalogo::ConexionesActuales, 20000);
            ASSERT_TRUE(lista);
            const QString conexion = lista->value(5 + 2);
            seFue = caso.enPartida ? conexion == QStringLiteral("2") : conexion != QStringLiteral("1");
        }
        EXPECT_EQ(servidor.Terminar(), 0);
    }
}

// A box the server's message opened is still waiting for its answer when the
// signal comes: it asks nothing more, and what the client would have sent
// after it (the game type the administrator's notice leads to) is never sent.
TEST(Programas, UnaSenalBajoUnaCajaNoEnviaNadaMas)
{
    ServidorFalso falso(PuertoLibreDelAsistente());
    Conducido cliente(falso.Puerto());
    ParServidor* par = falso.Aceptar(60000);
    ASSERT_NE(par, nullptr);
    par->Enviar(QStringLiteral("#101||"));
    ASSERT_TRUE(cliente.EsperarLinea(QStringLiteral("caja: Usted ha sido designado Administrador de la Partida.")))
        << cliente.Leer().toStdString();
    ASSERT_NO_FATAL_FAILURE(cliente.TerminarCon(SIGTERM, "SIGTERM under a box"));
    // Everything it sent came before its close.
    ASSERT_TRUE(EsperarQue([&] { return par->Socket().state() == QAbstractSocket::UnconnectedState; }, 20000));
    EXPECT_TRUE(par->Recibidos().empty()) << ::testing::PrintToString(par->Recibidos());
}

// The termination comes while the client waits for the server it started
// for a new game (one that would start late, or one that hangs deaf to a
// request to end): the client ends at once all the same, and that server
// with it, nothing of it left behind; the deaf one is killed after its short
// grace.
TEST(Programas, UnaSenalDuranteLaEsperaTerminaTambienAlServidor)
{
    for (bool sordo : {false, true}) {
        SCOPED_TRACE(sordo ? "a server deaf to SIGTERM" : "a server that starts late");
        Instalacion instalacion;
        sordo ? instalacion.InstalarServidorColgado() : instalacion.InstalarServidorRetenido();
        QProcessEnvironment organizar;
        organizar.insert(QStringLiteral("ZN_ORGANIZAR_PUERTO"), QString::number(PuertoLibreDelAsistente()));
        Conducido cliente(CopiarPrograma(QStringLiteral("Cliente"), QStringLiteral("ZentarNet"), instalacion.Cliente()),
                          organizar);
        ASSERT_TRUE(EsperarQue([&] { return instalacion.PidSuplente() != 0; }, 60000)) << cliente.Leer().toStdString();
        const qint64 servidor = instalacion.PidSuplente();
        EXPECT_FALSE(ProcesoTerminado(servidor));
        EXPECT_NO_FATAL_FAILURE(cliente.TerminarCon(SIGTERM, "SIGTERM while waiting for the server"));
        EXPECT_TRUE(ProcesoTerminado(servidor));
        if (!ProcesoTerminado(servidor))
            ::kill(static_cast<pid_t>(servidor), SIGKILL);
    }
}

// The client is killed while its server is still starting (one that starts
// late): that server, listening after its starter has gone, ends at once,
// and the port is free for the organiser's next try.
TEST(Programas, UnServidorCuyoClienteMurioAlArrancarTermina)
{
    Instalacion instalacion;
    instalacion.InstalarServidorRetenido();
    const quint16 puerto = PuertoLibreDelAsistente();
    QProcessEnvironment organizar;
    organizar.insert(QStringLiteral("ZN_ORGANIZAR_PUERTO"), QString::number(puerto));
    Conducido cliente(CopiarPrograma(QStringLiteral("Cliente"), QStringLiteral("ZentarNet"), instalacion.Cliente()),
                      organizar);
    ASSERT_TRUE(EsperarQue([&] { return instalacion.PidSuplente() != 0; }, 60000)) << cliente.Leer().toStdString();
    const qint64 servidor = instalacion.PidSuplente();
    cliente.Matar();
    EXPECT_FALSE(ProcesoTerminado(servidor));
    instalacion.SoltarServidor();
    const bool termino = EsperarQue([&] { return ProcesoTerminado(servidor); }, 60000);
    EXPECT_TRUE(termino);
    if (!termino)
        ::kill(static_cast<pid_t>(servidor), SIGKILL);
    QTcpServer siguiente;
    EXPECT_TRUE(siguiente.listen(QHostAddress::Any, puerto));
}

} // namespace
