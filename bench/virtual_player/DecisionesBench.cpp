// One decision step of each kind on the generated 50-country map, with the
// thinking pauses off: what the player spends between a message and its answer.
#include "BaseDatos.h"
#include "Catalogo.h"
#include "Valoracion.h"
#include "mdlVP.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

using namespace mdlVP;

// Keeps what the step sends; the pauses and timers do nothing.
struct Grabador : EntornoVP {
    QStringList salida;
    void EnviarTexto(const QString& m) override { salida << m; }
    Instante Ahora() override { return {}; }
    void EsperarHasta(Instante, int) override {}
    void Vigilancia(bool) override {}
    void Parpadeo(bool) override {}
    void Terminar(int) override {}
};

Grabador grabador;
constexpr std::int16_t kYo = 3;

// A mid-game board: every colour holds a run of neighbouring ids, the own
// countries strong enough to attack and to feed their own neighbours.
void PrepararTablero()
{
    Inicializar(&grabador, kYo, QStringLiteral("Bot"), 40, 75);
    intMiColor = kYo;
    lngTipoDeRonda = 1;
    const int ultimo = UltimoPais();
    for (int i = 1; i <= ultimo; ++i) {
        RegistroPaisVP& p = vecPaises[static_cast<size_t>(i)];
        p.Color = static_cast<std::int16_t>(1 + ((i + 3) / 8) % 6);
        p.Tropas = static_cast<std::int16_t>(p.Color == kYo ? 4 + i % 7 : 1 + i % 4);
        p.TropasFijas = 0;
    }
    RegistroObjetivo continente;
    continente.Continente = 4;
    continente.Cantidad = vecContinentes[4].Total;
    RegistroObjetivo paises;
    paises.Cantidad = 5;
    vecObjetivos = {continente, paises};
    vecTarjetas[1] = {7, 1, false};
    vecTarjetas[2] = {12, 2, false};
    RegistroJugador& yo = vecJugadores[kYo];
    yo.TropasPorPool = {6, 0, 0, 0, 0, 0, 0};
    yo.TropasDisponibles = 6;
    for (std::int16_t c = 1; c <= 6; ++c)
        vecJugadores[static_cast<size_t>(c)].CantTarjetas = 2;
    CalcularMisPaisesPorContinente();
    CalcularValorPais();
}

// Runs one step per iteration and checks that it made the request of its kind.
template <typename Paso> void Medir(benchmark::State& estado, Paso paso, const QString& prefijo)
{
    PrepararTablero();
    for (auto _ : estado) {
        // The regroup step settles troops as it goes; every step starts from the same board.
        for (RegistroPaisVP& p : vecPaises)
            p.TropasFijas = 0;
        grabador.salida.clear();
        paso();
        benchmark::DoNotOptimize(grabador.salida.size());
    }
    if (grabador.salida.size() != 1 || !grabador.salida[0].startsWith(prefijo)) {
        static std::string motivo;
        motivo = ("unexpected request: " + grabador.salida.join(u' ')).toStdString();
        estado.SkipWithError(motivo.c_str());
    }
}

void BM_vAgregar(benchmark::State& estado)
{
    Medir(estado, vAgregar, QStringLiteral("#410|"));
}
BENCHMARK(BM_vAgregar);

void BM_vAtacar(benchmark::State& estado)
{
    Medir(estado, vAtacar, QStringLiteral("#411|"));
}
BENCHMARK(BM_vAtacar);

void BM_vMover(benchmark::State& estado)
{
    Medir(estado, vMover, QStringLiteral("#413|"));
}
BENCHMARK(BM_vMover);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    const QString origen = QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Virtual.zorv"));
    const QString copia = QDir(carpeta.path()).filePath(QStringLiteral("Virtual.zorv"));
    if (!QFile::copy(origen, copia) ||
        !mdlInterfase::conectarBaseDatos(QStringLiteral("Virtual.zorv"), mdlInterfase::ModoBaseDatos::SoloLectura,
                                         carpeta.path())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(origen));
        return 1;
    }
    vecPaises.clear();
    cargarInfoMapa();
    for (int k = 1; k <= 6; ++k)
        vecContinentes[static_cast<size_t>(k)].Total = PaisesDelContinente(k);
    Catalogo::EstablecerUltimoPais(UltimoPais());
    if (UltimoPais() != 50) {
        std::fprintf(stderr, "the map has %d countries, not 50\n", UltimoPais());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlInterfase::desconectarBaseDatos();
    return 0;
}
