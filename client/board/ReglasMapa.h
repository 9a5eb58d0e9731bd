#pragma once
// What the board decides from the pointer and the selection, apart from the
// window that shows it: the cursor over a country and what a button release
// does in each client state.
#include <cstdint>

namespace ReglasMapa {

// The pointer's country as the rules see it.
struct Puntero {
    std::uint8_t pais = 0; // 0 is the sea
    bool propio = false;   // owned by the player
    int tropas = 0;
    bool limitrofe = false; // borders the selected origin
};

// The board's selection.
struct Seleccion {
    std::uint8_t origen = 0;
    std::uint8_t destino = 0;
};

// The pointer kinds of the board.
enum class Cursor { SinCambio, Normal, Prohibido };

// The cursor over a country (or the sea) in a client state; states other
// than placing, attacking and moving leave the cursor as it was.
Cursor CursorSobre(long estado, const Puntero& p, const Seleccion& s);

// What a button release on the board does.
struct Decision {
    // Placing: the pointer's country (0 for the sea) becomes the origin.
    bool origenDeColocacion = false;
    // Attacking or moving: the selection is cleared first.
    bool deseleccionar = false;
    // The pointer's country becomes the origin and its borders are read.
    bool nuevoOrigen = false;
    // The pointer's country becomes the destination.
    bool nuevoDestino = false;
    enum class Menu { Ninguno, Agregar, Accion } menu = Menu::Ninguno;
};

enum class Boton { Izquierdo, Derecho, Medio };

Decision AlSoltar(long estado, Boton boton, const Puntero& p, const Seleccion& s);

} // namespace ReglasMapa
