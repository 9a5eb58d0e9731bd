// The server's connection layer in this process, run out of descriptors: a
// newcomer the system cannot accept is refused, and the next one, once
// descriptors are free again, is taken as usual.
#include "Anfitrion.h"
#include "ClientePrueba.h"
#include "Crudo.h"
#include "Soporte.h"
#include "mdlServidor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace soporte;

namespace {

TEST(Llegadas, SinDescriptoresElRecienLlegadoSeRechazaYSeSigueAceptando)
{
    mdlServidor::intIndiceAdm = 1;
    mdlServidor::Anfitrion anfitrion;
    const quint16 puerto = PuertoLibre();
    QString error;
    ASSERT_TRUE(anfitrion.Escuchar(puerto, error)) << error.toStdString();

    // The newcomer's own socket exists before the descriptors run out.
    const int llegado = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    std::vector<int> relleno;
    {
        const int siguiente = ::dup(0);
        ::close(siguiente);
        rlimit poco = antes;
        poco.rlim_cur = static_cast<rlim_t>(siguiente) + 16;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &poco), 0);
        for (int fd; (fd = ::dup(0)) >= 0;)
            relleno.push_back(fd);
    }
    const sockaddr_in destino = DireccionLocal(puerto);
    ::connect(llegado, reinterpret_cast<const sockaddr*>(&destino), sizeof destino);
    const bool cerrado = EsperarQue([&] { return CerradoPorElOtro(llegado); });
    for (int fd : relleno)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &antes);
    ::close(llegado);
    EXPECT_TRUE(cerrado) << "the newcomer was neither taken nor refused";

    ClientePrueba siguiente;
    ASSERT_TRUE(siguiente.Conectar(puerto));
    EXPECT_TRUE(siguiente.Esperar(Catalogo::ConfirmarAdm));
}

} // namespace
