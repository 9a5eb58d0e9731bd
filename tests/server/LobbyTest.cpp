// Registration, reconnection, the administrator change and the start-up of a
// game's lobby, against a real server process.
#include "Sesion.h"

using namespace soporte;
using Catalogo::Codigo;

namespace {

using Lobby = SesionServidor;

// Rows run in order on one connection and build on each other, so moving or dropping one changes
// later results. A refused row leaves the table as it was: colour 2 is still empty at the end.
TEST_F(Lobby, ResultadosDelAlta)
{
    ClientePrueba& adm = Administrador();
    struct Caso {
        int color;
        const char* apodo;
        int resultado;
    };
    // The codes separate the clashes: -1 is a colour held under another nickname, -2 a nickname
    // held by another colour, -3 both at once. " ANA " on colour 1 gives -3 because, trimmed and
    // without case, it is the Ana already there.
    const Caso casos[] = {
        {1, "Ana", 0},
        {2, "ana", -2},       // letter case is ignored
        {1, "Beto", -1},
        {1, " ANA ", -3},     // compared trimmed
        {3, "  Ceci  ", 0},
        {4, "a_b", 0},
        {5, "axb", 0},        // the underscore matches only itself
        {6, "AXB", -2},
    };
    for (const Caso& c : casos) {
        adm.Pedir(Codigo::AltaJugador, c.color, QString::fromUtf8(c.apodo));
        const auto r = adm.Esperar(Codigo::ConfirmarAlta);
        ASSERT_TRUE(r) << c.apodo;
        // The reply echoes the nickname exactly as sent, spaces included; only the table shows it
        // trimmed, so "  Ceci  " comes back whole here and reads "Ceci" below.
        EXPECT_EQ(*r, (QStringList{QString::number(c.resultado), QString::number(c.color), QString::fromUtf8(c.apodo)}))
            << c.apodo;
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    }
    adm.Pedir(Codigo::PedirConexionesActuales);
    adm.Olvidar();
    const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
    // Thirteen fields: 0 to 5 are the nicknames of colours 1 to 6, with @ before the
    // administrator's; 6 to 11 are their states, 0 free, 1 connected, 2 registered with no
    // connection. So colour n is at n-1 and n+5.
    ASSERT_TRUE(tabla);
    // One connection made every registration: it holds the last colour, the others stay registered.
    EXPECT_EQ(*tabla, (QStringList{"Ana", "", "Ceci", "a_b", "@axb", "", "2", "0", "2", "2", "1", "0", "1"}));
}

TEST_F(Lobby, ApodosInvalidosSeRechazan)
{
    ClientePrueba& adm = Administrador();
    // The long one has 21 characters, one over the limit; the 20-character nickname at the end of
    // the test is accepted. The blank one fails because nicknames are trimmed first.
    for (const char* apodo : {"@Eve", "", "   ", "x'y", "a#b", "veintiun_caracteres_x", "tab\there"}) {
        adm.Pedir(Codigo::AltaJugador, 1, QString::fromUtf8(apodo));
        const auto r = adm.Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r) << apodo;
        EXPECT_EQ(r->at(1), QStringLiteral("-1"));
    }
    EXPECT_TRUE(adm.NoLlega(Codigo::ConfirmarAlta, 100));
    // Colour 1 was asked for in every refused attempt, so a 0 here also shows that none of them
    // took it.
    EXPECT_EQ(Alta(adm, 1, QStringLiteral("veinte_caracteres_xx")), 0);
}

// The server relays chat lines of up to 255 characters and refuses longer
// ones, so no client ever gets one longer from it.
TEST_F(Lobby, ElChatPasaHastaDoscientosCincuentaYCincoCaracteres)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    // The last length accepted, the first refused, and one far beyond.
    for (const int largo : {255, 256, 1000}) {
        SCOPED_TRACE(largo);
        adm.Olvidar();
        // Each ñ takes two bytes in UTF-8 but counts once in size(), so 255 of them pass only if
        // the limit is in characters, not in encoded bytes.
        adm.Pedir(Codigo::MensajeChatSaliente, QString(largo, u'ñ'));
        if (largo <= 255) {
            const auto chat = adm.Esperar(Codigo::MensajeChatEntrante);
            ASSERT_TRUE(chat);
            EXPECT_EQ(chat->at(1).size(), largo);
        } else {
            const auto r = adm.Esperar(Codigo::MostrarError);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->at(1), QStringLiteral("-1"));
            // No extra wait: the line must not have been relayed by the time the refusal is in.
            EXPECT_TRUE(adm.NoLlega(Codigo::MensajeChatEntrante, 0));
        }
    }
    EXPECT_TRUE(servidor.Corriendo());
}

