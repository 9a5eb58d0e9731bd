#include "Bitacora.h"

#include "Fechas.h"
#include "VistaServidor.h"

#include "AgrupadorErrores.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

namespace mdlServidor {

namespace {

void Escribir(const mdlInterfase::ErrorSistema& error, long repeticiones)
{
    mdlInterfase::EscribirError(error, repeticiones);
    if (VistaActual())
        VistaActual()->MostrarError(error, repeticiones);
}

// A peer that floods malformed messages must not cost a report line each:
// the reports of one error go out a few a second, the rest counted.
mdlInterfase::AgrupadorErrores* Agrupador()
{
    static QPointer<mdlInterfase::AgrupadorErrores> agrupador;
    if (!agrupador && QCoreApplication::instance())
        agrupador = new mdlInterfase::AgrupadorErrores(Escribir, QCoreApplication::instance());
    return agrupador;
}

} // namespace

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
    if (mdlInterfase::AgrupadorErrores* agrupador = Agrupador())
        agrupador->Informar(error);
    else
        Escribir(error, 0);
}

bool Atrapar(const QString& rutina, const std::function<void()>& cuerpo)
{
    return mdlInterfase::Atrapar(rutina, kModulo, cuerpo);
}

} // namespace mdlServidor
