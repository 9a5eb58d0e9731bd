// The real program: how it ends on bad arguments, a bad map, a refused
// connection or registration, and a server that closes after the game.
#include "JugadorPrueba.h"
#include "Soporte.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Mapa { Ninguno, Vacio, Completo };

// The program copied into a folder of its own, beside the map database asked for.
QString Preparar(const QTemporaryDir& dir, Mapa mapa)
{
    const QString destino = QDir(dir.path()).filePath(QStringLiteral("ZentarNet_Virtual_Player"));
    QFile::copy(QStringLiteral(ZN_PROGRAMA_VP), destino);
    if (mapa != Mapa::Ninguno)
        prueba::CrearMapa(dir.path(), mapa == Mapa::Completo);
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
    struct Caso { Mapa mapa; QString argumento; int codigo; };
    const quint16 nadie = soporte::PuertoLibre();
    for (const Caso& c : {Caso{Mapa::Completo, QStringLiteral("|5479|localhost||3|40|75"), 2},
                          Caso{Mapa::Completo, Argumento(nadie, "Bot#308"), 2},
                          Caso{Mapa::Completo, Argumento(nadie, "Bot", 7), 2},
                          Caso{Mapa::Ninguno, Argumento(nadie), 3},
                          Caso{Mapa::Vacio, Argumento(nadie), 3},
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

} // namespace
