// A closed connection's slot against the real server: whatever its peer sent
// before the close is handled, and its leaving too, before a newcomer may
// take its slot (a request of it that waits for a probe holds the slot until
// the probe ends); a newcomer meanwhile waits, for a while at most, or takes
// another one; what a closed connection's lines wait for, at a reader that
// takes nothing, keeps nobody waiting; however many come, the server keeps
// its descriptors and its memory, and a newcomer takes those of connections
// whose peers have closed; a decision on a newcomer that spans a probe is
// taken again on who is there after it; after the administrator role moves,
// newcomers still take the places free.
#include "Charla.h"
#include "Crudo.h"
#include "EstadoProceso.h"
#include "Sesion.h"
#include "Sordo.h"
#include "TablasSistema.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include <sys/socket.h>
#include <unistd.h>

using namespace soporte;
using Catalogo::Codigo;

namespace {

constexpr int kEsperaRecienLlegado = 10000; // ms the server lets a newcomer wait for its slot
constexpr int kEsperaSondeo = 5000; // ms a probe waits for its answer
constexpr int kEsperaSinLectura = 10000; // ms a peer owed much may take nothing before it is closed

// Whether the server has taken (holds a descriptor of) the connection from
// that port of this machine.
bool TieneConexionDe(const ServidorPrueba& servidor, quint16 puertoRemoto)
{
    return TieneConexion(servidor.Pid(), servidor.Puerto(), puertoRemoto);
}

// Closes the connection with a reset, as a peer whose program dies does.
void Restablecer(ClientePrueba& c)
{
    const linger enSeco{1, 0};
    ::setsockopt(static_cast<int>(c.Socket().socketDescriptor()), SOL_SOCKET, SO_LINGER, &enSeco, sizeof enSeco);
    c.Socket().abort();
}

// Seated (told of the connections, or of its role) within the wait; false
// when refused or still waiting.
bool Sentado(ClientePrueba& c, int msEspera)
{
    auto visto = [&] { return c.Cuenta(Codigo::ConexionesActuales) + c.Cuenta(Codigo::ConfirmarAdm) > 0; };
    EsperarQue([&] { return visto() || !c.Conectado(); }, msEspera);
    return visto() && c.Conectado();
}

class Ranuras : public SesionServidor {
protected:
    // Connected and waiting: the server holds its connection and has not seated it.
    bool Espera(ClientePrueba& c)
    {
        return EsperarQue([&] { return TieneConexionDe(servidor, c.Socket().localPort()); }) && c.Conectado() &&
               c.Cuenta(Codigo::ConexionesActuales) + c.Cuenta(Codigo::ConfirmarAdm) == 0;
    }

    // Peers that write these requests all at once, and close; once the
    // server has seen them close (it holds their descriptors no more).
    void DicenYSeVan(const std::vector<ClientePrueba*>& quienes, const QByteArray& pedidos)
    {
        std::vector<quint16> puertos;
        for (ClientePrueba* c : quienes) {
            puertos.push_back(c->Socket().localPort());
            c->Escribir(pedidos);
        }
        for (ClientePrueba* c : quienes)
            c->CerrarSuLado();
        for (quint16 puerto : puertos)
            EXPECT_TRUE(EsperarQue([&] { return !TieneConexionDe(servidor, puerto); }, 30000));
    }

    // Players in the lobby who each ask for the colour of one who does not
    // answer probes, and close while the server probes him for them: each
    // slot is handed on once its probe ends (five seconds, unless the silent
    // one answers). Once `vecino` is answered, the server has seen the closes.
    void SeVanSondeando(int cuantos, ClientePrueba& callado, int colorCallado, ClientePrueba& vecino)
    {
        std::vector<ClientePrueba*> quienes;
        for (int i = 0; i < cuantos; ++i) {
            quienes.push_back(&Nuevo());
            EXPECT_TRUE(quienes.back()->Esperar(Codigo::ConexionesActuales));
        }
        const long sondeos = callado.Cuenta(Codigo::AYA);
        for (ClientePrueba* c : quienes)
            c->Pedir(Codigo::ReconectarJugador, colorCallado);
        EXPECT_TRUE(EsperarQue([&] { return callado.Cuenta(Codigo::AYA) >= sondeos + cuantos; }));
        for (ClientePrueba* c : quienes)
            c->CerrarSuLado();
        EXPECT_TRUE(Responde(vecino));
    }

