/*
 * Starts threaded peers against a server and times an honest player's chat line beside them. The
 * peers are returned as owning pointers, so they last as long as the caller keeps them.
 */
#include "Lectores.h"

#include "Soporte.h"

#include <QElapsedTimer>
#include <algorithm>

#include <gtest/gtest.h>

namespace soporte {

std::unique_ptr<ParEnHilo> Inundador(quint16 puerto, std::string bytes)
{
    return std::make_unique<ParEnHilo>(puerto, ParEnHilo::Modo{.enviar = std::move(bytes)});
}

std::vector<std::unique_ptr<ParEnHilo>> Lectores(quint16 puerto, const std::vector<ParEnHilo::Modo>& modos, int lineas)
{
    std::vector<std::unique_ptr<ParEnHilo>> lectores;
    for (const ParEnHilo::Modo& m : modos)
        lectores.push_back(std::make_unique<ParEnHilo>(puerto, m, lineas));
    // A failed expectation does not stop the function: the peers are returned all the same, with
    // the test marked as failed.
    EXPECT_TRUE(EsperarQue([&] {
        return std::all_of(lectores.begin(), lectores.end(),
                           [](const auto& l) { return l->Cuenta(Catalogo::ConexionesActuales) > 0; });
    }));
    return lectores;
}

qint64 PeorIdaYVuelta(ClientePrueba& c, const std::function<void()>& entreLineas, int veces)
{
    qint64 peor = 0;
    for (int i = 0; i < veces; ++i) {
        if (i > 0 && entreLineas)
            entreLineas();
        // Each round has its own text, so a late echo of another line is not taken for this one.
        const QString marca = QStringLiteral("honesto-%1").arg(i);
        c.Olvidar();
        // Started after entreLineas, whose own time is therefore not counted.
        QElapsedTimer reloj;
        reloj.start();
        c.Pedir(Catalogo::MensajeChatSaliente, marca);
        const bool volvio = EsperarQue(
            [&] {
                const auto& r = c.Recibidos();
                return std::any_of(r.begin(), r.end(), [&](const Recibido& m) {
                    return m.codigo == Catalogo::MensajeChatEntrante && m.campos.value(1) == marca;
                });
            },
            60000);
        // One line lost for a minute ends the whole measure, whatever the earlier rounds gave.
        if (!volvio)
            return -1;
        peor = std::max(peor, reloj.elapsed());
    }
    return peor;
}

} // namespace soporte
