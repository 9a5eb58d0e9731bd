#pragma once
// The argument text the client starts the virtual player with:
// "|port|host|nickname|colour|aggressiveness|attitude".
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace mdlVP {

// Fields of the text: element 0 empty, then at most `maximo` fields. Empty
// fields are skipped; the rest of the text after the last allowed field is ignored.
QStringList SepararParametros(const QString& texto, int maximo = 10);

struct ParametrosVP {
    std::uint16_t puerto = 0;
    QString servidor;
    QString apodo;
    std::int16_t color = 0;
    int agresividad = 0;  // percent 0..100
    int actitud = 0;      // percent 0..100
};

// Every field checked: port 1..65535, a host name or address, a nickname by the
// client's rules, colour 1..6, both percents 0..100. On failure, `motivo` says
// which field is wrong and why.
std::optional<ParametrosVP> LeerParametros(const QString& texto, QString& motivo);

QString LineaUso();

} // namespace mdlVP
