// The server's memory under what a long game night does to it, against the
// real server process: a connection that never reads while it is owed a chat
// flood, connections opened and closed during a game, a long game among
// computer players, and a chat among 32 connections that all read. Each load
// runs once to warm up, then again between two readings of the server's
// resident memory; the peak is the kernel's high-water mark over the load.
#include "Sesion.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

using namespace soporte;
using Catalogo::Codigo;

namespace {

constexpr double kHolgura = 4.0;          // MB a load may leave behind once warmed up
constexpr double kTechoInundacion = 64.0; // MB the server may reach under a flood

// Waits until more messages with that code than the mark have reached the peer.
bool Llegan(const ClientePrueba& c, int codigo, long marca = 0, int ms = 10000)
{
    return EsperarQue([&] { return c.Cuenta(codigo) > marca; }, ms);
}

struct Medida {
    double antes, pico, despues;
};

class Memoria : public SesionServidor {
protected:
    ~Memoria() override
    {
        std::printf("%-44s antes %6.1f MB   pico %6.1f MB   después %6.1f MB\n", fila_.c_str(), medida_.antes,
                    medida_.pico, medida_.despues);
        std::fflush(stdout);
    }

    // The load once to warm up, then measured; the reading after it comes
    // once the server has had a moment to settle.
    Medida Medir(const std::string& fila, const std::function<void()>& calentar, const std::function<void()>& carga)
    {
        fila_ = fila;
        calentar();
        Procesar(1000);
        const qint64 pid = servidor.Pid();
        medida_.antes = MegasDeEstado(pid, "VmRSS");
        ReiniciarPico(pid);
        carga();
        Procesar(2000);
        medida_.despues = MegasDeEstado(pid, "VmRSS");
        medida_.pico = std::max(MegasDeEstado(pid, "VmHWM"), medida_.despues);
        EXPECT_LE(medida_.despues - medida_.antes, kHolgura) << fila;
        return medida_;
    }

    // A peer that only counts what it gets.
    ClientePrueba& Par()
    {
        ClientePrueba& p = Nuevo();
        p.GuardarRecibidos(false);
        return p;
    }

    // Every sender sends its lines in turn, with at most `ventana` lines not yet
    // seen by the slowest reader; returns once every reader has them all.
    static void Charlar(const std::vector<ClientePrueba*>& emisores, const std::vector<ClientePrueba*>& lectores,
                        long lineas, const QString& texto, long ventana)
    {
        std::vector<long> marcas;
        for (ClientePrueba* p : lectores)
            marcas.push_back(p->Cuenta(Codigo::MensajeChatEntrante));
        auto vistas = [&] {
            long m = LONG_MAX;
            for (size_t i = 0; i < lectores.size(); ++i)
                m = std::min(m, lectores[i]->Cuenta(Codigo::MensajeChatEntrante) - marcas[i]);
            return m;
        };
        const QString mensaje = Catalogo::AlServidor(Codigo::MensajeChatSaliente, texto);
        const long total = lineas * static_cast<long>(emisores.size());
        long enviadas = 0;
        QElapsedTimer reloj;
        reloj.start();
        while (vistas() < total && reloj.elapsed() < 600000) {
            while (enviadas < total && enviadas - vistas() < ventana)
                emisores[static_cast<size_t>(enviadas++) % emisores.size()]->Enviar(mensaje);
            EsperarQue([&, antes = vistas()] { return vistas() > antes; }, 20);
        }
        ASSERT_EQ(vistas(), total);
    }

private:
    std::string fila_;
    Medida medida_{};
};

const QString kLineaLarga = QString(255, u'x');
const QString kLineaCorta = QStringLiteral("Buen ataque, nos vemos en la próxima ronda");

TEST_F(Memoria, UnaConexionQueNoLeeYCuarentaYCincoMBDeChat)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    ClientePrueba& lector = Par();
    ASSERT_TRUE(Llegan(lector, Codigo::ConexionesActuales));
    const long lineas = 45L * 1024 * 1024 / (kLineaLarga.size() + 8);
    QTcpSocket mudo;
    const Medida m = Medir(
        "conexión que no lee, 45 MB de chat",
        // The same traffic, every connection reading.
        [&] { Charlar({&adm}, {&adm, &lector}, lineas / 10, kLineaLarga, 256); },
        [&] {
            // Its own socket takes in a few kB and then stops reading.
            mudo.setReadBufferSize(4096);
            const long marca = lector.Cuenta(Codigo::ConexionesActuales);
            mudo.connectToHost(QStringLiteral("127.0.0.1"), servidor.Puerto());
            ASSERT_TRUE(mudo.waitForConnected(5000));
            ASSERT_TRUE(Llegan(lector, Codigo::ConexionesActuales, marca));
            Charlar({&adm}, {&adm, &lector}, lineas, kLineaLarga, 256);
        });
    EXPECT_LT(m.pico, kTechoInundacion);
}

