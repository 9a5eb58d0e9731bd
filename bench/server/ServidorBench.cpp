// The server's answer times over loopback against the real server process,
// each beside a minimal echo server (a child process of this program) that
// pays the same sockets, event loops and framing and does nothing else. The
// turn change, the echo and the attack are each timed twice: read by the
// client connection class and read from raw sockets.
//
// Every game benchmark keeps its own server and table across the library's
// repeated calls, so the set-up is paid once and the loop times only the
// request and its answers.
#include "Pares.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace bancos;
using Reloj = std::chrono::steady_clock;

constexpr int kJugadores = 6;

// The echo: this same program started with --eco, on a free port it prints.
class Eco {
public:
    bool Iniciar()
    {
        proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--eco")});
        if (!proceso_.waitForStarted(5000) || !proceso_.waitForReadyRead(5000))
            return false;
        puerto = static_cast<quint16>(proceso_.readLine().trimmed().toUInt());
        return puerto != 0;
    }
    ~Eco()
    {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
    quint16 puerto = 0;

private:
    QProcess proceso_;
};

int ServirEco(QCoreApplication& app)
{
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        return 1;
    QObject::connect(&servidor, &QTcpServer::newConnection, [&servidor] {
        while (QTcpSocket* s = servidor.nextPendingConnection()) {
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QObject::connect(s, &QTcpSocket::readyRead, [s] { s->write(s->readAll()); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    std::printf("%u\n", static_cast<unsigned>(servidor.serverPort()));
    std::fflush(stdout);
    return app.exec();
}

const QString kChat = QStringLiteral("Buen ataque, nos vemos en la próxima ronda");

// One echo round trip of a chat line: what any answer costs at least.
template <typename P> bool IdaYVuelta(P& par)
{
    return !par.Pedido(Catalogo::AlServidor(Codigo::MensajeChatSaliente, kChat), Codigo::MensajeChatSaliente).isEmpty();
}

// Read by the client connection class (Par) and from a raw socket (ParCrudo).
template <typename P> void BM_EcoIdaYVuelta(benchmark::State& estado)
{
    Eco eco;
    P par;
    if (!eco.Iniciar() || !par.Conectar(eco.puerto)) {
        estado.SkipWithError("the echo server did not start");
        return;
    }
    for (auto _ : estado)
        if (!IdaYVuelta(par)) {
            estado.SkipWithError("the echo server did not answer");
            return;
        }
}
BENCHMARK_TEMPLATE(BM_EcoIdaYVuelta, Par)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EcoIdaYVuelta, ParCrudo)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Fixtures that outlive one call of a benchmark; main ends them while the
// application still runs.
template <typename P> struct EcoFijo {
    Eco eco;
    P par;
    bool Preparar() { return eco.Iniciar() && par.Conectar(eco.puerto) && IdaYVuelta(par); }
};
struct Chat {
    Servidor servidor;
    std::unique_ptr<Par> par;
    bool Preparar()
    {
        return servidor.Iniciar() && (par = servidor.Administrador<Par>()) && par->Esperar(Codigo::ConfirmarAdm, 0);
    }
};
template <typename P> class Mesa;
template <typename P> struct Frente;
// The fixtures of each kind of peer.
template <typename P> struct Fijos {
    static inline std::unique_ptr<EcoFijo<P>> eco;
    static inline std::unique_ptr<Mesa<P>> turnos;
    static inline std::unique_ptr<Frente<P>> frente;
};
std::unique_ptr<Chat> chat;
std::unique_ptr<Mesa<Par>> replay;

// The fixture, set up on first use; null when that failed (never retried).
template <typename T, typename Preparar> T* Fijo(std::unique_ptr<T>& fijo, Preparar preparar)
{
    static std::set<void*> fallidos;
    if (!fijo && !fallidos.count(&fijo)) {
        auto nuevo = std::make_unique<T>();
        if (preparar(*nuevo))
            fijo = std::move(nuevo);
        else
            fallidos.insert(&fijo);
    }
    return fijo.get();
}

double Segundos(Reloj::time_point desde, Reloj::time_point hasta)
{
    return std::chrono::duration<double>(hasta - desde).count();
}

// The echo's mean round trip (seconds) through the same kind of peer,
// measured in a run of its own just before a benchmark's loop, so that the
// ratio x_eco compares the two under the same load of the machine.
template <typename P> double SegundosEco()
{
    EcoFijo<P>* eco = Fijo(Fijos<P>::eco, [](EcoFijo<P>& e) { return e.Preparar(); });
    if (!eco)
        return 0.0;
    for (int i = 0; i < 50; ++i)
        IdaYVuelta(eco->par);
    constexpr int kVueltas = 1000;
    const auto inicio = Reloj::now();
    for (int i = 0; i < kVueltas; ++i)
        if (!IdaYVuelta(eco->par))
            return 0.0;
    return Segundos(inicio, Reloj::now()) / kVueltas;
}

// Times the loop body per iteration and reports it as a multiple of the echo.
template <typename P, typename Cuerpo> void MedirContraEco(benchmark::State& estado, Cuerpo cuerpo)
{
    const double eco = SegundosEco<P>();
    if (eco <= 0.0) {
        estado.SkipWithError("the echo server did not answer");
        return;
    }
    double total = 0.0;
    for (auto _ : estado) {
        const auto inicio = Reloj::now();
        if (!cuerpo()) {
            estado.SkipWithError("the server did not answer in time");
            return;
        }
        total += Segundos(inicio, Reloj::now());
    }
    if (estado.iterations() > 0)
        estado.counters["x_eco"] = total / static_cast<double>(estado.iterations()) / eco;
    estado.counters["eco_us"] = eco * 1e6;
}

// Chat from a lone connection: 502 in, 501 out to everyone (here, itself).
void BM_ServidorChat(benchmark::State& estado)
{
    Chat* c = Fijo(chat, [](Chat& n) { return n.Preparar(); });
    if (!c) {
        estado.SkipWithError("the server did not start");
        return;
    }
    const QString texto = Catalogo::AlServidor(Codigo::MensajeChatSaliente, kChat);
    MedirContraEco<Par>(estado, [&] { return !c->par->Pedido(texto, Codigo::MensajeChatEntrante).isEmpty(); });
}
BENCHMARK(BM_ServidorChat)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Six registered players of one kind of peer and a started game, with the
// deal fixed by the seed.
template <typename P> class Mesa {
public:
    // Options as id/value pairs, sent before the start.
    bool Preparar(const QStringList& opciones)
    {
        QStringList apodos;
        for (int color = 1; color <= kJugadores; ++color)
            apodos << QStringLiteral("Jugador%1").arg(color);
        if (!servidor.Iniciar() || !AbrirSala(servidor, pares, apodos, opciones))
            return false;
        pares[0]->guardar = true;
        std::vector<int> marcas = Marcas(Codigo::InformarInicioTurno);
        pares[0]->Pedir(Codigo::IniciarPartida);
        return TodosReciben(Codigo::InformarInicioTurno, marcas);
    }

    std::vector<int> Marcas(int codigo) const
    {
        std::vector<int> m;
        for (const auto& p : pares)
            m.push_back(p->Cuenta(codigo));
        return m;
    }
    bool TodosReciben(int codigo, const std::vector<int>& marcas)
    {
        return P::EsperarQue([&] {
            for (size_t i = 0; i < pares.size(); ++i)
                if (pares[i]->Cuenta(codigo) <= marcas[i])
                    return false;
            return true;
        });
    }
    // The colour whose turn it is, as the last 405 said; players are seated by colour 1..6.
    int Activo() const { return pares[0]->Ultimo(Codigo::InformarInicioTurno).value(0).toInt(); }
    P& De(int color) { return *pares[static_cast<size_t>(color - 1)]; }
    // Ends the active turn; true once the next 405 reached all six.
    bool FinDeTurno()
    {
        const std::vector<int> marcas = Marcas(Codigo::InformarInicioTurno);
        De(Activo()).Pedir(Codigo::FinTurno);
        return TodosReciben(Codigo::InformarInicioTurno, marcas);
    }

    Servidor servidor;
    std::vector<std::unique_ptr<P>> pares;
};

// The end of a turn: its 407, the mission check and the next turn's messages,
// until the next player's 405 reached all six connections.
template <typename P> void BM_CambioDeTurno(benchmark::State& estado)
{
    Mesa<P>* mesa = Fijo(Fijos<P>::turnos, [](Mesa<P>& m) { return m.Preparar({QStringLiteral("1"), QStringLiteral("500")}); });
    if (!mesa) {
        estado.SkipWithError("the game could not be set up");
        return;
    }
    mesa->pares[0]->guardar = false;
    MedirContraEco<P>(estado, [&] { return mesa->FinDeTurno(); });
}
BENCHMARK_TEMPLATE(BM_CambioDeTurno, Par)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_CambioDeTurno, ParCrudo)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A full replay for one player (308 until its 307) in the running game above.
void BM_Resincronizacion(benchmark::State& estado)
{
    Mesa<Par>* mesa =
        Fijo(replay, [](Mesa<Par>& m) { return m.Preparar({QStringLiteral("1"), QStringLiteral("500")}); });
    if (!mesa) {
        estado.SkipWithError("the game could not be set up");
        return;
    }
    mesa->pares[0]->guardar = false;
    // A player waiting for its turn asks, as after a gap in what it received.
    Par& quien = mesa->De(mesa->Activo() % kJugadores + 1);
    const QString texto = Catalogo::AlServidor(Codigo::Resincronizar);
    MedirContraEco<Par>(estado, [&] { return !quien.Pedido(texto, Codigo::ActualizarEstadoTurno).isEmpty(); });
}
BENCHMARK(BM_Resincronizacion)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Every border of the board, read from the pristine database.
std::set<std::pair<int, int>> Limites()
{
    std::set<std::pair<int, int>> l;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("limites"));
        db.setDatabaseName(QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Servidor.zorv")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites ORDER BY 1, 2"), db);
            while (q.next())
                l.insert({q.value(0).toInt(), q.value(1).toInt()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("limites"));
    return l;
}

// Two bordering stacks of about 32,000 troops each, the attacker's turn in the
// first action round: thousands of battles before either side runs low.
template <typename P> struct Frente {
    Mesa<P> mesa;
    int atacante = 0, desde = 0, hasta = 0;

    bool Preparar()
    {
        if (!mesa.Preparar({QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("10"), QStringLiteral("16000"),
                            QStringLiteral("11"), QStringLiteral("16000")}))
            return false;
        atacante = mesa.Activo();
        std::map<int, int> dueno;
        for (const auto& [codigo, campos] : mesa.pares[0]->mensajes)
            if (codigo == Codigo::ActualizarPais)
                dueno[campos[0].toInt()] = campos[1].toInt();
        for (const auto& [a, b] : Limites())
            if (dueno[a] == atacante && dueno[b] != atacante && dueno[b] != 0) {
                desde = a;
                hasta = b;
                break;
            }
        if (desde == 0)
            return false;
        const int defensor = dueno[hasta];
        // Placement rounds: the two sides pile every troop on their country, the others pass.
        for (int turno = 0; turno < 4 * kJugadores; ++turno) {
            const int activo = mesa.Activo();
            const int tipo = mesa.pares[0]->Ultimo(Codigo::ActualizarTipoRonda).value(0).toInt();
            if (tipo == 1) {
                mesa.pares[0]->guardar = false;
                mesa.pares[0]->mensajes.clear();
                return activo == atacante;
            }
            if (activo == atacante || activo == defensor) {
                const int libres = Libres(activo);
                if (libres > 0 && mesa.De(activo)
                                      .Pedido(Catalogo::AlServidor(Codigo::AgregarTropas,
                                                                   activo == atacante ? desde : hasta, libres),
                                              Codigo::AckAgregarTropas)
                                      .isEmpty())
                    return false;
            }
            if (!mesa.FinDeTurno())
                return false;
        }
        return false;
    }

    // A colour's free troops, as the last 406 for it said.
    int Libres(int color) const
    {
        const auto& m = mesa.pares[0]->mensajes;
        for (auto i = m.rbegin(); i != m.rend(); ++i)
            if (i->first == Codigo::InformarTropasDisponibles && i->second.value(0).toInt() == color)
                return i->second.value(1).toInt();
        return 0;
    }
};

// The battle front of that kind of peer; null, with the benchmark skipped, when it could not be set up.
template <typename P> Frente<P>* FrenteDe(benchmark::State& estado)
{
    Frente<P>* f = Fijo(Fijos<P>::frente, [](Frente<P>& n) { return n.Preparar(); });
    if (!f)
        estado.SkipWithError("the battle front could not be set up");
    return f;
}

// One battle: 411 from the active player until its 412 reached all six.
template <typename P> void BM_Ataque(benchmark::State& estado)
{
    Frente<P>* f = FrenteDe<P>(estado);
    if (!f)
        return;
    Mesa<P>& mesa = f->mesa;
    P& atacante = mesa.De(f->atacante);
    const QString texto = Catalogo::AlServidor(Codigo::Atacar, f->desde, f->hasta);
    MedirContraEco<P>(estado, [&] {
        const std::vector<int> marcas = mesa.Marcas(Codigo::AckAtacar);
        const int errores = atacante.Cuenta(Codigo::MostrarError);
        atacante.Enviar(texto);
        if (!mesa.TodosReciben(Codigo::AckAtacar, marcas) || atacante.Cuenta(Codigo::MostrarError) != errores)
            return false;
        // Both stacks must outlast the run: a conquest would end the front.
        const QStringList r = atacante.Ultimo(Codigo::AckAtacar);
        return r.value(8).toInt() > 3 && r.value(11).toInt() > 3;
    });
}
BENCHMARK_TEMPLATE(BM_Ataque, Par)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Ataque, ParCrudo)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What any answer to six connections costs at least: a chat line from the
// attacker (no database, no check), until its 501 reached all six.
template <typename P> void BM_ChatASeis(benchmark::State& estado)
{
    Frente<P>* f = FrenteDe<P>(estado);
    if (!f)
        return;
    Mesa<P>& mesa = f->mesa;
    const QString texto = Catalogo::AlServidor(Codigo::MensajeChatSaliente, kChat);
    MedirContraEco<P>(estado, [&] {
        const std::vector<int> marcas = mesa.Marcas(Codigo::MensajeChatEntrante);
        mesa.De(f->atacante).Enviar(texto);
        return mesa.TodosReciben(Codigo::MensajeChatEntrante, marcas);
    });
}
BENCHMARK_TEMPLATE(BM_ChatASeis, Par)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChatASeis, ParCrudo)->UseRealTime()->Unit(benchmark::kMicrosecond);

template <typename P> void Soltar()
{
    Fijos<P>::frente.reset();
    Fijos<P>::turnos.reset();
    Fijos<P>::eco.reset();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--eco")
        return ServirEco(app);
    const int codigo = CorrerBancos(argc, argv);
    Soltar<ParCrudo>();
    Soltar<Par>();
    replay.reset();
    chat.reset();
    return codigo;
}
