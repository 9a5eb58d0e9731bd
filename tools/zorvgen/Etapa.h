#pragma once
// Puts the pristine server database beside the staged server without ever
// overwriting one that holds what players made.
#include <QString>

namespace zorvgen {

enum class ResultadoEtapa { Copiada, AlDia, Conservada };

// Copies the pristine file over the staged one when the staged one is absent,
// or differs from it while holding no game and no changed default option.
// `motivo` tells why a staged file was kept.
ResultadoEtapa EtaparServidor(const QString& pristina, const QString& etapada, QString& motivo);

} // namespace zorvgen
