// Requests cut across two reads, against real server processes on loopback:
// every kind of request cut at every byte, the rest after 0.1 s, 0.3 s and 1 s,
// is handled whole and once, and the server reports nothing. Many connections
// run their cases at once, on several servers, so the waits overlap.
#include "Barrido.h"
#include "Impresion.h"
#include "Sesion.h"

#include <algorithm>
#include <map>

using namespace soporte;
using Catalogo::Codigo;
using Catalogo::Sentido;

namespace {

// A colour out of range: refused to its sender alone, and nothing else.
const QByteArray kMarca = "#106|7|x|";
const QString kFueraDeRango = QStringLiteral("El pedido contiene un valor fuera de rango.");
// How every error report of the server begins on its standard error.
const QString kInforme = QStringLiteral("Error en sistema #");

bool EsMarca(const Recibido& m)
{
    return m.codigo == Codigo::MostrarError && m.campos.value(0) == kFueraDeRango;
}

bool LlegoLaMarca(const std::vector<Recibido>& recibidos)
{
    return std::any_of(recibidos.begin(), recibidos.end(), EsMarca);
}

// What the server sent a connection for its own requests before the mark:
// no broadcast, no keep-alive probe.
std::vector<Recibido> ParaElRemitente(const std::vector<Recibido>& recibidos)
{
    std::vector<Recibido> propios;
    for (const Recibido& m : recibidos) {
        if (EsMarca(m))
            break;
        const Catalogo::Definicion* d = Catalogo::Buscar(m.codigo, Sentido::DelServidor);
        if (m.codigo != Codigo::AYA && d && d->destino != Catalogo::Destino::Todos)
            propios.push_back(m);
    }
    return propios;
}

// One server and the connections that send it the cases.
struct Servidor {
    ServidorPrueba proceso;
    ClientePrueba adm;
    std::vector<std::unique_ptr<ClientePrueba>> pares;

