// The real program: how it ends on bad arguments, a bad map, a refused
// connection or registration, and a server that closes after the game.
#include "AgrupadorErrores.h"
#include "JugadorPrueba.h"
#include "Soporte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using prueba::Mapa;

// The program copied into a folder of its own, beside the map database asked
// for (none: no database at all).
QString Preparar(const QTemporaryDir& dir, std::optional<Mapa> mapa)
{
    const QString destino = QDir(dir.path()).filePath(QStringLiteral("ZentarNet_Virtual_Player"));
    QFile::copy(QStringLiteral(ZN_PROGRAMA_VP), destino);
    if (mapa)
        prueba::CrearMapa(dir.path(), *mapa);
    return destino;
}

QString Argumento(quint16 puerto, const char* apodo = "Bot", int color = 3)
{
    return QStringLiteral("|%1|127.0.0.1|%2|%3|40|75").arg(puerto).arg(QString::fromUtf8(apodo)).arg(color);
}

int Salida(soporte::Proceso& p)
{
    EXPECT_TRUE(p.q().waitForFinished(15000));
    return p.q().exitStatus() == QProcess::NormalExit ? p.q().exitCode() : -1;
}

QByteArray Leer(QTcpSocket& s)
{
    QByteArray datos;
    while (!datos.endsWith('|') && s.waitForReadyRead(5000))
        datos += s.readAll();
    return datos;
}

TEST(Programa, TerminaSinConectarseCuandoNoPuedeJugar)
{
    // What it says on its standard error, beyond the usage line of a bad argument.
    struct Caso { std::optional<Mapa> mapa; QString argumento; int codigo; const char* dice = ""; };
    const quint16 nadie = soporte::PuertoLibre();
    for (const Caso& c : {Caso{Mapa::Completo, QStringLiteral("|5479|localhost||3|40|75"), 2},
                          Caso{Mapa::Completo, Argumento(nadie, "Bot#308"), 2},
                          Caso{Mapa::Completo, Argumento(nadie, "Bot", 7), 2},
                          Caso{std::nullopt, Argumento(nadie), 3},
                          Caso{Mapa::SinPaises, Argumento(nadie), 3},
                          Caso{Mapa::FronteraDeUnSentido, Argumento(nadie), 3,
                               "Virtual.zorv no contiene un mapa válido: La frontera 5-6 no está en ambos sentidos."},
                          Caso{Mapa::PaisSinNombre, Argumento(nadie), 3,
                               "Virtual.zorv no contiene un mapa válido: El país 5 no tiene nombre."},
                          Caso{Mapa::Completo, Argumento(nadie), 4}}) {
        QTemporaryDir dir;
        // Its own channels, to read what it says; a QProcess kills it when it goes.
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(Preparar(dir, c.mapa), {c.argumento});
        ASSERT_TRUE(p.waitForFinished(15000)) << c.argumento.toStdString();
        EXPECT_EQ(p.exitCode(), c.codigo) << c.argumento.toStdString();
        const QByteArray error = p.readAllStandardError();
        if (c.codigo == 2) {
            EXPECT_TRUE(error.contains("Uso: ZentarNet_Virtual_Player")) << error.toStdString();
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QString::fromLocal8Bit(error).contains(QString::fromUtf8(c.dice))) << error.toStdString();
    }
}

TEST(Programa, SeRegistraJuegaHastaQueElServidorCierra)
{
    struct Caso { QByteArray respuesta; int codigo; };
    for (const Caso& c : {Caso{"#107|-1|3|Bot|", 5}, Caso{"#107|0|3|Bot|#202||", 0}}) {
        QTcpServer servidor;
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        QTemporaryDir dir;
        soporte::Proceso p(Preparar(dir, Mapa::Completo), {Argumento(servidor.serverPort())}, dir.path());
        ASSERT_TRUE(servidor.waitForNewConnection(10000));
        QTcpSocket* s = servidor.nextPendingConnection();
        s->write(prueba::Conexiones({"@Adm"}, {1}, 1).toUtf8());
        EXPECT_EQ(Leer(*s), QByteArray("#106|3|Bot|"));
        s->write(c.respuesta);
        s->flush();
        if (c.codigo == 0) {
            EXPECT_EQ(Leer(*s), QByteArray("#203||"));
            s->close();
        }
        EXPECT_EQ(Salida(p), c.codigo);
    }
}

// A server that floods malformed messages costs the player a count each, not
// a report each: every one is counted, a few are reported one by one each
// second and one report a second stands for the rest with their number. The
// player goes on answering.
TEST(Programa, UnaInundacionDeMensajesMalosSeInformaAgrupada)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(Preparar(dir, Mapa::Completo), {Argumento(servidor.serverPort())});
    ASSERT_TRUE(servidor.waitForNewConnection(10000));
    QTcpSocket* s = servidor.nextPendingConnection();
    constexpr long kMalos = 5000;
    s->write(QByteArray("#4x5||").repeated(kMalos) + "#202||");
    EXPECT_EQ(Leer(*s), QByteArray("#203||"));
    const QRegularExpression informe(QStringLiteral("Error en sistema #13\\n[^\\n]*\\n[^\\n]*\\n[^\\n]*\\n"
                                                    "Origen: mdlInterfase(\\r\\nRepeticiones: (\\d+))?"));
    QString errores;
    long sueltos = 0, resumenes = 0, contados = 0;
    auto contar = [&] {
        errores += QString::fromLocal8Bit(p.readAllStandardError());
        sueltos = resumenes = contados = 0;
        for (const QRegularExpressionMatch& m : informe.globalMatch(errores)) {
            const long repeticiones = m.captured(2).toLong();
            ++(repeticiones > 0 ? resumenes : sueltos);
            contados += repeticiones > 0 ? repeticiones : 1;
        }
        return contados >= kMalos;
    };
    EXPECT_TRUE(soporte::EsperarQue(contar, 10000)) << contados;
    EXPECT_EQ(contados, kMalos);
    EXPECT_GE(resumenes, 1);
    EXPECT_LE(sueltos, mdlInterfase::AgrupadorErrores::PorVentana * (resumenes + 1)) << sueltos << " by themselves";
    s->write("#202||");
    EXPECT_EQ(Leer(*s), QByteArray("#203||"));
    s->close();
    EXPECT_TRUE(p.waitForFinished(15000));
}

} // namespace
