#pragma once
// The programs laid out as they are installed, in a temporary folder: the
// client's folder (with a copy of Cliente.zorv when asked) and the server's
// beside it (the staged program and a copy of the pristine Servidor.zorv);
// the computer player's folder only when asked for.
#include <QString>
#include <QTemporaryDir>

namespace soporte {

class Instalacion {
public:
    explicit Instalacion(bool conMapa = true);
    QString Cliente() const;
    QString Servidor() const;
    QString JugadorVirtual() const;
    // The staged computer player with a copy of Virtual.zorv.
    void InstalarJugadorVirtual();
    // A stand-in computer player that writes the arguments it receives (their
    // count, then one a line) to ArgumentosRecibidos(), and ends.
    void InstalarGrabadorArgumentos();
    QString ArgumentosRecibidos() const;

private:
    QTemporaryDir carpeta_;
};

} // namespace soporte