    // In a running game (the administrator and a second player) new
    // connections are taken up to the limit; in the lobby only a few.
    bool Iniciar(bool enPartida, int cuantos)
    {
        if (!proceso.Iniciar() || !adm.Conectar(proceso.Puerto()))
            return false;
        NuevaPartida(adm);
        if (Alta(adm, enPartida ? 1 : 3, QStringLiteral("Ana")) != 0)
            return false;
        // The second player, needed to start the game, leaves once the other connections are in.
        std::unique_ptr<ClientePrueba> beto;
        if (enPartida) {
            beto = std::make_unique<ClientePrueba>();
            if (!beto->Conectar(proceso.Puerto()) || !beto->Esperar(Codigo::ConexionesActuales) ||
                Alta(*beto, 2, QStringLiteral("Beto")) != 0)
                return false;
            adm.Pedir(Codigo::IniciarPartida);
            if (!adm.Esperar(Codigo::InformarInicioTurno))
                return false;
        }
        for (int i = 0; i < cuantos; ++i) {
            pares.push_back(std::make_unique<ClientePrueba>());
            if (!pares.back()->Conectar(proceso.Puerto()) || !pares.back()->Esperar(Codigo::ConexionesActuales))
                return false;
        }
        return true;
    }
};

// What each request draws to its sender when it arrives whole, followed by the mark.
std::map<int, std::vector<Recibido>> Referencias(ClientePrueba& par, const std::vector<Muestra>& muestras)
{
    std::map<int, std::vector<Recibido>> referencias;
    for (const Muestra& m : muestras) {
        par.Olvidar();
        par.Escribir(Bytes(m) + kMarca);
        EXPECT_TRUE(EsperarQue([&] { return LlegoLaMarca(par.Recibidos()); })) << Bytes(m).toStdString();
        referencias[m.codigo] = ParaElRemitente(par.Recibidos());
    }
    par.Olvidar();
    return referencias;
}

// Every request but the registration goes to servers with a game running; a
// registration there closes its connection, so it goes to a server in its
// lobby, where the colour it asks for is already taken. Each case: the rest
// is followed, once what the whole request draws has come, by the mark, and
// between the two nothing else may come.
void BarrerPedidos(Cortes cortes, int servidoresEnPartida, int msEspera)
{
    std::vector<Muestra> registro, resto;
    for (const Muestra& m : MuestrasHacia(Sentido::AlServidor))
        (m.codigo == Codigo::AltaJugador ? registro : resto).push_back(m);
    std::vector<std::unique_ptr<Servidor>> servidores;
    for (int i = 0; i <= servidoresEnPartida; ++i) {
        const bool enPartida = i < servidoresEnPartida;
        servidores.push_back(std::make_unique<Servidor>());
        ASSERT_TRUE(servidores.back()->Iniciar(enPartida, enPartida ? 30 : 6)) << servidores.back()->proceso.Errores();
    }
    Servidor& lobby = *servidores.back();
    auto referencias = Referencias(*servidores[0]->pares[0], resto);
    referencias.merge(Referencias(*lobby.pares[0], registro));

    std::vector<CasoCorte> casos = CasosDeCorte(MuestrasHacia(Sentido::AlServidor), cortes, EsperasDeCorte);
    Barrido barrido;
    for (auto& s : servidores)
        for (auto& p : s->pares) {
            ClientePrueba* par = p.get();
            const bool enLobby = s.get() == &lobby;
            auto despues = [&, par](const CasoCorte& caso, std::function<void()> hecho) {
                const std::vector<Recibido> esperado = referencias.at(caso.muestra.codigo);
                ConMarca{[=] { return ParaElRemitente(par->Recibidos()) == esperado; },
                         [=] { par->Escribir(kMarca); },
                         [=] { return LlegoLaMarca(par->Recibidos()); },
                         [&, par, caso, esperado] {
                             if (ParaElRemitente(par->Recibidos()) != esperado)
                                 barrido.fallas << caso.Nombre();
                             par->Olvidar();
                         }}(&barrido.contexto, hecho);
            };
            barrido.canales.push_back({[par](const QByteArray& bytes) { par->Escribir(bytes); }, despues,
                               [enLobby](const CasoCorte& caso) {
                                   return enLobby == (caso.muestra.codigo == Codigo::AltaJugador);
                               }});
        }
    barrido.Correr(casos, msEspera);
    for (auto& s : servidores) {
        EXPECT_TRUE(s->proceso.Corriendo());
        EXPECT_FALSE(s->proceso.Errores().contains(kInforme)) << s->proceso.Errores();
    }
}

TEST(CortesServidor, CadaPedidoCortadoEnCadaByteLlegaEnteroUnaVez)
{
    BarrerPedidos(Cortes::CadaByte, 3, 60000);
}

// The cut a peer reported: a pair of options cut in two, the rest 0.6 s
// later. The options are stored and nothing is reported.
TEST(CortesServidor, LasOpcionesCortadasEntreUnParSeGuardan)
{
    ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar());
    ClientePrueba adm;
    ASSERT_TRUE(adm.Conectar(servidor.Puerto()));
    NuevaPartida(adm);
    adm.Olvidar();
    adm.Escribir("#303|1|");
    Procesar(600);
    adm.Escribir("5|2|25|");
    const auto opciones = adm.Esperar(Codigo::EnviarOpciones);
    ASSERT_TRUE(opciones);
    std::map<QString, QString> valores;
    for (qsizetype i = 0; i + 2 < opciones->size(); i += 2)
        valores[opciones->at(i)] = opciones->at(i + 1);
    EXPECT_EQ(valores["1"], QStringLiteral("5"));
    EXPECT_EQ(valores["2"], QStringLiteral("25"));
    EXPECT_EQ(opciones->last(), QStringLiteral("0"));
    EXPECT_TRUE(adm.NoLlega(Codigo::MostrarError, 300));
    EXPECT_FALSE(servidor.Errores().contains(kInforme)) << servidor.Errores();
}

} // namespace
