#pragma once
// What each item of the main window allows in each client state, as the
// game's rules say it in words; the tests hold the control table to it.
#include "VistaCliente.h"

#include <functional>
#include <vector>

namespace soporte {

struct ReglaControl {
    std::vector<cliente::ElementoPrincipal> elementos;
    std::function<bool(long estado)> habilitado;
};

inline bool Entre(long s, long desde, long hasta)
{
    return s >= desde && s <= hasta;
}

inline const std::vector<ReglaControl>& ReglasControles()
{
    using E = cliente::ElementoPrincipal;
    static const std::vector<ReglaControl> reglas = {
        // Connecting and disconnecting are always at hand.
        {{E::Boton1}, [](long) { return true; }},
        // Resynchronising from the game's start on, the inconsistent state included.
        {{E::Boton2, E::mnuPartidaResincronizar}, [](long s) { return s >= 3; }},
        // Options, mission, cards and saving from the game's start to its end.
        {{E::Boton3, E::MnuOpciones, E::Boton6, E::mnuVerMision, E::Boton7, E::mnuVerTarjetas, E::Boton4,
          E::mnuPartidaGuardar},
         [](long s) { return Entre(s, 3, 10); }},
        // Placing troops only while placing.
        {{E::Boton9, E::mnuJuegoAgregar, E::mnuAgregar, E::mnuAgregar1, E::mnuAgregar5, E::mnuAgregar10,
          E::mnuAgregarTodas},
         [](long s) { return s == 4; }},
        // Attacking only before anything else in an action turn.
        {{E::Boton10, E::mnuJuegoAtacar, E::mnuAtacar}, [](long s) { return s == 5; }},
        // Moving after attacking, and again after moving.
        {{E::Boton11, E::mnuJuegoMover, E::mnuMover}, [](long s) { return s == 5 || s == 6; }},
        // A card can be taken until one has been taken.
        {{E::Boton12, E::mnuJuegoTomar}, [](long s) { return Entre(s, 5, 7); }},
        // Ending the turn in every own turn.
        {{E::Boton13, E::mnuJuegoFinalizar}, [](long s) { return Entre(s, 4, 9); }},
        // Computer players from the registration until the game is won.
        {{E::mnuAsignarJV}, [](long s) { return Entre(s, 2, 9); }},
        // Shutting the server down from the connection on.
        {{E::MnuBajarServidor}, [](long s) { return s >= 1; }},
    };
    return reglas;
}

} // namespace soporte
