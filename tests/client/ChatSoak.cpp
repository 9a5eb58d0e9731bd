// A long game's worth of chat: 100,000 lines from a stand-in server, through
// the real connection, session and chat window, leave the client's resident
// memory within 10 MB of where it was before them.
#include "setup/DialogoConectado.h"
#include "VentanasPrueba.h"
#include "frmChat.h"

#include <QTextBlock>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>

using namespace soporte;

namespace {

// This process's resident memory, in MB.
double MemoriaResidente()
{
    return MegasDeEstado(QCoreApplication::applicationPid(), "VmRSS");
}

using ChatLargo = DialogoConectado;

TEST_F(ChatLargo, CienMilLineasNoHacenCrecerLaMemoria)
{
    constexpr int kLineas = 100000;
    constexpr int kPorLectura = 1000;
    Llega(QStringLiteral("#404||#105|Ana|Beto|||||1|1|0|0|0|0|2|"));
    ASSERT_TRUE(EsperarQue([&] { return S().vecJugadores(2).Nombre == "Beto"; }));
    QPlainTextEdit& chat = *VentanaDe<frmChat>(c, "frmChat").txtRecibido;
    Procesar(200);
    const double antes = MemoriaResidente();
    ASSERT_GT(antes, 0);
    double maximo = antes;
    for (int desde = 1; desde <= kLineas; desde += kPorLectura) {
        QString lectura;
        for (int i = desde; i < desde + kPorLectura; ++i)
            lectura += QStringLiteral("#501|%1|línea %2 del chat, con lo que un jugador escribe en una partida|")
                           .arg(i % 2 + 1)
                           .arg(i);
        Llega(lectura);
        const QString ultima = QStringLiteral("línea %1 ").arg(desde + kPorLectura - 1);
        ASSERT_TRUE(EsperarQue([&] { return chat.document()->lastBlock().text().contains(ultima); }, 60000)) << desde;
        maximo = std::max(maximo, MemoriaResidente());
    }
    Procesar(200);
    const double despues = MemoriaResidente();
    std::printf("memoria residente: %.1f MB antes, %.1f MB después de %d líneas (máximo %.1f MB); %d líneas guardadas\n",
                antes, despues, kLineas, maximo, chat.document()->blockCount());
    std::fflush(stdout);
    EXPECT_LE(despues - antes, 10.0);
    EXPECT_LE(chat.document()->blockCount(), frmChat::MaximoLineas + frmChat::LoteLineas);
}

} // namespace
