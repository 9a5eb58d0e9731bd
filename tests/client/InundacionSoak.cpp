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

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>

using namespace soporte;

namespace {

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
    int escritas = 0;
    auto pieza = [&] {
        QByteArray bytes;
        for (const int hasta = std::min(escritas + kPorPieza, kLineas); escritas < hasta;) {
            ++escritas;
            bytes += QStringLiteral("#501|%1|línea %2|").arg(escritas % 2 + 1).arg(escritas).toUtf8();
        }
        return bytes;
    };
    const QString ultima = QStringLiteral("línea %1").arg(kLineas);
    bool vistas = false;
    const Medida m = Medir("un millón de líneas de chat", [&] {
        vistas = par->Inundar(pieza, [&] { return chat.document()->lastBlock().text().endsWith(ultima); }, 900000);
    });
    EXPECT_TRUE(vistas) << escritas;
    EXPECT_LE(m.pico - m.antes, 60.0);
    EXPECT_LE(m.despues - m.antes, 60.0);
}

} // namespace
