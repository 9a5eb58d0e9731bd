// The end a signal asks for, in a program of its own (the handler is the
// process's): it is never lost, not even when events ran before the program's
// loop, the handler never blocks however many signals come, the code it
// interrupts keeps its errno, and no program started afterwards inherits
// what it listens on.
#include "Senales.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <set>

#include <gtest/gtest.h>

namespace {

// The descriptors the process holds open.
std::set<int> Descriptores()
{
    std::set<int> abiertos;
    for (const QString& nombre : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        if (::fcntl(nombre.toInt(), F_GETFD) != -1)
            abiertos.insert(nombre.toInt());
    return abiertos;
}

TEST(Senales, UnFinPedidoAlArrancarTerminaElBucleSinBloquearNiTocarErrno)
{
    int finales = 0;
    const std::set<int> antes = Descriptores();
    mdlInterfase::AtenderSenalesDeFin([&] {
        ++finales;
        QCoreApplication::quit();
    });
    // What it opened is closed on exec: no program this one starts holds it.
    int nuevos = 0;
    for (int d : Descriptores())
        if (!antes.count(d)) {
            ++nuevos;
            EXPECT_TRUE(::fcntl(d, F_GETFD) & FD_CLOEXEC) << d;
        }
    EXPECT_GE(nuevos, 2);
    // Far more signals than the pair between the handler and the loop holds.
    for (int i = 0; i < 20000; ++i) {
        errno = EDOM;
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(errno, EDOM) << "signal " << i;
    }
    // A start-up that handles events sees the end asked for before there is a loop to end.
    QCoreApplication::processEvents();
    ASSERT_GE(finales, 1);
    // The loop ends as soon as it runs; a minute later it would end the test instead.
    QTimer limite;
    limite.setSingleShot(true);
    bool vencido = false;
    QObject::connect(&limite, &QTimer::timeout, [&] {
        vencido = true;
        QCoreApplication::exit(1);
    });
    limite.start(60000);
    EXPECT_EQ(mdlInterfase::EjecutarHastaElFin(), 0);
    EXPECT_FALSE(vencido);
}

} // namespace
