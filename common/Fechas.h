#pragma once
// Dates and times as the programs show them: in the Spanish the interface
// speaks, whatever the system's regional settings.
#include <QDate>
#include <QString>
#include <QTime>

namespace mdlInterfase {

// "16 dic 2026".
QString TextoFecha(const QDate& fecha);
// "14:03:07".
QString TextoHora(const QTime& hora);

} // namespace mdlInterfase
