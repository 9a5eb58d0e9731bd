#include "Bitacora.h"

#include "Fechas.h"
#include "VistaServidor.h"

#include <QDateTime>

namespace mdlServidor {

void GuardarLog(const QString& texto)
{
    Atrapar(QStringLiteral("GuardarLog"), [&] {
        if (VistaActual())
            VistaActual()->AgregarLog(QDateTime::currentMSecsSinceEpoch(), texto);
    });
}

QString LineaLog(qint64 momento, const QString& texto)
{
    const QDateTime cuando = QDateTime::fromMSecsSinceEpoch(momento);
    QString linea = mdlInterfase::TextoFecha(cuando.date()) + u' ' + mdlInterfase::TextoHora(cuando.time()) +
                    QStringLiteral(" - ") + texto;
    // Texts from the network may carry control characters; the list shows one line each.
    for (QChar& c : linea)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return linea;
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
