#pragma once
// What the server's routines show on its window. The window installs itself;
// without one (an instance run by a test) nothing is shown.
#include "mdlInterfase.h"

#include <QString>

namespace mdlServidor {

class VistaServidor {
public:
    virtual ~VistaServidor() = default;
    // A text logged at that moment (milliseconds since the epoch); its line
    // (LineaLog) may be written out later, when the log is shown.
    virtual void AgregarLog(qint64 momento, const QString& texto) = 0;
    virtual void MostrarEstado(const QString& nombre) = 0;
    virtual void MostrarEstadoJugadorActivo(const QString& texto) = 0;
    virtual void MostrarTimer(int segundos) = 0;
    virtual void MostrarEnviado(const QString& texto) = 0;
    // The error picture in the tray and, for a number other than 0, the box;
    // a report that stands for repeats of the error gives their number.
    virtual void MostrarError(const mdlInterfase::ErrorSistema& error, long repeticiones) = 0;
    // Closes the window without asking: the program ends.
    virtual void Descargar() = 0;
};

void EstablecerVista(VistaServidor* vista);
// The window, or null when none is installed.
VistaServidor* VistaActual();

// The server state's name, the active player's turn state and the seconds
// left, on the window.
void CambiarEstadoServidor(long estado);
void MostrarEstadoJugadorActivo(const QString& texto);
void MostrarTimer(int segundos);

} // namespace mdlServidor