    // Seated players who, one after another, ask for the colour of
    // `callado`, who does not answer probes, and close while the server
    // probes him for them: the probes nest, so each of their slots is handed
    // on only once the last probe ends, five seconds after it began. Each
    // asks `entre` ms after the one before (less than a probe's wait), so
    // that the slots stay held that much longer for each.
    void SeVanUnoTrasOtro(const std::vector<ClientePrueba*>& quienes, ClientePrueba& callado, int color, int entre)
    {
        for (size_t i = 0; i < quienes.size(); ++i) {
            Procesar(entre);
            const long sondeos = callado.Cuenta(Codigo::AYA);
            quienes[i]->Pedir(Codigo::ReconectarJugador, color);
            EXPECT_TRUE(EsperarQue([&] { return callado.Cuenta(Codigo::AYA) > sondeos; }));
            quienes[i]->CerrarSuLado();
        }
    }

    // The lobby with its seven slots loaded: Ana administers (colour 1), Beto
    // (colour 2) answers no probe, and five players who stay; the five.
    std::vector<ClientePrueba*> SalaLlenaConUnCallado()
    {
        ClientePrueba& ana = Administrador();
        EXPECT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
        ana.GuardarRecibidos(false);
        Jugador(2, QStringLiteral("Beto")).ResponderAYA(false);
        std::vector<ClientePrueba*> otros;
        for (int color = 3; color <= 6; ++color) {
            otros.push_back(&Jugador(color, QString(20, QChar(u'a' + color))));
            otros.back()->GuardarRecibidos(false);
        }
        otros.push_back(&Nuevo());
        EXPECT_TRUE(otros.back()->Esperar(Codigo::ConexionesActuales));
        return otros;
    }

    // More connections that stay, each told of the connections.
    void Llenar(int cuantas)
    {
        for (int i = 0; i < cuantas; ++i) {
            ClientePrueba& c = Nuevo();
            EXPECT_TRUE(c.Esperar(Codigo::ConexionesActuales));
            c.GuardarRecibidos(false);
        }
    }

