// Framing throughput on a realistic mix: the replay a reconnecting player gets.
#include "Catalogo.h"
#include "mdlInterfase.h"

#include <benchmark/benchmark.h>

namespace {

QString Repeticion()
{
    using mdlInterfase::ArmarMensaje;
    QString t = ArmarMensaje(105, 1, 2);
    // The second and third fields cycle through 1 to 6 and 1 to 9: p = 6 gives 1 and 7, p = 50
    // gives 3 and 6.
    for (int p = 1; p <= 50; ++p)
        t += ArmarMensaje(301, p, p % 6 + 1, p % 9 + 1, 0);
    // The accented letters take two bytes each in UTF-8, so a read cut by bytes can fall inside a
    // character.
    t += ArmarMensaje(302, 3, QStringLiteral("Ocupar América del Sur y 12 países a su elección"));
    t += ArmarMensaje(402, 3, 1, 5, 2, 6, 4);
    for (int c = 1; c <= 6; ++c)
        t += ArmarMensaje(406, c, 5, 0, 0, 3, 0, 0, 0);
    t += ArmarMensaje(303, 1, 3, 30, 5, 3, 0, 0, 5, 5, 3, 7, 5, 2, 1, 0, 30, 4, 6, 8, 3);
    t += ArmarMensaje(405, 3, 180);
    t += ArmarMensaje(307, 5);
    return t;
}

void BM_Armar(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Repeticion());
    estado.SetItemsProcessed(estado.iterations() * 61);
}
BENCHMARK(BM_Armar);

void BM_SepararEInterpretar(benchmark::State& estado)
{
    const QString lectura = Repeticion();
    // Adding up the fields gives the callback a visible result, which DoNotOptimize then keeps
    // alive.
    long campos = 0;
    const mdlInterfase::Distribuidor d = [&](int, const QStringList& f) { campos += f.size(); };
    for (auto _ : estado)
        mdlInterfase::SepararMensajes(lectura, d, QStringLiteral("bench"), QStringLiteral("bench"));
    benchmark::DoNotOptimize(campos);
    estado.SetItemsProcessed(estado.iterations() * 61);
}
BENCHMARK(BM_SepararEInterpretar);

void BM_BufferEnTrozos(benchmark::State& estado)
{
    const QByteArray bytes = Repeticion().toUtf8();
    long mensajes = 0;
    const mdlInterfase::Distribuidor d = [&](int, const QStringList&) { ++mensajes; };
    for (auto _ : estado) {
        // A new buffer for each pass, so nothing held from one replay reaches the next; its
        // construction is timed too.
        mdlInterfase::BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::DelServidor));
        // Reads of 97 bytes ignore where messages end, and mid() shortens the last one: 200 bytes
        // would arrive as 97, 97 and 6.
        for (qsizetype i = 0; i < bytes.size(); i += 97)
            buffer.Agregar(bytes.mid(i, 97), d, QStringLiteral("bench"), QStringLiteral("bench"));
    }
    benchmark::DoNotOptimize(mensajes);
    estado.SetItemsProcessed(estado.iterations() * 61);
}
BENCHMARK(BM_BufferEnTrozos);

// The longest message the buffer takes arriving one byte per read: a chat line,
// and a request whose every other byte ends a field of its group.
void BM_MensajeLargoDeAUnByte(benchmark::State& estado)
{
    const qsizetype largo = mdlInterfase::BufferRecepcion::Limite;
    QByteArray bytes = estado.range(0) == Catalogo::MensajeChatSaliente ? QByteArray("#502|") : QByteArray("#303|");
    // Adding "1|" can overshoot by one byte, so the resize trims it before the closing bar. With a
    // limit of 11, "#303|" grows to 7, 9 and 11 bytes, is cut to 10 and ends at exactly 11.
    while (bytes.size() < largo - 1)
        bytes += estado.range(0) == Catalogo::MensajeChatSaliente ? "a" : "1|";
    bytes.resize(largo - 1);
    bytes += '|';
    long mensajes = 0;
    const mdlInterfase::Distribuidor d = [&](int, const QStringList&) { ++mensajes; };
    for (auto _ : estado) {
        mdlInterfase::BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::AlServidor));
        // One call per byte: a buffer that went over all it holds at each call would take time
        // growing with the square of the length, and it would show here.
        for (const char b : bytes)
            buffer.Agregar(QByteArray(1, b), d, QStringLiteral("bench"), QStringLiteral("bench"));
        buffer.Liberar(d, QStringLiteral("bench"), QStringLiteral("bench"));
    }
    benchmark::DoNotOptimize(mensajes);
    estado.SetBytesProcessed(estado.iterations() * largo);
}
// The argument is the message code itself, which range(0) is compared with to choose the text.
BENCHMARK(BM_MensajeLargoDeAUnByte)
    ->Arg(Catalogo::MensajeChatSaliente)
    ->Arg(Catalogo::EnviarOpciones)
    ->Unit(benchmark::kMillisecond);

} // namespace
