#pragma once
// The programs laid out as they are installed, in a temporary folder: the
// client's folder (with a copy of Cliente.zorv when asked) and the server's
// beside it (the staged program and a copy of the pristine Servidor.zorv).
#include <QString>
#include <QTemporaryDir>

namespace soporte {

class Instalacion {
public:
    explicit Instalacion(bool conMapa = true);
    QString Cliente() const;
    QString Servidor() const;

private:
    QTemporaryDir carpeta_;
};

} // namespace soporte
