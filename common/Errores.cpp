/*
 * Carries run-time errors from where they are thrown to one process-wide reporter. Atrapar turns
 * an exception into an ErrorSistema and passes it to ReportarError, which calls the installed
 * reporter or, with none set, writes to standard error. EstablecerReportador replaces that
 * reporter until the next change, ReportadorLocal for a scope; access to it takes no lock.
 */
#include "Errores.h"

#include <cstdio>
#include <utility>

namespace mdlInterfase {

namespace {
Reportador& reportadorActual()
{
    static Reportador r;
    return r;
}
} // namespace

// what_ reads the member descripcion_, since the parameter has been moved from; this relies on
// descripcion_ being declared before what_.
ErrorEjecucion::ErrorEjecucion(long numero, QString descripcion, QString origen)
    : numero_(numero), descripcion_(std::move(descripcion)), origen_(std::move(origen)),
      what_(descripcion_.toStdString())
{
}

void EstablecerReportador(Reportador reportador)
{
    reportadorActual() = std::move(reportador);
}

void ReportarError(const ErrorSistema& error)
{
    if (reportadorActual()) {
        reportadorActual()(error);
        return;
    }
    EscribirError(error);
}

ReportadorLocal::ReportadorLocal(Reportador reportador) : instalado_(static_cast<bool>(reportador))
{
    // Nested instances must end in reverse order of creation, or a destructor puts back the wrong
    // reporter.
    if (instalado_)
        anterior_ = std::exchange(reportadorActual(), std::move(reportador));
}

ReportadorLocal::~ReportadorLocal()
{
    if (instalado_)
        reportadorActual() = std::move(anterior_);
}

bool Atrapar(const QString& rutina, const QString& modulo, const std::function<void()>& cuerpo)
{
    try {
        cuerpo();
        return true;
    } catch (const ErrorEjecucion& e) {
        // This handler comes before the one for std::exception, its base class, which would lose
        // the number and origin.
        ReportarError({rutina, modulo, e.descripcion(), e.numero(), e.origen()});
    } catch (const std::exception& e) {
        ReportarError({rutina, modulo, QString::fromLocal8Bit(e.what()), ErrArgumentoInvalido,
                       QStringLiteral("ZentarNet")});
    }
    return false;
}

QString TituloError(long numero)
{
    return QStringLiteral("Error en sistema #") + QString::number(numero);
}

QString TextoError(const ErrorSistema& error, long repeticiones)
{
    QString texto = QStringLiteral("Rutina: ") + error.rutina + QStringLiteral("\nMódulo: ") + error.modulo +
                    QStringLiteral("\r\nDescripción: ") + error.descripcion +
                    QStringLiteral("          \r\nOrigen: ") + error.origen;
    if (repeticiones > 0)
        texto += QStringLiteral("\r\nRepeticiones: ") + QString::number(repeticiones);
    return texto;
}

void EscribirError(const ErrorSistema& error, long repeticiones)
{
    std::fprintf(stderr, "%s\n%s\n", qPrintable(TituloError(error.numero)),
                 qPrintable(TextoError(error, repeticiones)));
    std::fflush(stderr);
}

} // namespace mdlInterfase
