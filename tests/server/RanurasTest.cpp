// A closed connection's slot against the real server: whatever its peer sent
// before the close is handled, and its leaving too, before a newcomer may
// take its slot; a newcomer meanwhile waits or takes another one.
#include "Sesion.h"

using namespace soporte;
using Catalogo::Codigo;

namespace {

class Ranuras : public SesionServidor {
protected:
    // B asks for colour 2, whose holder does not answer the probe at once,
    // chats, and closes while the probe waits; a newcomer connects meanwhile.
    // When the holder answers, B's refusal reaches nobody, B's chat line
    // reaches everybody and B's leaving is handled.
    void SaleDuranteUnSondeo(bool conColor)
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
        beto.ResponderAYA(false);
        ClientePrueba& b = conColor ? Jugador(3, QStringLiteral("bob")) : Nuevo();
        if (!conColor) {
            ASSERT_TRUE(b.Esperar(Codigo::ConexionesActuales));
        }
        b.Escribir("#309|2|#502|bye|");
        ASSERT_TRUE(beto.Esperar(Codigo::AYA));
        b.Cerrar();
        // The server reads the others during the wait: an answer to a request
        // sent after B's close shows that the server has seen that close.
        adm.Olvidar();
        adm.Pedir(Codigo::PedirConexionesActuales);
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
        ClientePrueba& recien = Nuevo();
        ASSERT_TRUE(recien.Esperar(Codigo::ConexionesActuales));
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));

        adm.Olvidar();
        beto.Pedir(Codigo::IAA);
        for (ClientePrueba* p : {&adm, &recien}) {
            const auto chat = p->Esperar(Codigo::MensajeChatEntrante, 10000);
            ASSERT_TRUE(chat);
            EXPECT_EQ(chat->at(1), QStringLiteral("bye"));
        }
        // The refusal was sent before the chat line: it would be here by now.
        EXPECT_TRUE(recien.NoLlega(Codigo::ConfirmarAlta, 0));
        const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
        ASSERT_TRUE(tabla) << "B's leaving was not handled";
        EXPECT_EQ(tabla->at(2), QString());
        EXPECT_EQ(tabla->at(8), QStringLiteral("0"));
        EXPECT_EQ(tabla->at(7), QStringLiteral("1"));
    }
};

TEST_F(Ranuras, QuienSaleSinColorDuranteUnSondeoNoDejaSuRespuestaAlRecienLlegado)
{
    SaleDuranteUnSondeo(false);
}

TEST_F(Ranuras, QuienSaleConColorDuranteUnSondeoNoQuedaComoFantasma)
{
    SaleDuranteUnSondeo(true);
}

// The administrator's last requests end the server; a newcomer that comes
// while they are still being handled neither takes the role nor keeps the
// server from ending.
TEST_F(Ranuras, UnRecienLlegadoEsperaALaSalidaDelAdministrador)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.Escribir(QByteArray("#108||").repeated(10000) + "#201||");
    adm.Cerrar();
    ClientePrueba recien;
    recien.Conectar(servidor.Puerto());
    ASSERT_TRUE(servidor.EsperarFin(30000)) << "the server did not end";
    EXPECT_EQ(servidor.CodigoSalida(), 0);
    recien.EsperarCierre();
    EXPECT_TRUE(recien.NoLlega(Codigo::ConfirmarAdm, 0));
}

// A peer's close seen while what it sent is still being handled: its whole
// requests, then the one held for its short wait, then its leaving.
TEST_F(Ranuras, TrasElCierreSeAtiendeLoQueQuedaYLuegoLaSalida)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    beto.Olvidar();
    // Requests that answer only the administrator, enough for several turns.
    adm.Escribir(QByteArray("#310||").repeated(10000) + "#303|1|9|");
    adm.Cerrar();
    const auto opciones = beto.Esperar(Codigo::EnviarOpciones, 30000);
    ASSERT_TRUE(opciones);
    EXPECT_EQ(opciones->mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
    EXPECT_TRUE(beto.Esperar(Codigo::ConfirmarAdm, 10000)) << "the administrator's leaving was not handled";
}

// The server ends on SIGTERM also while a request waits for a probe.
TEST_F(Ranuras, UnSigtermTerminaAlServidorDuranteUnSondeo)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    Jugador(2, QStringLiteral("Beto")).ResponderAYA(false);
    adm.Pedir(Codigo::ReconectarJugador, 2);
    ASSERT_TRUE(clientes.back()->Esperar(Codigo::AYA));
    EXPECT_EQ(servidor.Terminar(), 0);
}

} // namespace
