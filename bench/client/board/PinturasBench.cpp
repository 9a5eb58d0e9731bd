// The client's start-up pictures: the board's curves worked out from the grid,
// then the board and its fifty highlights painted at each density.
#include "MundoCliente.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

prueba::MundoCliente gMundo;

void BM_Contornos(benchmark::State& estado)
{
    for (auto _ : estado) {
        Pinturas::Tablero tablero(gMundo.mundo, prueba::kCelda, prueba::kTamano);
        benchmark::DoNotOptimize(tablero);
    }
}
BENCHMARK(BM_Contornos)->Unit(benchmark::kMillisecond);

void BM_MapaYResaltados(benchmark::State& estado)
{
    const qreal dpr = estado.range(0);
    const Pinturas::Tablero tablero(gMundo.mundo, prueba::kCelda, prueba::kTamano);
    for (auto _ : estado) {
        QImage mapa = tablero.Mapa(dpr);
        benchmark::DoNotOptimize(mapa.constBits());
        for (int k = 1; k <= gMundo.Paises(); ++k) {
            QImage luz = tablero.Resaltado(k, dpr);
            benchmark::DoNotOptimize(luz.constBits());
        }
    }
}
BENCHMARK(BM_MapaYResaltados)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Fichas(benchmark::State& estado)
{
    const qreal dpr = estado.range(0);
    QImage lienzo(prueba::kTamano * dpr, QImage::Format_ARGB32_Premultiplied);
    lienzo.setDevicePixelRatio(dpr);
    for (auto _ : estado) {
        QPainter p(&lienzo);
        for (int k = 1; k <= gMundo.Paises(); ++k)
            Pinturas::PintarFicha(p, Pinturas::LugarDeFicha(k, gMundo.fichas[k], prueba::kCelda), Qt::blue, Qt::white,
                                  QString::number(k), k == 7);
    }
}
BENCHMARK(BM_Fichas)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    gMundo = prueba::LeerMundo(QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Cliente.zorv")));
    if (gMundo.Paises() != 50) {
        std::fprintf(stderr, "cannot read the map of %s\n", ZN_DATOS_BENCH);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
