// What one connection's requests make the server send is paced by the
// reading of those it goes to, against the real server: a slow reader gets a
// flood larger than what the server may owe it, every line of it, and stays
// connected; a peer that reads nothing is closed and holds nobody for long;
// a flood of requests does not pile up in the server's memory.
#include "LectorLento.h"
#include "Sesion.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace soporte;
using Catalogo::Codigo;

namespace {

using Ritmo = SesionServidor;

constexpr int kLargoLinea = 250;
constexpr int kLimiteServidor = 1024 * 1024; // what the server may owe one connection

// Chat lines numbered from 0, as one write of that many.
QByteArray Inundacion(int lineas)
{
    QByteArray bytes;
    for (int i = 0; i < lineas; ++i)
        bytes += Catalogo::AlServidor(Codigo::MensajeChatSaliente,
                                      QString::fromStdString(LectorLento::Linea(i, kLargoLinea)))
                     .toUtf8();
    return bytes;
}

// A peer that writes a flood in one go (more than a client would hold for
// the server) and reads whatever comes back at full speed.
ClientePrueba& Inundar(ClientePrueba& c, const QByteArray& bytes)
{
    c.GuardarRecibidos(false);
    c.Socket().write(bytes);
    return c;
}

TEST_F(Ritmo, UnLectorLentoRecibeTodaUnaInundacionMayorQueLoQueSeLePuedeDeber)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    const int lineas = 3 * kLimiteServidor / kLargoLinea;
    LectorLento lector(servidor.Puerto(), 2e6, lineas);
    ASSERT_TRUE(EsperarQue([&] { return lector.Conectado(); }));
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    ClientePrueba& inundador = Inundar(Nuevo(), Inundacion(lineas));
    ASSERT_TRUE(EsperarQue([&] { return lector.Terminado(); }, 120000)) << lector.Recibidas();
    EXPECT_FALSE(lector.Cerrado()) << "closed after " << lector.Recibidas() << " lines";
    EXPECT_TRUE(lector.Completo()) << lector.Recibidas();
    EXPECT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= lineas; }, 30000));
    EXPECT_TRUE(inundador.Conectado());
}

// A peer that reads nothing is closed once it has taken nothing for a
// while; until then it holds back the flood it is owed, then the others get it.
TEST_F(Ritmo, QuienNoLeeNadaSeCierraYLosDemasRecibenLoSuyo)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    const int sordo = ::socket(AF_INET, SOCK_STREAM, 0);
    const int poco = 4096;
    ::setsockopt(sordo, SOL_SOCKET, SO_RCVBUF, &poco, sizeof poco);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(servidor.Puerto());
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(sordo, reinterpret_cast<const sockaddr*>(&destino), sizeof destino), 0);
    ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    const int lineas = 2 * kLimiteServidor / kLargoLinea;
    ClientePrueba& inundador = Inundar(Nuevo(), Inundacion(lineas));
    EXPECT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= lineas; }, 120000))
        << adm.Cuenta(Codigo::MensajeChatEntrante);
    EXPECT_TRUE(inundador.Conectado());
    // The server closed it: what it holds ends with the close.
    ::fcntl(sordo, F_SETFL, ::fcntl(sordo, F_GETFL) | O_NONBLOCK);
    char bytes[64 * 1024];
    ssize_t n = 0;
    while ((n = ::recv(sordo, bytes, sizeof bytes, 0)) > 0) {
    }
    EXPECT_TRUE(n == 0 || errno != EAGAIN) << "still open";
    ::close(sordo);
}

// One connection's flood of requests, read as fast as they are answered,
// stays in its own buffers until the server takes it: the server's memory
// does not grow with it.
TEST_F(Ritmo, UnaInundacionDePedidosNoLlenaLaMemoriaDelServidor)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.GuardarRecibidos(false);
    constexpr long kPedidos = 500000;
    const qint64 pid = servidor.Pid();
    const double antes = MegasDeEstado(pid, "VmRSS");
    ReiniciarPico(pid);
    Inundar(adm, QByteArray("#108||").repeated(kPedidos));
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) >= kPedidos; }, 120000))
        << adm.Cuenta(Codigo::ConexionesActuales);
    EXPECT_LE(MegasDeEstado(pid, "VmHWM") - antes, 24.0);
}

} // namespace
