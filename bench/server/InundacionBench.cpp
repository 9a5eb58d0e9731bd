// One connection floods the real server with malformed messages at full
// speed while another one chats: how long the other one waits for its
// answers while the flood lasts, how long the server stays busy with it, and
// how much it writes to its error report.
//
// Arguments: the flood's bytes, and its message (0: "#abc|", a code that is
// no number; 1: "#99999||", a code out of range).
#include "ParEnHilo.h"
#include "Pares.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace bancos;
using soporte::ParEnHilo;
using Reloj = std::chrono::steady_clock;

const char* const kMalos[] = {"#abc|", "#99999||"};
// Closes the flood as a well-formed chat line; its arrival at the administrator is the sign that
// the flood has been worked through.
const QString kFin = QStringLiteral("fin de la inundación");

double Ms(Reloj::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Each iteration starts a fresh server, sets up a lobby, then sends one chat line at a time from
// the administrator, each only after the one before came back, until kFin shows up.
void BM_ChatBajoInundacion(benchmark::State& estado)
{
    QTemporaryDir carpeta;
    const QString errores = carpeta.filePath(QStringLiteral("errores.txt"));
    QByteArray inundacion;
    const QByteArray malo(kMalos[estado.range(1)]);
    // Only whole messages are added, so the size may overshoot: 65536 bytes of the 5-byte "#abc|"
    // take 13108 copies, 65540 bytes.
    while (inundacion.size() < estado.range(0))
        inundacion += malo;
    inundacion += Catalogo::AlServidor(Codigo::MensajeChatSaliente, kFin).toUtf8();

    for (auto _ : estado) {
        Servidor servidor;
        std::unique_ptr<Par> adm;
        // Past the administrator's set-up, when the lobby takes other connections.
        if (!servidor.Iniciar(errores) || !(adm = servidor.Administrador<Par>()) ||
            !adm->Esperar(Codigo::ConfirmarAdm, 0) ||
            adm->Pedido(Catalogo::AlServidor(Codigo::TipoPartida, 1), Codigo::EnviarOpciones).isEmpty() ||
            adm->Pedido(Catalogo::AlServidor(Codigo::AltaJugador, 1, QStringLiteral("Ana")), Codigo::ConfirmarAlta)
                    .value(0) != QStringLiteral("0")) {
            estado.SkipWithError("the server did not start");
            return;
        }
        adm->guardar = true;
        std::vector<double> vueltas;
        bool terminada = false;
        // Taken before the flooder exists, so its connecting counts as part of the measured span.
        const auto inicio = Reloj::now();
        Reloj::time_point fin;
        {
            ParEnHilo inundador(servidor.puerto, {.enviar = inundacion.toStdString()});
            // The line in flight when kFin arrives is still waited for, so vueltas holds at least
            // one value by the time the median and the worst are read.
            for (int i = 0; !terminada; ++i) {
                const QString linea = QStringLiteral("línea %1").arg(i);
                const size_t desde = adm->mensajes.size();
                const auto ida = Reloj::now();
                adm->Pedir(Codigo::MensajeChatSaliente, linea);
                bool vuelta = false;
                const bool llego = Par::EsperarQue(
                    [&] {
                        // Erasing in the loop's step, which `continue` also reaches, slides the
                        // next message into the same index; the list does not grow during the
                        // flood, and each message is looked at once.
                        for (; desde < adm->mensajes.size(); adm->mensajes.erase(adm->mensajes.begin() + desde)) {
                            const auto& [codigo, campos] = adm->mensajes[desde];
                            if (codigo != Codigo::MensajeChatEntrante)
                                continue;
                            if (campos.value(1) == kFin) {
                                terminada = true;
                                // Stamped on sight of kFin, as the wait may go on for the
                                // administrator's own line.
                                fin = Reloj::now();
                            }
                            // Stays true once set: the message that set it is erased and a later
                            // call would not find it.
                            vuelta = vuelta || campos.value(1) == linea;
                        }
                        // A broken flooder ends the wait too, so Roto() has to be checked before
                        // llego is trusted.
                        return vuelta || inundador.Roto();
                    },
                    60000);
                if (inundador.Roto()) {
                    estado.SkipWithError("the server did not take the flood");
                    return;
                }
                if (!llego) {
                    estado.SkipWithError("a chat line got no answer within a minute");
                    return;
                }
                vueltas.push_back(Ms(Reloj::now() - ida));
            }
        }
        // The median and the worst are read by position; with four values the median is the third.
        std::sort(vueltas.begin(), vueltas.end());
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        estado.counters["vueltas"] = static_cast<double>(vueltas.size());
        estado.counters["mediana_ms"] = vueltas[vueltas.size() / 2];
        estado.counters["peor_ms"] = vueltas.back();
        estado.counters["ocupado_s"] = Ms(fin - inicio) / 1000.0;
        estado.counters["informes_kB"] = static_cast<double>(QFileInfo(errores).size()) / 1000.0;
    }
}
BENCHMARK(BM_ChatBajoInundacion)
    ->Args({64 * 1024, 0})
    ->Args({500 * 1000, 0})
    ->Args({800 * 1000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return CorrerBancos(argc, argv);
}
