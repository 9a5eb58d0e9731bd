// The client's start-up pictures: the board's curves worked out from the grid,
// then the board and its fifty highlights painted at each density.
#include "MundoCliente.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The application the fonts need, and the map, made on first use.
const prueba::MundoCliente& Mundo()
{
    // QGuiApplication keeps references to argc and argv for its whole life, so these are static
    // like the application itself.
    static int argc = 1;
    static char nombre[] = "bench_pinturas";
    static char* argv[] = {nombre, nullptr};
    // These statics are initialised in order on the first call: the variable must be set before
    // the application below is constructed, because that is when Qt picks its platform plugin.
    static const bool plataforma = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static const prueba::MundoCliente m =
        prueba::LeerMundo(QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Cliente.zorv")));
    (void)plataforma;
    return m;
}

void BM_Contornos(benchmark::State& estado)
{
    const prueba::MundoCliente& mundo = Mundo();
    // Once skipped, the loop below runs no pass, so no return is needed.
    if (mundo.Paises() != 50)
        estado.SkipWithError("the generated map cannot be read");
    for (auto _ : estado) {
        Pinturas::Tablero tablero(mundo.mundo, prueba::kCelda, prueba::kTamano);
        benchmark::DoNotOptimize(tablero);
    }
}
BENCHMARK(BM_Contornos)->Unit(benchmark::kMillisecond);

void BM_MapaYResaltados(benchmark::State& estado)
{
    const prueba::MundoCliente& mundo = Mundo();
    const qreal dpr = estado.range(0);
    // Built outside the loop, so working out the curves is not timed here, only Mapa and
    // Resaltado.
    const Pinturas::Tablero tablero(mundo.mundo, prueba::kCelda, prueba::kTamano);
    for (auto _ : estado) {
        QImage mapa = tablero.Mapa(dpr);
        benchmark::DoNotOptimize(mapa.constBits());
        // Countries count from 1; with 50 of them a pass asks for 51 images, the board included.
        for (int k = 1; k <= mundo.Paises(); ++k) {
            QImage luz = tablero.Resaltado(k, dpr);
            benchmark::DoNotOptimize(luz.constBits());
        }
    }
}
BENCHMARK(BM_MapaYResaltados)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Fichas(benchmark::State& estado)
{
    const prueba::MundoCliente& mundo = Mundo();
    const qreal dpr = estado.range(0);
    // At dpr 2 the image has twice the pixels on each side; the ratio set next lets the painter
    // keep to board coordinates.
    QImage lienzo(prueba::kTamano * dpr, QImage::Format_ARGB32_Premultiplied);
    lienzo.setDevicePixelRatio(dpr);
    for (auto _ : estado) {
        QPainter p(&lienzo);
        for (int k = 1; k <= mundo.Paises(); ++k)
            Pinturas::PintarFicha(p, Pinturas::LugarDeFicha(k, mundo.fichas[k], prueba::kCelda), Qt::blue, Qt::white,
                                  QString::number(k), k == 7);
    }
}
BENCHMARK(BM_Fichas)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
