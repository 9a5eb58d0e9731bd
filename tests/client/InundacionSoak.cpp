// What a server that misbehaves costs the whole client (connection, session
// and windows): a flood of keep-alive probes from a server that never reads
// the answers, and a million chat lines sent as fast as the client takes them
// in. The stand-in writes only as fast as the client's system takes the bytes,
// so what piles up is the client's; the figures are this process's resident
// memory before the flood, its peak (the kernel's high-water mark) over it,
// and a few seconds after it.
#include "setup/DialogoConectado.h"
#include "VentanasPrueba.h"
#include "frmChat.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace soporte;

namespace {

constexpr qint64 kEsperaDelServidor = 5000; // ms the server waits for a probe's answer

struct Medida {
    double antes, pico, despues;
};

class Inundacion : public DialogoConectado {
protected:
    // The flood between two readings; the second comes once the client has
    // had a while to give back what it took.
    Medida Medir(const char* fila, const std::function<void()>& inundar)
    {
        const qint64 pid = QCoreApplication::applicationPid();
        Procesar(200);
        Medida m{};
        m.antes = MegasDeEstado(pid, "VmRSS");
        ReiniciarPico(pid);
        inundar();
        m.pico = MegasDeEstado(pid, "VmHWM");
        Procesar(5000);
        m.despues = MegasDeEstado(pid, "VmRSS");
        m.pico = std::max(m.pico, m.despues);
        std::printf("%-40s antes %7.1f MB   pico %7.1f MB   después %7.1f MB\n", fila, m.antes, m.pico, m.despues);
        std::fflush(stdout);
        return m;
    }
};

TEST_F(Inundacion, SondeosDeUnServidorQueNoLeeLasRespuestas)
{
    const QByteArray sondeos = QByteArrayLiteral("#202||").repeated(64 * 1024 / 6);
    const QString caido = QStringLiteral("El Servidor no está disponible.");
    modal.Responder(caido, QMessageBox::Ok);
    bool cerrada = false;
    const Medida m = Medir("sondeos sin leer las respuestas", [&] {
        par->DejarDeLeer();
        cerrada = par->Inundar([&] { return sondeos; },
                               [&] { return !S().SocketActivo(); }, 30000);
        EXPECT_TRUE(modal.EsperarRespuestas(10000));
    });
    EXPECT_TRUE(cerrada);
    EXPECT_LE(m.pico - m.antes, 40.0);
    EXPECT_LE(m.despues - m.antes, 40.0);
}

TEST_F(Inundacion, UnMillonDeLineasDeChat)
{
    constexpr int kLineas = 1000000;
    constexpr int kPorPieza = 2000;
    Llega(QStringLiteral("#404||#105|Ana|Beto|||||1|1|0|0|0|0|2|"));
    ASSERT_TRUE(EsperarQue([&] { return S().vecJugadores(2).Nombre == "Beto"; }));
    QPlainTextEdit& chat = *VentanaDe<frmChat>(c, "frmChat").txtRecibido;
    // A probe ends every tenth piece: the time from its piece being made to
    // its answer is how long a keep-alive would wait behind the flood. It is
    // a figure, not a bound: the bytes before a probe are taken in only as
    // fast as they are handled, those in the systems' buffers too.
    QElapsedTimer reloj;
    reloj.start();
    std::vector<qint64> sondeos;
    size_t respondidos = 0;
    qint64 peorRespuesta = 0;
    int escritas = 0;
    auto pieza = [&] {
        QByteArray bytes;
        for (const int hasta = std::min(escritas + kPorPieza, kLineas); escritas < hasta;) {
            ++escritas;
            bytes += QStringLiteral("#501|%1|línea %2|").arg(escritas % 2 + 1).arg(escritas).toUtf8();
        }
        if (!bytes.isEmpty() && escritas % (10 * kPorPieza) == 0) {
            bytes += "#202||";
            sondeos.push_back(reloj.elapsed());
        }
        return bytes;
    };
    auto respuestas = [&] {
        for (; respondidos < par->Recibidos().size(); ++respondidos) {
            ASSERT_EQ(par->Recibidos()[respondidos].codigo, Catalogo::IAA);
            peorRespuesta = std::max(peorRespuesta, reloj.elapsed() - sondeos.at(respondidos));
        }
    };
    const QString ultima = QStringLiteral("línea %1").arg(kLineas);
    bool vistas = false;
    const Medida m = Medir("un millón de líneas de chat", [&] {
        vistas = par->Inundar(pieza,
                              [&] {
                                  respuestas();
                                  return chat.document()->lastBlock().text().endsWith(ultima);
                              },
                              900000);
        EXPECT_TRUE(EsperarQue([&] {
            respuestas();
            return respondidos == sondeos.size();
        }));
    });
    std::printf("%zu sondeos durante la inundación, la respuesta más lenta en %lld ms (el servidor espera %lld ms)\n",
                sondeos.size(), static_cast<long long>(peorRespuesta), static_cast<long long>(kEsperaDelServidor));
    std::fflush(stdout);
    EXPECT_TRUE(vistas) << escritas;
    EXPECT_LE(m.pico - m.antes, 60.0);
    EXPECT_LE(m.despues - m.antes, 60.0);
}

} // namespace
