#pragma once
// A whole client session for headless tests: the session with a recording
// view, a clock the test moves and a launcher that records, started as the
// main window starts it, with a board of 50 named countries.
#include "Impresion.h"
#include "LanzadorPrueba.h"
#include "RelojPrueba.h"
#include "VistaGrabadora.h"
#include "mdlCliente.h"

namespace soporte {

// Dispatches the messages of a wire text into a session as one socket read
// would, its reports going to that session.
void RecibirEn(cliente::mdlCliente& sesion, const QString& texto);
// A date as the programs write it, in Spanish whatever the system's locale: "16 dic 2026".
QString FechaEnCastellano(int anio, int mes, int dia);
// A saved game's row as the lists show it: its date, then its name.
QString FilaGuardada(int anio, int mes, int dia, const QString& nombre);
// Connects a session to that port on loopback; true once connected within the wait.
bool ConectarEn(cliente::mdlCliente& sesion, quint16 puerto, int msEspera = 5000);

class SesionCliente {
public:
    // carpeta is the client's own folder (the staged one when none is given).
    explicit SesionCliente(const QString& carpeta = QString());

    // The session's part of the client's start-up, and the board of the generated world.
    void Iniciar();
    // Connects to that port on loopback and waits until connected.
    bool Conectar(quint16 puerto, int msEspera = 5000);
    // Dispatches the messages of a wire text as a socket read would.
    void Recibir(const QString& texto);
    // Starts a game for the own colour: registered with it, the game started
    // and every country dealt round-robin to colours 1..6 with 3 troops.
    void PartidaIniciada(std::int16_t color);

    VistaGrabadora vista;
    RelojPrueba reloj;
    LanzadorPrueba lanzador;
    cliente::mdlCliente sesion;
};

} // namespace soporte
