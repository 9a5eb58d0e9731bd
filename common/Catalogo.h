#pragma once
// Every message of the protocol, described once as data: its code, name,
// direction, addressee and fields with their kind and range. Building, checking
// and dispatching messages in all three programs follow from this table, so no
// handler splits or converts text by hand.
#include "Mensajes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Catalogo {

enum Codigo : int {
    ConfirmarAdm = 101,
    TipoPartida = 102,
    PartidasGuardadas = 103,
    PartidaGuardada = 104,
    ConexionesActuales = 105,
    AltaJugador = 106,
    ConfirmarAlta = 107,
    PedirConexionesActuales = 108,
    BajarServidor = 201,
    AYA = 202,
    IAA = 203,
    ActualizarPais = 301,
    MostrarMision = 302,
    EnviarOpciones = 303,
    EnviarOpcionesDefault = 304,
    CambiarAdm = 305,
    ConfirmarBajaAdm = 306,
    ActualizarEstadoTurno = 307,
    Resincronizar = 308,
    ReconectarJugador = 309,
    PedirPartidasGuardadas = 310,
    EliminarPartida = 311,
    GuardarPartida = 312,
    AckGuardarPartida = 313,
    MostrarError = 399,
    IniciarPartida = 401,
    ActualizarRonda = 402,
    InicioTurno = 403,
    ConfirmarInicioPartida = 404,
    InformarInicioTurno = 405,
    InformarTropasDisponibles = 406,
    FinTurno = 407,
    ConfirmarFinTurno = 408,
    ActualizarTipoRonda = 409,
    AgregarTropas = 410,
    Atacar = 411,
    AckAtacar = 412,
    Mover = 413,
    AckMover = 414,
    TomarTarjeta = 415,
    ActualizarTarjetasJugadores = 416,
    MostrarTarjeta = 417,
    CobrarTarjeta = 418,
    AckCobrarTarjeta = 419,
    CanjearTarjeta = 420,
    AckCanjearTarjeta = 421,
    MisionCumplida = 422,
    AckAgregarTropas = 423,
    ActualizarCanjesJugador = 424,
    MensajeChatEntrante = 501,
    MensajeChatSaliente = 502,
};

enum class Sentido { AlServidor, DelServidor };

// To whom the server addresses a message (requests go to the server).
enum class Destino { Servidor, Remitente, Todos, Administrador, Color };

enum class Tipo {
    Entero,          // decimal text of a 16-bit signed integer, within its range
    EnteroOpcional,  // the same, or empty
    Texto,           // any text, as it arrives
    Marca,           // "S" or "N", compared without blanks and case
};

// The upper bound of a numeric field: fixed, or the number of countries.
enum class Tope { Fijo, Paises };

struct Campo {
    const char* nombre;
    Tipo tipo;
    int minimo = -32768;
    int maximo = 32767;
    Tope tope = Tope::Fijo;
};

// A message's fields: the leading fields, then a group repeated any number of
// times (one empty field when it is repeated no time), then trailing fields.
// A message without fields carries one empty field, which nobody reads.
struct Definicion {
    Codigo codigo;
    const char* nombre;
    Sentido sentido;
    Destino destino;
    std::vector<Campo> campos;
    std::vector<Campo> grupo;
    std::vector<Campo> cola;
};

const std::vector<Definicion>& Todas();
// Null for a code the table has not in that direction.
const Definicion* Buscar(int codigo, Sentido sentido);

// Country ids run 1 to this number (the programs set it from their database).
void EstablecerCantidadPaises(int cantidad);
int CantidadPaises();

enum class Falla {
    Ninguna,
    Desconocido,   // the code is not in the table for that direction
    Incompleto,    // fewer fields than the table needs, or a group cut short
    NoNumerico,    // a numeric field that is not a 16-bit number
    FueraDeRango,  // a number outside its range, or a mark that is not S or N
};

// A message checked against its definition; accessors read the fields by
// position, numbers already converted.
class Leido {
public:
    const Definicion* definicion = nullptr;
    QStringList campos;

    int Entero(int i) const;                  // leading field i
    const QString& Texto(int i) const;        // leading field i as it arrived
    bool Marca(int i) const;                  // leading mark field i: true for "S"
    bool Vacio(int i) const;                  // an optional number left empty
    int Grupos() const { return grupos_; }
    int EnteroGrupo(int g, int k) const;      // field k of repetition g
    const QString& TextoGrupo(int g, int k) const;
    bool MarcaGrupo(int g, int k) const;
    int EnteroCola(int k) const;              // trailing field k
    int CantidadCampos() const { return static_cast<int>(campos.size()); }

private:
    friend Falla Leer(Sentido, int, const QStringList&, Leido&, QString&, int);
    int Posicion(int g, int k) const;
    int inicioCola_ = 0;
    int grupos_ = 0;
    int cabeza_ = 0;   // leading fields checked
};

// Whether the text of a message after its "#" (ending in "|") holds every field
// its code needs: the receive buffers hold a shorter one for its rest. Unknown
// codes, and groups cut exactly between two repetitions, count as complete.
bool MensajeCompleto(Sentido sentido, const QString& mensaje);
inline mdlInterfase::BufferRecepcion::Juez JuezDe(Sentido sentido)
{
    return [sentido](const QString& mensaje) { return MensajeCompleto(sentido, mensaje); };
}

// Checks one message; on failure the detail names the field and why. A reader
// that uses only the first fields of a message passes how many (primeros):
// those are checked, and whatever follows them may be missing or hold anything.
Falla Leer(Sentido sentido, int codigo, const QStringList& campos, Leido& leido, QString& detalle, int primeros = -1);

// Builds a message after checking its fields against the table: a mismatch is
// a fault of the sending program and raises a run-time error.
QString Armar(Sentido sentido, Codigo codigo, const QStringList& campos);

template <typename... Valores> QString AlCliente(Codigo codigo, const Valores&... valores)
{
    QStringList campos;
    (campos.append(mdlInterfase::TextoCampo(valores)), ...);
    return Armar(Sentido::DelServidor, codigo, campos);
}

template <typename... Valores> QString AlServidor(Codigo codigo, const Valores&... valores)
{
    QStringList campos;
    (campos.append(mdlInterfase::TextoCampo(valores)), ...);
    return Armar(Sentido::AlServidor, codigo, campos);
}

} // namespace Catalogo
