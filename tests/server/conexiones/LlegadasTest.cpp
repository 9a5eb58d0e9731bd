// The server's connection layer in this process, run out of descriptors: a
// newcomer the system cannot accept is refused, before anybody has been
// accepted as after, and the next one, once descriptors are free again, is
// taken and decided as usual.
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

class Llegadas : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlServidor::intIndiceAdm = 1;
        mdlServidor::lngEstadoServidor = mdlServidor::EsperandoAdm;
        QString error;
        ASSERT_TRUE(anfitrion.Escuchar(puerto, error)) << error.toStdString();
    }

    // A newcomer comes while the process has no descriptor left: whether it
    // was refused (neither left waiting nor taken).
    bool RechazadoSinDescriptores()
    {
        // Its own socket exists before the descriptors run out.
        const int llegado = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        rlimit antes{};
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
        std::vector<int> relleno;
        {
            const int siguiente = ::dup(0);
            ::close(siguiente);
            rlimit poco = antes;
            poco.rlim_cur = static_cast<rlim_t>(siguiente) + 16;
            EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &poco), 0);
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
        return cerrado;
    }

    mdlServidor::Anfitrion anfitrion;
    const quint16 puerto = PuertoLibre();
};

TEST_F(Llegadas, SinDescriptoresElPrimeroSeRechazaYSeSigueAceptando)
{
    EXPECT_TRUE(RechazadoSinDescriptores()) << "the newcomer was neither taken nor refused";
    ClientePrueba siguiente;
    ASSERT_TRUE(siguiente.Conectar(puerto));
    EXPECT_TRUE(siguiente.Esperar(Catalogo::ConfirmarAdm));
}

TEST_F(Llegadas, SinDescriptoresTrasAceptarAUnoElSiguienteSeRechazaYSeSigueAceptando)
{
    ClientePrueba adm;
    ASSERT_TRUE(adm.Conectar(puerto));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConfirmarAdm));
    EXPECT_TRUE(RechazadoSinDescriptores()) << "the newcomer was neither taken nor refused";
    // The next one is taken: the administrator is probed for it, answers, and it is refused.
    ClientePrueba siguiente;
    ASSERT_TRUE(siguiente.Conectar(puerto));
    EXPECT_TRUE(adm.Esperar(Catalogo::AYA));
    EXPECT_TRUE(siguiente.EsperarCierre());
}

} // namespace
