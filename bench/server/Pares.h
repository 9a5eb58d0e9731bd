#pragma once
// What the server benchmarks talk to the real server with: the staged server
// process on its own copy of the pristine database, and two kinds of loopback
// peer with one interface. `Par` is the client end every program uses
// (ConexionCliente, in the Qt event loop); `ParCrudo` reads a POSIX socket
// with poll() and frames the bytes itself, so the difference between the two
// is the client class's own share of a round trip. A flood comes from a
// peer in a thread of its own (the tests' ParEnHilo).
#include "Catalogo.h"
#include "ConexionCliente.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bancos {

using Catalogo::Codigo;

constexpr int kEspera = 10000; // ms any single answer may take before the run is abandoned

// Handles events, sleeping in the loop while nothing arrives, until the
// condition holds or the wait runs out.
template <typename Condicion> bool EsperarEventos(Condicion condicion, int ms = kEspera)
{
    QDeadlineTimer limite(ms);
    while (!condicion()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// What both peers keep of what arrives: a count and the last fields of each
// code (and, while asked to, every message in order). Each peer answers the
// server's keep-alive probe at once.
class Recibidos {
public:
    int Cuenta(int codigo) const { return cuentas_.value(codigo); }
    QStringList Ultimo(int codigo) const { return ultimos_.value(codigo); }

    bool guardar = false;
    std::vector<std::pair<int, QStringList>> mensajes;

protected:
    void Anotar(int codigo, const QStringList& campos)
    {
        ++cuentas_[codigo];
        ultimos_[codigo] = campos;
        if (guardar)
            mensajes.push_back({codigo, campos});
    }

private:
    QHash<int, int> cuentas_;
    QHash<int, QStringList> ultimos_;
};

// The requests and waits both peers offer on top of Enviar and their wait.
template <typename P> class Peticiones {
public:
    template <typename... V> void Pedir(Codigo codigo, const V&... valores)
    {
        Yo().Enviar(Catalogo::AlServidor(codigo, valores...));
    }
    // Waits until `cuantos` messages with that code arrived since the mark.
    bool Esperar(int codigo, int marca, int cuantos = 1)
    {
        return P::EsperarQue([&] { return Yo().Cuenta(codigo) >= marca + cuantos; });
    }
    // Sends and waits for the next message with that code; its fields, empty when none came.
    QStringList Pedido(const QString& texto, int codigo)
    {
        const int marca = Yo().Cuenta(codigo);
        Yo().Enviar(texto);
        return Esperar(codigo, marca) ? Yo().Ultimo(codigo) : QStringList{};
    }
    // Sends a chat line and waits until it comes back to this peer: false
    // when it did not within the wait. What arrives is kept, from now on.
    bool IdaYVuelta(const QString& linea, int ms = kEspera)
    {
        P& yo = Yo();
        yo.guardar = true;
        yo.mensajes.clear();
        Pedir(Codigo::MensajeChatSaliente, linea);
        return P::EsperarQue(
            [&] {
                return std::any_of(yo.mensajes.begin(), yo.mensajes.end(), [&](const auto& m) {
                    return m.first == Codigo::MensajeChatEntrante && m.second.value(1) == linea;
                });
            },
            ms);
    }

private:
    P& Yo() { return static_cast<P&>(*this); }
};

// The client connection class, as the client, the computer player and the tests use it.
class Par : public Recibidos, public Peticiones<Par> {
public:
    Par();
    bool Conectar(quint16 puerto);
    bool Conectado() const { return conexion_.EstaConectada(); }
    void Enviar(const QString& texto) { conexion_.Enviar(texto); }
    // Raw bytes, many messages at once.
    void Escribir(const QByteArray& bytes) { conexion_.Socket().write(bytes); }
    // Once all it wrote has gone, closes its side only, as a client that
    // leaves does, and goes on taking what comes.
    void CerrarSuLado();
    template <typename Condicion> static bool EsperarQue(Condicion condicion, int ms = kEspera)
    {
        return EsperarEventos(condicion, ms);
    }

private:
    ConexionCliente conexion_{QStringLiteral("bench"), QStringLiteral("bench")};
};

// Whether the last connection table that peer got shows that colour connected.
inline bool ColorConectado(const Recibidos& par, int color)
{
    return par.Ultimo(Codigo::ConexionesActuales).value(5 + color) == QStringLiteral("1");
}

// A raw socket, read as soon as poll() says so. The server writes each
// socket's messages of one request at once, which loopback delivers whole: a
// read that ends with "|" ends with a whole message.
class ParCrudo : public Recibidos, public Peticiones<ParCrudo> {
public:
    ParCrudo();
    ~ParCrudo();
    ParCrudo(const ParCrudo&) = delete;
    ParCrudo& operator=(const ParCrudo&) = delete;

    bool Conectar(quint16 puerto);
    void Enviar(const QString& texto);
    // Reads every raw peer's socket as its bytes come, until the condition holds.
    template <typename Condicion> static bool EsperarQue(Condicion condicion, int ms = kEspera)
    {
        QDeadlineTimer limite(ms);
        while (!condicion()) {
            if (limite.hasExpired())
                return false;
            LeerTodos(static_cast<int>(limite.remainingTime()));
        }
        return true;
    }

private:
    static void LeerTodos(int ms);
    void Leer();
    void Entregar(std::string_view mensaje);

    int fd_ = -1;
    std::string pendiente_;
};

// The staged server (or the one ZN_SERVIDOR names, to set two builds side
// by side) with its own copy of the pristine database in a temporary
// folder, killed with this program.
class Servidor {
public:
    // With a path, the server's standard error (its error reports) goes to that file.
    bool Iniciar(const QString& errores = QString());
    ~Servidor();
    // The first peer that gets through is the administrator: a refused
    // attempt while the server starts does not count as a connection.
    template <typename P> std::unique_ptr<P> Administrador()
    {
        QDeadlineTimer limite(kEspera);
        while (!limite.hasExpired() && proceso_.state() == QProcess::Running) {
            auto par = std::make_unique<P>();
            if (par->Conectar(puerto))
                return par;
            proceso_.waitForFinished(20);
        }
        return nullptr;
    }

    qint64 Pid() const { return proceso_.processId(); }

    quint16 puerto = 0;

private:
    QTemporaryDir carpeta_;
    QProcess proceso_;
};

// A game of the first kind made on the started server: its administrator,
// then a peer on a connection of its own for each further nickname, each
// registered with the next colour from 1 on; the options (id/value pairs),
// when any, go before the registrations. False when a step failed.
template <typename P>
bool AbrirSala(Servidor& servidor, std::vector<std::unique_ptr<P>>& pares, const QStringList& apodos,
               const QStringList& opciones = {})
{
    std::unique_ptr<P> adm = servidor.template Administrador<P>();
    if (!adm || !adm->Esperar(Codigo::ConfirmarAdm, 0) ||
        adm->Pedido(Catalogo::AlServidor(Codigo::TipoPartida, 1), Codigo::EnviarOpciones).isEmpty())
        return false;
    if (!opciones.isEmpty() &&
        adm->Pedido(Catalogo::Armar(Catalogo::Sentido::AlServidor, Codigo::EnviarOpciones, opciones),
                    Codigo::EnviarOpciones)
            .isEmpty())
        return false;
    pares.push_back(std::move(adm));
    for (int i = 0; i < apodos.size(); ++i) {
        if (i > 0) {
            pares.push_back(std::make_unique<P>());
            if (!pares.back()->Conectar(servidor.puerto) || !pares.back()->Esperar(Codigo::ConexionesActuales, 0))
                return false;
        }
        if (pares.back()->Pedido(Catalogo::AlServidor(Codigo::AltaJugador, i + 1, apodos[i]), Codigo::ConfirmarAlta)
                .value(0) != QStringLiteral("0"))
            return false;
    }
    return true;
}

quint16 PuertoLibre();

// Runs the benchmarks the command line names in the running application,
// waking its loop now and then so a wait can notice its deadline; the exit code.
int CorrerBancos(int argc, char** argv);

} // namespace bancos