// Either request may reach the server first, so the test asks only for one 0 and one -1 and works
// out the winner from the replies.
TEST_F(Lobby, DosJugadoresPidenElMismoColor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Nuevo();
    ClientePrueba& c = Nuevo();
    ASSERT_TRUE(b.Esperar(Codigo::ConexionesActuales));
    ASSERT_TRUE(c.Esperar(Codigo::ConexionesActuales));
    b.Pedir(Codigo::AltaJugador, 3, QStringLiteral("Beto"));
    c.Pedir(Codigo::AltaJugador, 3, QStringLiteral("Ceci"));
    const auto rb = b.Esperar(Codigo::ConfirmarAlta);
    const auto rc = c.Esperar(Codigo::ConfirmarAlta);
    ASSERT_TRUE(rb && rc);
    const QStringList resultados = {rb->at(0), rc->at(0)};
    EXPECT_TRUE(resultados.contains(QStringLiteral("0")) && resultados.contains(QStringLiteral("-1")))
        << resultados.join(u',').toStdString();
    // Messages for that colour reach the winner only.
    ClientePrueba& ganador = rb->at(0) == u"0" ? b : c;
    ClientePrueba& perdedor = rb->at(0) == u"0" ? c : b;
    perdedor.Olvidar();
    ganador.Olvidar();
    ganador.Pedir(Codigo::MensajeChatSaliente, QStringLiteral("mío"));
    // The loser has no colour and still gets the chat. The request carried only the text, so the 3
    // in the first field is the sender's colour as the server knows it.
    const auto chat = perdedor.Esperar(Codigo::MensajeChatEntrante);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->at(0), QStringLiteral("3"));
}

TEST_F(Lobby, ElJugadorQueSeVaLiberaSuColor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // Dropping the tables kept so far makes the next one read the one sent because of the closing.
    adm.Olvidar();
    b.Cerrar();
    const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    // Beto is colour 2: nickname at index 1, state at index 7. Before a game both are cleared;
    // during one, closing leaves the nickname in place with state 2.
    EXPECT_EQ(tabla->at(1), QString());
    EXPECT_EQ(tabla->at(7), QStringLiteral("0"));
    ClientePrueba& c = Jugador(2, QStringLiteral("Beto"));
    (void)c;
}

TEST_F(Lobby, CambioDeAdministrador)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // A colour nobody holds cannot take the role.
    adm.Pedir(Codigo::CambiarAdm, 4);
    const auto r = adm.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(1), QStringLiteral("-1"));
    EXPECT_TRUE(adm.NoLlega(Codigo::ConfirmarBajaAdm, 200));

    adm.Olvidar();
    b.Olvidar();
    adm.Pedir(Codigo::CambiarAdm, 2);
    EXPECT_TRUE(adm.Esperar(Codigo::ConfirmarBajaAdm));
    EXPECT_TRUE(b.Esperar(Codigo::ConfirmarAdm));
    EXPECT_TRUE(b.Esperar(Codigo::EnviarOpcionesDefault));
    const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->mid(0, 2), (QStringList{"Ana", "@Beto"}));
    // The old administrator has lost its rights, the new one has them.
    adm.Pedir(Codigo::BajarServidor);
    // The refused shutdown must leave the server up: the new administrator's request below still
    // needs an answer from it.
    ASSERT_TRUE(adm.Esperar(Codigo::MostrarError));
    b.Pedir(Codigo::PedirPartidasGuardadas);
    EXPECT_TRUE(b.Esperar(Codigo::PartidasGuardadas));
}

TEST_F(Lobby, Reconexion)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    ClientePrueba& c = Nuevo();
    ASSERT_TRUE(c.Esperar(Codigo::ConexionesActuales));

    c.Pedir(Codigo::ReconectarJugador, 5);
    auto r = c.Esperar(Codigo::ConfirmarAlta);
    ASSERT_TRUE(r);
    // -4 means nobody is registered with that colour; the nickname field is empty in every
    // reconnection reply here.
    EXPECT_EQ(*r, (QStringList{"-4", "5", ""}));

    // The holder answers the probe: it keeps the colour.
    c.Pedir(Codigo::ReconectarJugador, 2);
    // The server replies only once its probe of the holder is settled, hence the longer limit.
    r = c.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{"-5", "2", ""}));
    // The probe went out before c was refused, so it must be here already and no wait is given.
    EXPECT_TRUE(b.Esperar(Codigo::AYA, 0));
    EXPECT_TRUE(b.Conectado());

    // A silent holder loses it to the new connection.
    b.ResponderAYA(false);
    adm.Olvidar();
    c.Pedir(Codigo::ReconectarJugador, 2);
    r = c.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{"0", "2", ""}));
    EXPECT_TRUE(c.Esperar(Codigo::ConfirmarInicioPartida));
    EXPECT_TRUE(b.EsperarCierre());
    const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    // The reconnection request named only the colour; the nickname is the one the server kept from
    // b's registration.
    EXPECT_EQ(tabla->at(1), QStringLiteral("Beto"));
    EXPECT_EQ(tabla->at(7), QStringLiteral("1"));
}

