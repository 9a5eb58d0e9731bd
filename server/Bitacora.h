#pragma once
// The server's log and its error report.
#include <QString>
#include <functional>

namespace mdlServidor {

inline const QString kModulo = QStringLiteral("mdlServidor");

void GuardarLog(const QString& texto);
// The line the log shows for a text logged at that moment (milliseconds since
// the epoch): the local date in Spanish, the time, " - " and the text.
QString LineaLog(qint64 momento, const QString& texto);
// Writes the report to standard error and shows it on the window, coalesced:
// each distinct error a few times a second, the rest in one report that
// counts them.
void ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
               const QString& origen);
// Runs a routine body under its error trap (module mdlServidor).
bool Atrapar(const QString& rutina, const std::function<void()>& cuerpo);

} // namespace mdlServidor