    // The lobby in state 1 with its first slot held: Ana, the first
    // administrator, hands the role to Beto and leaves; X takes her slot and,
    // having no colour, the role when Beto leaves in turn, after `antes(X)`. X.
    ClientePrueba& PrimeraSinColor(const std::function<void(ClientePrueba& x)>& antes)
    {
        ClientePrueba& ana = Administrador();
        EXPECT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
        ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
        ana.Pedir(Codigo::CambiarAdm, 2);
        EXPECT_TRUE(beto.Esperar(Codigo::ConfirmarAdm));
        beto.Olvidar();
        ana.Cerrar();
        // Her leaving is handled: her colour is free.
        EXPECT_TRUE(EsperarQue([&] {
            const auto& r = beto.Recibidos();
            return std::any_of(r.begin(), r.end(), [](const Recibido& m) {
                return m.codigo == Codigo::ConexionesActuales && m.campos.value(6) == QStringLiteral("0");
            });
        }));
        ClientePrueba& x = Nuevo();
        EXPECT_TRUE(x.Esperar(Codigo::ConexionesActuales));
        antes(x);
        beto.Cerrar();
        EXPECT_TRUE(x.Esperar(Codigo::ConfirmarAdm, 10000));
        return x;
    }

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
        ASSERT_TRUE(Responde(adm));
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

// The server runs with few descriptors: a few dozen beyond its own.
class PocosDescriptores : public Ranuras {
protected:
    static constexpr int kLimite = 48;
    void SetUp() override
    {
        servidor.LimitarDescriptores(kLimite);
        Ranuras::SetUp();
    }
};

// A newcomer waits for a slot still being handed on and takes the first
// one that frees; one that sends more than a message may hold before it has
// a slot is refused at once; thousands more come, each sending as much as a
// message may hold: they are refused at once, the server keeps its
// descriptors and its memory; and a newcomer that waits is refused at its
// time, counted from its arrival, however long the slot takes and however
// many others come meanwhile.
TEST_F(PocosDescriptores, MilesDeRecienLlegadosMientrasUnaRanuraSeVacia)
{
    std::vector<ClientePrueba*> otros = SalaLlenaConUnCallado();
    ClientePrueba& beto = *clientes[1];
    const qint64 pid = servidor.Pid();
    const double megas = MegasDeEstado(pid, "VmRSS");
    ReiniciarPico(pid);

    // The first waits (the server holds its descriptor), and takes the slot
    // of a player who leaves.
    SeVanUnoTrasOtro({otros[0]}, beto, 2, 0);
    ClientePrueba& espera = Nuevo();
    ASSERT_TRUE(Espera(espera));
    otros[1]->Cerrar();
    ASSERT_TRUE(EsperarQue([&] { return espera.Cuenta(Codigo::ConexionesActuales) > 0 || !espera.Conectado(); }, 30000));
    ASSERT_TRUE(espera.Conectado()) << "refused while a slot freed";
    espera.GuardarRecibidos(false);

    // One that sends more than a message may hold before it has a slot is
    // refused at once, long before its time would run out: its close could
    // not be seen behind what it sent.
    const int lleno = ConectarCrudo(servidor.Puerto());
    const QByteArray demasiado(mdlInterfase::BufferRecepcion::Limite + 4096, '#');
    for (qsizetype hecho = 0; hecho < demasiado.size();) {
        const ssize_t n = ::send(lleno, demasiado.constData() + hecho, static_cast<size_t>(demasiado.size() - hecho), MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        hecho += n;
    }
    EXPECT_TRUE(EsperarQue([&] { return CerradoPorElOtro(lleno); }, kEsperaSondeo / 2)) << "it waited";
    ::close(lleno);

    const int propios = DescriptoresAbiertos(pid);
    const int conexiones = SocketsAbiertos(pid);
    int mayor = propios;
    // Less than a message may hold, and no whole one: the one that waits
    // stays until it closes, and so does one seated in a slot that freed.
    const QByteArray mensaje = QByteArray("#502|") + QByteArray(59995, 'a');
    for (int tanda = 0; tanda < 15; ++tanda) {
        std::vector<int> llegados;
        for (int i = 0; i < 200; ++i) {
            llegados.push_back(ConectarCrudo(servidor.Puerto()));
            ::send(llegados.back(), mensaje.constData(), static_cast<size_t>(mensaje.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        // One of them may wait; the others are refused at once.
        EXPECT_TRUE(EsperarQue(
            [&] {
                mayor = std::max(mayor, DescriptoresAbiertos(pid));
                return std::count_if(llegados.begin(), llegados.end(), CerradoPorElOtro) >= 199;
            },
            30000))
            << "tanda " << tanda;
        for (int fd : llegados)
            ::close(fd);
        ASSERT_TRUE(servidor.Corriendo()) << "tanda " << tanda;
    }
    EXPECT_LT(mayor, kLimite);
    EXPECT_LE(MegasDeEstado(pid, "VmHWM") - megas, 16.0);
    // The ones that waited left with their close.
    EXPECT_TRUE(EsperarQue([&] { return SocketsAbiertos(pid) <= conexiones; }, 2 * kEsperaSondeo));
    // The slot the first one left is free by now: somebody takes it.
    ASSERT_TRUE(Sentado(Nuevo(), 5000));

    // One more waits, while others come and are refused, and is refused
    // within its time although the slot is still being handed on: three
    // leave one after another, and the first one's slot is held for twelve
    // seconds.
    SeVanUnoTrasOtro({otros[2]}, beto, 2, 0);
    ClientePrueba& tarde = Nuevo();
    ASSERT_TRUE(Espera(tarde));
    QElapsedTimer reloj;
    reloj.start();
    std::vector<int> vienen;
    QTimer otro;
    QObject::connect(&otro, &QTimer::timeout, [&] { vienen.push_back(ConectarCrudo(servidor.Puerto())); });
    otro.start(1000);
    SeVanUnoTrasOtro({otros[3], otros[4]}, beto, 2, kEsperaSondeo * 7 / 10);
    EXPECT_TRUE(tarde.EsperarCierre(2 * kEsperaRecienLlegado)) << "still waiting";
    otro.stop();
    EXPECT_LT(reloj.elapsed(), kEsperaRecienLlegado + 5000);
    EXPECT_EQ(tarde.Cuenta(Codigo::ConexionesActuales), 0);
    EXPECT_GE(vienen.size(), 5u);
    for (int fd : vienen)
        ::close(fd);
    // The lobby answers throughout.
    espera.GuardarRecibidos(true);
    EXPECT_TRUE(Responde(espera));
}

// In a game every newcomer takes a new slot; the one that would take one of
// the last descriptors the server keeps for itself is refused, and the game
// goes on. Then four players reset their connections at one instant, and
// more connect and close than the server has descriptors for, while it is
// stopped; then a newcomer comes. When the server goes on it takes them all
// in one go: the players' and those before him hold every descriptor he
// could take, but the system knows they have closed, so they give theirs
// back before he would be refused for want of one, and he is seated before
// a player would notice.
TEST_F(PocosDescriptores, EnPartidaNadieTomaLosUltimosDescriptoresSinoLosDeLasQueCerraron)
{
    ClientePrueba& adm = PartidaEnCurso();
    const qint64 pid = servidor.Pid();
    std::vector<ClientePrueba*> sentados;
    int rechazados = 0;
    for (int i = 0; i < 28; ++i) {
        ClientePrueba& c = Nuevo();
        EXPECT_TRUE(EsperarQue([&] { return c.Cuenta(Codigo::ConexionesActuales) > 0 || !c.Conectado(); }));
        if (c.Conectado())
            sentados.push_back(&c);
        else
            ++rechazados;
    }
    EXPECT_GT(rechazados, 0);
    EXPECT_LT(DescriptoresAbiertos(pid), kLimite);
    EXPECT_TRUE(Responde(adm));

    ASSERT_GE(sentados.size(), 4u);
    const std::vector<ClientePrueba*> cuatro(sentados.begin(), sentados.begin() + 4);
    std::vector<quint16> puertos;
    for (ClientePrueba* c : cuatro)
        puertos.push_back(c->Socket().localPort());
    ASSERT_TRUE(servidor.Detener());
    for (ClientePrueba* c : cuatro)
        Restablecer(*c);
    // As many as the descriptors connections may take, were the server's own none.
    constexpr int kCerradas = kLimite - kLimite / 4;
    std::vector<int> cerradas;
    for (int i = 0; i < kCerradas; ++i) {
        cerradas.push_back(ConectarCrudo(servidor.Puerto()));
        ::shutdown(cerradas.back(), SHUT_WR);
    }
    // Its system has seen every close: the players' sockets are gone, and the
    // others wait for the server to close them.
    ASSERT_TRUE(EsperarQue([&] {
        const auto sockets = SocketsEnPuerto(servidor.Puerto());
        return std::count_if(sockets.begin(), sockets.end(), [](const SocketDelSistema& s) { return s.estado == "08"; }) >=
                   kCerradas &&
               std::none_of(puertos.begin(), puertos.end(), [&](quint16 p) { return TieneConexionDe(servidor, p); });
    }));
    ClientePrueba& recien = Nuevo();
    servidor.Seguir();
    EXPECT_TRUE(Sentado(recien, 3000)) << (recien.Conectado() ? "still waiting" : "refused");
    for (const int fd : cerradas)
        ::close(fd);
}

// Lobby: while the server is stopped, more connect and close than it has
// places, then a newcomer comes. When it goes on it takes them all in one
// go and seats the first in the places free; the system knows they have
// closed, so their places are free again before the newcomer is judged.
TEST_F(Ranuras, EnLaSalaLasQueYaCerraronNoOcupanLugar)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    ASSERT_TRUE(servidor.Detener());
    constexpr int kCerradas = 12;
    std::vector<int> cerradas;
    for (int i = 0; i < kCerradas; ++i) {
        cerradas.push_back(ConectarCrudo(servidor.Puerto()));
        ::shutdown(cerradas.back(), SHUT_WR);
    }
    ASSERT_TRUE(EsperarQue([&] {
        const auto sockets = SocketsEnPuerto(servidor.Puerto());
        return std::count_if(sockets.begin(), sockets.end(), [](const SocketDelSistema& s) { return s.estado == "08"; }) >=
               kCerradas;
    }));
    ClientePrueba& recien = Nuevo();
    servidor.Seguir();
    EXPECT_TRUE(Sentado(recien, 2000)) << (recien.Conectado() ? "still waiting" : "refused");
    EXPECT_TRUE(Responde(ana));
    for (const int fd : cerradas)
        ::close(fd);
}

// The lobby full, a slot being handed on: while the server is stopped, one
// connects and closes, then a newcomer comes. The one that closed holds no
// place in the queue: the newcomer waits for the slot, and takes it.
TEST_F(Ranuras, UnaQueYaCerroNoOcupaLaEspera)
{
    std::vector<ClientePrueba*> otros = SalaLlenaConUnCallado();
    SeVanUnoTrasOtro({otros[0]}, *clientes[1], 2, 0);
    ASSERT_TRUE(servidor.Detener());
    const int cerrada = ConectarCrudo(servidor.Puerto());
    ::shutdown(cerrada, SHUT_WR);
    ClientePrueba& recien = Nuevo();
    ASSERT_TRUE(EsperarQue([&] {
        const auto sockets = SocketsEnPuerto(servidor.Puerto());
        return std::any_of(sockets.begin(), sockets.end(), [](const SocketDelSistema& s) { return s.estado == "08"; });
    }));
    servidor.Seguir();
    EXPECT_TRUE(Sentado(recien, 2 * kEsperaSondeo)) << (recien.Conectado() ? "still waiting" : "refused");
    ::close(cerrada);
}

// Slot 1 takes every newcomer while its holder administers without a
// colour: a newcomer that finds him silent waits until the turn of his
// connection, itself waiting for a probe, lets go of it, then takes the slot
// and the role; nothing that turn sends reaches the newcomer.
TEST_F(Ranuras, UnRecienLlegadoTomaLaRanuraCuandoElTurnoDeSuConexionAnteriorTermina)
{
    ClientePrueba* ceci = nullptr;
    ClientePrueba& x = PrimeraSinColor([&](ClientePrueba& primera) {
        primera.ResponderAYA(false);
        ceci = &Jugador(3, QStringLiteral("Ceci"));
    });
    ceci->ResponderAYA(false);
    x.Pedir(Codigo::ReconectarJugador, 3);
    ASSERT_TRUE(ceci->Esperar(Codigo::AYA));
    ClientePrueba& recien = Nuevo();
    ASSERT_TRUE(x.Esperar(Codigo::AYA));
    ceci->Pedir(Codigo::IAA);
    ASSERT_TRUE(Sentado(recien, 30000)) << "refused";
    EXPECT_EQ(recien.Cuenta(Codigo::ConfirmarAdm), 1) << servidor.Errores().toStdString();
    ceci->Pedir(Codigo::MensajeChatSaliente, QStringLiteral("marca"));
    const auto marca = recien.Esperar(Codigo::MensajeChatEntrante);
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca->at(1), QStringLiteral("marca"));
    EXPECT_TRUE(recien.NoLlega(Codigo::ConfirmarAlta, 0)) << "X's answer reached the newcomer";
}

// The lobby with seven slots loaded, one of them handed on slowly (its
// player left while his request waited for a probe, and another's nested
// in it), and a newcomer W waiting for it; X holds slot 1 without a colour
// and takes the role when Beto leaves: the server, in state 1 again, probes
// X for W. What
// W does meanwhile never leaves the probe's answer acting on a newcomer that
// has gone: the server goes on deciding for those that come after. One that
// comes while the probe waits stays with the system until it is decided:
// the server does not turn on it meanwhile.
enum class DuranteElSondeo { XResponde, WSeVa, WVence };

class SondeoPorUnRecienLlegado : public Ranuras, public ::testing::WithParamInterface<DuranteElSondeo> {};

TEST_P(SondeoPorUnRecienLlegado, LaDecisionSeTomaDeNuevoTrasLaEspera)
{
    const DuranteElSondeo caso = GetParam();
    ClientePrueba* w = nullptr;
    ClientePrueba& x = PrimeraSinColor([&](ClientePrueba& primera) {
        primera.ResponderAYA(caso == DuranteElSondeo::XResponde);
        ClientePrueba& ceci = Jugador(3, QStringLiteral("Ceci"));
        ceci.ResponderAYA(false);
        Llenar(2);
        std::vector<ClientePrueba*> seVan{&Nuevo(), &Nuevo()};
        for (ClientePrueba* c : seVan)
            EXPECT_TRUE(c->Esperar(Codigo::ConexionesActuales));
        SeVanUnoTrasOtro({seVan[0]}, ceci, 3, 0);
        w = &Nuevo();
        EXPECT_TRUE(Espera(*w));
        // Its time runs out while the probe waits: the first slot stays
        // held till the second one's probe ends, and X's nests in it.
        if (caso == DuranteElSondeo::WVence) {
            constexpr int kAntes = kEsperaRecienLlegado - kEsperaSondeo + 1000;
            SeVanUnoTrasOtro({seVan[1]}, ceci, 3, kEsperaSondeo * 7 / 10);
            Procesar(kAntes - kEsperaSondeo * 7 / 10);
        }
    });
    ASSERT_TRUE(x.Esperar(Codigo::AYA));
    if (caso == DuranteElSondeo::WSeVa)
        w->Cerrar();
    EXPECT_TRUE(w->EsperarCierre(kEsperaSondeo + 5000)) << "still waiting";
    EXPECT_EQ(w->Cuenta(Codigo::ConexionesActuales) + w->Cuenta(Codigo::ConfirmarAdm), 0);

    // The next newcomer is decided as any: X is probed for it.
    const double antes = SegundosDeProcesador(servidor.Pid());
    ClientePrueba& otro = Nuevo();
    ASSERT_TRUE(x.Esperar(Codigo::AYA, 2 * kEsperaSondeo + 5000)) << "the server stopped deciding";
    EXPECT_LT(SegundosDeProcesador(servidor.Pid()) - antes, 0.5) << "the server turned on the one that came meanwhile";
    x.Pedir(Codigo::IAA);
    EXPECT_TRUE(otro.EsperarCierre(kEsperaSondeo + 5000));
    ASSERT_TRUE(servidor.Corriendo());
    EXPECT_TRUE(x.Conectado());
    EXPECT_TRUE(Responde(x));
}

std::string NombreSondeo(const ::testing::TestParamInfo<DuranteElSondeo>& i)
{
    const char* nombres[] = {"XResponde", "WSeVa", "WVence"};
    return nombres[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Ranuras, SondeoPorUnRecienLlegado,
                         ::testing::Values(DuranteElSondeo::XResponde, DuranteElSondeo::WSeVa, DuranteElSondeo::WVence),
                         NombreSondeo);

// After the administrator role moves to a registered player, by a hand-over
// or by the administrator's close, newcomers take the places free as before.
enum class Traspaso { Ninguno, Pedido, Cierre };

class TrasElTraspaso : public Ranuras, public ::testing::WithParamInterface<Traspaso> {};

TEST_P(TrasElTraspaso, LosRecienLlegadosTomanLosLugaresLibres)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    Jugador(3, QStringLiteral("Ceci"));
    if (GetParam() == Traspaso::Pedido)
        ana.Pedir(Codigo::CambiarAdm, 2);
    if (GetParam() == Traspaso::Cierre)
        ana.Cerrar();
    if (GetParam() != Traspaso::Ninguno) {
        ASSERT_TRUE(beto.Esperar(Codigo::ConfirmarAdm));
    }
    std::vector<ClientePrueba*> recien;
    for (int i = 0; i < 3; ++i)
        recien.push_back(&Nuevo());
    for (ClientePrueba* c : recien) {
        EXPECT_TRUE(Sentado(*c, 10000));
        EXPECT_EQ(c->Cuenta(Codigo::ConfirmarAdm), 0);
    }
    EXPECT_TRUE(Responde(beto));
}

std::string NombreTraspaso(const ::testing::TestParamInfo<Traspaso>& i)
{
    const char* nombres[] = {"Ninguno", "Pedido", "Cierre"};
    return nombres[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Ranuras, TrasElTraspaso, ::testing::Values(Traspaso::Ninguno, Traspaso::Pedido, Traspaso::Cierre),
                         NombreTraspaso);

// Two slots handed on slowly: two newcomers wait, one for each, in the order
// they came; the third comes too many and is refused at once, not one of
// those who came first; each of the two takes a slot as it frees.
TEST_F(Ranuras, EsperanTantosComoRanurasSeVacianYSobraElUltimo)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    beto.ResponderAYA(false);
    Llenar(3);
    SeVanSondeando(2, beto, 2, ana);
    ClientePrueba& primero = Nuevo();
    ASSERT_TRUE(Espera(primero));
    ClientePrueba& segundo = Nuevo();
    ASSERT_TRUE(Espera(segundo));
    ClientePrueba& tercero = Nuevo();
    EXPECT_TRUE(tercero.EsperarCierre(kEsperaSondeo / 2)) << "the third one waits too";
    EXPECT_TRUE(primero.Conectado()) << "the first one was refused";
    EXPECT_TRUE(segundo.Conectado()) << "the second one was refused";
    // Beto answers both probes: both slots free.
    ASSERT_TRUE(EsperarQue([&] { return beto.Cuenta(Codigo::AYA) >= 2; }));
    beto.Pedir(Codigo::IAA);
    EXPECT_TRUE(Sentado(primero, kEsperaRecienLlegado));
    EXPECT_TRUE(Sentado(segundo, kEsperaRecienLlegado));
}

// A newcomer takes the slot of a player whose last lines a peer that reads
// nothing has not taken as soon as they are handed on: less than one share,
// they wait for nobody's reading, and the newcomer is seated long before the
// server would close that peer (ten seconds without taking anything).
TEST_F(Ranuras, UnRecienLlegadoNoEsperaAQueSeCierreQuienNoLee)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    const long tablas = ana.Cuenta(Codigo::ConexionesActuales);
    Sordo sordo(servidor.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return ana.Cuenta(Codigo::ConexionesActuales) > tablas; }));
    Llenar(4);
    ClientePrueba& habla = Nuevo();
    ASSERT_TRUE(habla.Esperar(Codigo::ConexionesActuales));
    habla.GuardarRecibidos(false);
    // 10 kB: within what the server may owe one reader of them.
    DicenYSeVan({&habla}, QByteArray::fromStdString(Inundacion(40)));
    ClientePrueba& recien = Nuevo();
    EXPECT_TRUE(Sentado(recien, kEsperaSinLectura / 2)) << "it waited for the deaf peer";
}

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
    // Its side only: a reset would take what its system still holds with it.
    adm.CerrarSuLado();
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
    // Its side only: a reset would take what its system still holds with it.
    adm.CerrarSuLado();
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
