#include "Bitacora.h"

#include "Fechas.h"
#include "VistaServidor.h"

#include <QDateTime>

namespace mdlServidor {

void GuardarLog(const QString& texto)
{
    Atrapar(QStringLiteral("GuardarLog"), [&] {
        const QDateTime ahora = QDateTime::currentDateTime();
        QString linea = mdlInterfase::TextoFecha(ahora.date()) + u' ' + mdlInterfase::TextoHora(ahora.time()) +
                        QStringLiteral(" - ") + texto;
        // Texts from the network may carry control characters; the list shows one line each.
        for (QChar& c : linea)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        if (VistaActual())
            VistaActual()->AgregarLog(linea);
    });
}

void ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
               const QString& origen)
{
    const mdlInterfase::ErrorSistema error{rutina, modulo, descripcion, numero, origen};
    mdlInterfase::EscribirError(error);
    if (VistaActual())
        VistaActual()->MostrarError(error);
}

bool Atrapar(const QString& rutina, const std::function<void()>& cuerpo)
{
    return mdlInterfase::Atrapar(rutina, kModulo, cuerpo);
}

} // namespace mdlServidor
