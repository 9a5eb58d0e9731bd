// A server that accepts the connection and never speaks: the player gives up
// after its 30-second wait instead of idling for ever.
#include "JugadorPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Silencio, SinPrimerMensajeTermina)
{
    QTemporaryDir dir;
    const QString programa = QDir(dir.path()).filePath(QStringLiteral("ZentarNet_Virtual_Player"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZN_PROGRAMA_VP), programa));
    prueba::CrearMapa(dir.path());
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QProcess p;
    p.start(programa, {QStringLiteral("|%1|127.0.0.1|Bot|3|40|75").arg(servidor.serverPort())});
    ASSERT_TRUE(servidor.waitForNewConnection(10000));
    ASSERT_TRUE(p.waitForFinished(45000));
    EXPECT_EQ(p.exitCode(), 4);
    EXPECT_TRUE(p.readAllStandardError().contains("30 segundos"));
}
