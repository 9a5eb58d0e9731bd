// How a peer gone without a word is told from one that reads slowly, against
// the real server, over the two minutes such a peer keeps its place: a reader
// behind a slow link, whose system takes a little of what it is owed every
// second, stays however long it is owed; one whose system takes none of the
// little it is owed is closed at about two minutes.
#include "Charla.h"
#include "Lectores.h"
#include "ParEnHilo.h"
#include "Sesion.h"
#include "Sordo.h"

#include <QElapsedTimer>

using namespace soporte;
using Catalogo::Codigo;

namespace {

using Vigilancia = SesionServidor;

constexpr int kDosMinutos = 120000; // ms a peer gone without a word keeps its place

// The reader's system has the room a client's has, and the window it shows
// the server opens a little at a time and is shut most of the time: for the
// server's system that is one long wait for a window, which it would end
// after two minutes had the server asked it to.
TEST_F(Vigilancia, UnLectorLentoQueTomaAlgoCadaSegundoNoSeCierra)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    // Two and a half minutes of lines at 20 kB/s.
    constexpr int kLineas = 20000 * 150 / (kLargoLinea + 6);
    auto lectores = Lectores(servidor.Puerto(), {{.bytesPorSegundo = 20e3, .recepcion = 16384}}, kLineas);
    ParEnHilo& lector = *lectores.front();
    auto inundador = Inundador(servidor.Puerto(), Inundacion(kLineas));
    ASSERT_TRUE(EsperarQue([&] { return lector.Terminado(); }, 4 * kDosMinutos)) << lector.Recibidas();
    EXPECT_FALSE(lector.Cerrado()) << "closed after " << lector.Recibidas() << " lines";
    EXPECT_TRUE(lector.Completo()) << lector.Recibidas();
}

// Less than a share is owed to it, so the ten seconds of a reader that takes
// nothing do not apply; but some of it its system never takes.
TEST_F(Vigilancia, QuienNoTomaNadaDeLoPocoQueSeLeDebeSeCierraADosMinutos)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    long tablas = adm.Cuenta(Codigo::ConexionesActuales);
    Sordo sordo(servidor.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) > tablas; }));
    // 16 kB: more than its system takes in, and all of it taken by the server's.
    constexpr int kLineas = 64;
    for (int i = 0; i < kLineas; ++i)
        adm.Pedir(Codigo::MensajeChatSaliente, QString(kLargoLinea, u'x'));
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= kLineas; }));
    QElapsedTimer reloj;
    reloj.start();
    tablas = adm.Cuenta(Codigo::ConexionesActuales);
    // Its leaving is told to everybody.
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) > tablas; }, kDosMinutos + 60000))
        << "still open";
    EXPECT_GT(reloj.elapsed(), kDosMinutos / 2) << "closed as one owed much";
}

} // namespace
