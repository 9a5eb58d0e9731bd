#pragma once
// The game's rules and limits that more than one program holds: the size of
// the board, the cards, the bordering objective, the round types, the option
// ids and the longest texts a player sends. One place, so the server, the
// computer player, the client and the data generator cannot disagree.
namespace Reglas {

inline constexpr int MaximoPaises = 50;  // the board has token places 1..50
inline constexpr int CantidadColores = 6;
inline constexpr int CantidadContinentes = 6;

// Cards: figures 1..3 and the wildcard; a hand holds at most five cards.
inline constexpr int FiguraComodin = 4;
inline constexpr int TarjetasPorMano = 5;
// Three cards may be exchanged when one is the wildcard, or when their three
// figures are all equal or all different.
constexpr bool TernaCanjeable(int a, int b, int c)
{
    return a == FiguraComodin || b == FiguraComodin || c == FiguraComodin || (a == b && b == c) ||
           (a != b && b != c && a != c);
}

// The bordering objective counts the countries of one continent and takes no
// chain country from another; the data keeps its count within these bounds.
inline constexpr int ContinenteLimitrofesContado = 5;
inline constexpr int ContinenteLimitrofesExcluido = 3;
inline constexpr int MinimoLimitrofes = 7;
inline constexpr int MaximoLimitrofes = 9;

// The round type (column Par_Ronda_Tipo, message 409): rounds 1 and 2 place
// the starting troops; after them odd rounds are for action and even rounds
// count the troops earned.
enum TipoDeRonda : int { RondaInicio = 0, RondaAccion = 1, RondaRecuento = 2 };

// Ids of the game options (table Opciones).
enum Opcion : int {
    OpcDuracion = 1,           // turn length, minutes
    OpcTolerancia = 2,         // and seconds
    OpcPrimeraRonda = 10,      // troops to place in round 1
    OpcSegundaRonda = 11,      // and in round 2
    OpcTipoRonda = 12,         // "R" the first player rotates, "F" fixed
    OpcTarjetaPropia = 20,     // troops for collecting the card of an own country
    OpcBonusContinente = 20,   // the bonus of continent k is option 20 + k (21..26)
    OpcDestruir = 30,          // "S" deal destroy missions too
    OpcModoJuego = 31,         // "M" secret missions, "C" conquer the world
    OpcObjetivoComun = 32,     // countries of the common objective
    OpcTropasInicio = 40,      // troops on each dealt country
    OpcBonusCanje1 = 50,       // exchanges 1 to 3 earn options 50 to 52; see BonusCanje
    OpcBonusCanjeIncremento = 53,
};

// A turn's seconds (its minutes times 60) and its tolerance together fit the
// 16-bit field the turn's time travels in and the server's timer counts.
constexpr bool DuracionTurnoValida(long minutos, long tolerancia)
{
    return minutos * 60 + tolerancia <= 32767;
}

// The longest texts a player sends, as the server takes them: a nickname
// and a saved game's name, a chat line, and an option's value. The client's
// boxes stop there; the server refuses a longer one.
inline constexpr int LargoMaximoNombre = 20;
inline constexpr int LargoMaximoChat = 255;
inline constexpr int LargoMaximoValorOpcion = 255;

// The refusal of values outside their ranges: the server's answer to such a
// request, and what the options dialog says before it would send one.
inline constexpr char TextoValorFueraDeRango[] = "El pedido contiene un valor fuera de rango.";

} // namespace Reglas
