#pragma once
// The virtual player's picture of the game: the map read from Virtual.zorv,
// owners and troops of every country, the continents, the own mission, the
// hand and the players; and the country lists its decisions iterate over.
// Free of widgets and of the network: the program's hidden window attaches
// through VistaTablero, its handlers write the tables below.
//
// Every routine traps its own run-time errors: it reports them under its name
// and module "mdlVP" and ends, a routine that gives a number then giving 0 and
// a list keeping what was built so far.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace mdlVP {

// Ids are 8-bit; a list never has zero entries: nothing qualifying gives {0}.
using ListaPaises = std::vector<std::uint8_t>;

struct RegistroPaisVP {
    QString Nombre;
    std::int16_t Color = 0;        // owner 0..6, 0 = none yet
    std::int16_t Tropas = 0;
    std::int32_t Continente = 0;   // 0..6
    float Valor = 0.0f;            // written by CalcularValorPais
    std::int16_t TropasFijas = 0;  // own troops the regroup step leaves where they are
};

struct RegistroContinente {
    std::int16_t Mitad = 0;    // Total div 2
    std::int16_t Total = 0;    // countries of the continent, set once at start-up
    std::int16_t Propios = 0;  // of them held by intMiColor
};

struct RegistroObjetivo {
    bool EsDestruir = false;       // Color >= 1
    std::int16_t Color = 0;        // colour to destroy, 0 = none
    std::int32_t Continente = 0;   // 0 = countries anywhere
    std::int16_t Cantidad = 0;
    bool Limitrofes = false;       // not consulted by the valuation
    float Completitud = 0.0f;
};

struct RegistroTarjetaVP {
    std::uint8_t Pais = 0;    // 0 = free slot
    std::uint8_t Figura = 0;  // 1..4, 4 = wild
    bool Cobrada = false;
};

struct RegistroJugador {
    QString Nombre;
    std::int16_t Orden = 0;
    std::int16_t Canjes = 0;
    std::int16_t CantTarjetas = 0;
    std::int16_t TropasDisponibles = 0;  // sum of the pools
    std::int32_t TipoConexion = 0;
    std::array<std::int16_t, 7> TropasPorPool{};  // 0 free, 1..6 continents
};

// Indexes 0..R-1 by country id (entry 0 a placeholder); empty until cargarInfoMapa.
extern std::vector<RegistroPaisVP> vecPaises;
// Indexes 0..6 by continent id; entry 0 unused.
extern std::vector<RegistroContinente> vecContinentes;
// One entry per objective of the own mission; empty until the first mission
// message, and for a mission without objective rows.
extern std::vector<RegistroObjetivo> vecObjetivos;
// The last mission message had no objective rows.
extern bool blnMisionSinObjetivos;
// Whether the own mission is known: a mission message has come.
bool MisionConocida();
// Hand slots 1..5; slot 0 is never filled.
extern std::vector<RegistroTarjetaVP> vecTarjetas;
// Indexed by colour 0..6.
extern std::vector<RegistroJugador> vecJugadores;
// Own colour: 0 until a registration is accepted.
extern std::int16_t intMiColor;
// Round type of the last 409.
extern std::int32_t lngTipoDeRonda;

// Weights of the country value (module constants).
extern float sngPesoContinente;  // 5.0
extern float sngPesoTarjeta;     // 5.0
extern float sngPesoMision;      // 50.0

// The hidden window's read-outs; none attached means nothing is shown.
class VistaTablero {
public:
    virtual ~VistaTablero() = default;
    // Token and troop label of a country just loaded (name as tool tip, owner 0).
    virtual void PrepararFicha(std::uint8_t pais) = 0;
    virtual void MostrarValor(std::uint8_t pais, float valor) = 0;
    // Own share of continent 1..6, in percent.
    virtual void MostrarPorcentajeContinente(int continente, double porcentaje) = 0;
};
void EstablecerVista(VistaTablero* vista);
VistaTablero* Vista();

// Highest country id N (the number of real countries); fails while the map is not loaded.
int UltimoPais();

// Fills vecPaises from the Paises table of the open database.
void cargarInfoMapa();
// Countries of a continent in the database.
std::int16_t PaisesDelContinente(std::int32_t continente);
// The country's neighbours in database row order.
void CargarPaisesLimitrofes(ListaPaises& lista, std::uint8_t pais);
// The country itself, then its neighbours (only those of its own owner when soloMismoColor).
void vPaisesLimitrofes(std::uint8_t pais, ListaPaises& lista, bool soloMismoColor);
// Own countries in ascending id order, of one continent (0 = any).
void CargarVectorConMisPaises(ListaPaises& lista, std::int32_t continente);
// Countries held by a colour.
std::int16_t CantidadPaisesJugador(std::int16_t color);
// Propios and Mitad of continents 1..6.
void CalcularMisPaisesPorContinente();
// The six own continent shares on the read-outs.
void MostrarPorcentajeCompletitudContinentes();

// After cargarInfoMapa: the first rule the map breaks (countries 1..N up to 50,
// each named and in a continent 1..6, no empty continent, borders between real
// countries stored both ways, once), or an empty text when it holds.
QString ValidarMapa();

// The map of the open database as the player plays on it: its countries, the
// size of each continent and the last country a message may name. The first
// rule it breaks (ValidarMapa), or an empty text when the player can play it.
QString CargarMapa();

} // namespace mdlVP