TEST_F(Memoria, DiezMilConexionesAbiertasYCerradasDuranteUnaPartida)
{
    ClientePrueba& adm = PartidaEnCurso();
    adm.GuardarRecibidos(false);
    auto ciclos = [&](int n) {
        for (int i = 0; i < n; ++i) {
            QTcpSocket s;
            const long marca = adm.Cuenta(Codigo::ConexionesActuales);
            s.connectToHost(QStringLiteral("127.0.0.1"), servidor.Puerto());
            ASSERT_TRUE(s.waitForConnected(5000));
            // Accepted (the table went out to everybody), then gone.
            ASSERT_TRUE(Llegan(adm, Codigo::ConexionesActuales, marca));
            s.abort();
            ASSERT_TRUE(Llegan(adm, Codigo::ConexionesActuales, marca + 1));
        }
    };
    Medir("10.000 conexiones abiertas y cerradas", [&] { ciclos(3000); }, [&] { ciclos(10000); });
}

TEST_F(Memoria, UnaPartidaLargaEntreJugadoresVirtuales)
{
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0");
    const QString programa = RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));
    std::vector<std::unique_ptr<Proceso>> jugadores;
    // Conquering the whole world from five troops on every country makes a long game.
    ASSERT_NO_FATAL_FAILURE(PartidaDeVirtuales(servidor.Puerto(), {"31", "C", "40", "5"}, [&](int color) {
        jugadores.push_back(
            std::make_unique<Proceso>(programa, QStringList{ArgumentoJugadorVirtual(servidor.Puerto(), color)}));
    }));
    ClientePrueba& observador = Par();
    auto jugar = [&](int segundos) {
        EsperarQue([&] { return observador.Cuenta(Codigo::MisionCumplida) > 0; }, segundos * 1000);
    };
    Medir("partida larga entre jugadores virtuales", [&] { jugar(60); }, [&] { jugar(240); });
    std::printf("  %ld ataques, %s\n", observador.Cuenta(Codigo::AckAtacar),
                observador.Cuenta(Codigo::MisionCumplida) > 0 ? "con ganador" : "sin ganador todavía");
}

TEST_F(Memoria, TreintaYDosConexionesDiezMilLineasDeChatCadaUna)
{
    PartidaEnCurso();
    // A running game takes every connection up to the limit of 32.
    while (clientes.size() < 32)
        ASSERT_TRUE(Llegan(Par(), Codigo::ConexionesActuales));
    std::vector<ClientePrueba*> todos;
    for (auto& c : clientes) {
        c->GuardarRecibidos(false);
        todos.push_back(c.get());
    }
    const Medida m = Medir(
        "32 conexiones x 10.000 líneas de chat", [&] { Charlar(todos, todos, 1000, kLineaCorta, 8192); },
        [&] { Charlar(todos, todos, 10000, kLineaCorta, 8192); });
    EXPECT_LT(m.pico, kTechoInundacion);
}

} // namespace