TEST_F(Lobby, DosSondeosALaVezTienenCadaUnoSuRespuesta)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& callado = Jugador(2, QStringLiteral("Beto"));
    ClientePrueba& atento = Jugador(3, QStringLiteral("Ceci"));
    callado.ResponderAYA(false);
    ClientePrueba& d = Nuevo();
    ClientePrueba& e = Nuevo();
    ASSERT_TRUE(d.Esperar(Codigo::ConexionesActuales));
    ASSERT_TRUE(e.Esperar(Codigo::ConexionesActuales));
    d.Pedir(Codigo::ReconectarJugador, 2);
    // Seeing the probe arrive ensures the first wait is under way before the second starts;
    // otherwise the two might not overlap.
    ASSERT_TRUE(callado.Esperar(Codigo::AYA));
    // A second probe inside the first one's wait: its answer ends only its own wait.
    e.Pedir(Codigo::ReconectarJugador, 3);
    const auto re = e.Esperar(Codigo::ConfirmarAlta);
    ASSERT_TRUE(re);
    EXPECT_EQ(re->at(0), QStringLiteral("-5"));
    const auto rd = d.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(rd);
    // If Ceci's answer were credited to the first probe, d would get -5 here instead of 0.
    EXPECT_EQ(rd->at(0), QStringLiteral("0"));
    EXPECT_TRUE(atento.Conectado());
}

TEST_F(Lobby, EnPartidaNoHayAltasYLaReconexionEsInmediata)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(adm.Esperar(Codigo::InformarInicioTurno));

    ClientePrueba& nuevo = Nuevo();
    ASSERT_TRUE(nuevo.Esperar(Codigo::ConexionesActuales));
    // Colour 3 and the nickname are both free, so only the running game can be the reason for the
    // refusal.
    nuevo.Pedir(Codigo::AltaJugador, 3, QStringLiteral("Ceci"));
    const auto r = nuevo.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{QStringLiteral("En el servidor se está ejecutando una partida y usted no puede darse de "
                                              "alta con un nuevo jugador. Intente reconectarse."),
                               "-1"}));
    EXPECT_TRUE(nuevo.EsperarCierre());

    // A player whose connection closed comes back at once, and stays named
    // meanwhile. (The list that tells of the refused newcomer's leaving may
    // still be on its way: the one read is the first that tells of his.)
    b.Cerrar();
    std::optional<QStringList> tabla;
    do
        tabla = adm.Esperar(Codigo::ConexionesActuales);
    while (tabla && tabla->at(7) != QStringLiteral("2"));
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->at(1), QStringLiteral("Beto"));
    EXPECT_EQ(tabla->at(7), QStringLiteral("2"));
    // The last field was 1 in the lobby table and is 2 with the game running.
    EXPECT_EQ(tabla->at(12), QStringLiteral("2"));
    ClientePrueba& vuelta = Nuevo();
    ASSERT_TRUE(vuelta.Esperar(Codigo::ConexionesActuales));
    vuelta.Pedir(Codigo::ReconectarJugador, 2);
    // One second is enough, against eight elsewhere: the holder's connection is closed, so there
    // is no probe to wait for.
    const auto alta = vuelta.Esperar(Codigo::ConfirmarAlta, 1000);
    ASSERT_TRUE(alta);
    EXPECT_EQ(alta->at(0), QStringLiteral("0"));
}


TEST_F(Lobby, ApodosConTextoDeConsultaSeComparanLiteralmente)
{
    ClientePrueba& adm = Administrador();
    struct Caso {
        int color;
        const char* apodo;
        int resultado;
    };
    // In an SQL LIKE pattern % matches any run of characters, so "a%b" used as one would clash
    // with "axb" and give -2. The fourth row still clashes with the first, by case alone.
    const Caso casos[] = {
        {1, "a%b", 0},
        {2, "axb", 0},               // % matches only itself
        {3, "a%c", 0},
        {4, "A%B", -2},
        {5, "x\" OR 1=1 --", 0},
        {6, "DROP TABLE Jugadores", 0},
    };
    for (const Caso& c : casos) {
        const auto apodo = QString::fromUtf8(c.apodo);
        EXPECT_EQ(Alta(adm, c.color, apodo), c.resultado) << c.apodo;
        ASSERT_TRUE(adm.Esperar(Codigo::ConexionesActuales));
    }
    adm.Olvidar();
    adm.Pedir(Codigo::PedirConexionesActuales);
    const auto tabla = adm.Esperar(Codigo::ConexionesActuales);
    ASSERT_TRUE(tabla);
    // Colour 4 is empty because "A%B" was refused. The @ is on colour 6, the last one the
    // administrator's connection registered.
    EXPECT_EQ(tabla->mid(0, 6), (QStringList{"a%b", "axb", "a%c", "", "x\" OR 1=1 --", "@DROP TABLE Jugadores"}));
}

} // namespace
