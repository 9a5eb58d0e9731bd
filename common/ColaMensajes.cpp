/*
 * Queues framed messages with their text length and hands them on oldest first in timed slices,
 * keeping the running total in step with the queue.
 */
#include "ColaMensajes.h"

#include "Errores.h"

#include <QElapsedTimer>

namespace mdlInterfase {

void ColaMensajes::Agregar(int codigo, const QStringList& campos)
{
    // "#", a code of three digits and "|", then every field and its "|".
    qsizetype unidades = 5;
    // Fields "7" and "12" give 5 + 2 + 3 = 10 units, as in "#411|7|12|".
    for (const QString& campo : campos)
        unidades += campo.size() + 1;
    cola_.push_back({codigo, campos, unidades});
    unidades_ += unidades;
}

void ColaMensajes::Despachar(const Distribuidor& distribuir, const QString& rutina, const QString& modulo,
                             const std::function<bool()>& seguir)
{
    QElapsedTimer desde;
    desde.start();
    do {
        // Checked before each message, since the previous handler may have emptied the queue or
        // made `seguir` false.
        if (cola_.empty() || !seguir())
            return;
        // Removed and discounted before its handler runs, which may clear the queue or dispatch
        // again from a nested loop; discounting afterwards could take the total below zero.
        const Mensaje m = std::move(cola_.front());
        cola_.pop_front();
        unidades_ -= m.unidades;
        try {
            distribuir(m.codigo, m.campos);
        } catch (const ErrorEjecucion& e) {
            ReportarError({rutina, modulo, e.descripcion(), e.numero(), QStringLiteral("mdlInterfase")});
        } catch (const std::exception& e) {
            // Such an exception brings no run-time number, so it is reported as an invalid
            // argument.
            ReportarError({rutina, modulo, QString::fromLocal8Bit(e.what()), ErrArgumentoInvalido,
                           QStringLiteral("mdlInterfase")});
        }
    } while (desde.elapsed() < DespachoPorVuelta);
}

} // namespace mdlInterfase
