#pragma once
// Every message of the protocol, described once as data: its code, name,
// direction, addressee and fields with their kind and range. Building, checking
// and dispatching messages in all three programs follow from this table, so no
// handler splits or converts text by hand.
#include "Errores.h"
#include "Mensajes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <type_traits>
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
    Libre,           // any text, or nothing: a last field that may be missing
    Partida,         // a saved game: any text; the server's are empty or begin with ten characters of date (blanks when none)
};

// The upper bound of a numeric field: fixed, or the number of countries.
enum class Tope { Fijo, Paises };

struct Campo {
    const char* nombre;
    Tipo tipo;
    int minimo = -32768;
    int maximo = 32767;
    Tope tope = Tope::Fijo;
    int indice = 0;  // 1..n within a series of like fields (its name then ends in the index), else 0
};

// A message's fields: the leading fields, then a group repeated any number of
// times (one empty field, or nothing, when it is repeated no time), then
// trailing fields.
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
void EstablecerUltimoPais(int ultimo);
int UltimoPais();

enum class Falla {
    Ninguna,
    Desconocido,   // the code is not in the table for that direction
    Incompleto,    // fewer fields than the table needs, or a group cut short
    NoNumerico,    // a numeric field that is not a 16-bit number
    FueraDeRango,  // a number outside its range, or a mark that is not S or N
};

// The run-time error number a failed check is reported with: an invalid
// argument for an unknown code, a subscript error for missing fields, a type
// mismatch for a field that is no number, an overflow for one out of range.
long ErrorDeFalla(Falla falla);

// The repetitions of a message's group; a subscript outside them is the
// run-time subscript error.
template <class T> class Repeticiones {
public:
    int size() const { return static_cast<int>(filas_.size()); }
    bool empty() const { return filas_.empty(); }
    const T& operator[](long long i) const
    {
        if (i < 0 || i >= size())
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                               QStringLiteral("Subíndice fuera del intervalo (grupo)"));
        return filas_[static_cast<size_t>(i)];
    }
    auto begin() const { return filas_.begin(); }
    auto end() const { return filas_.end(); }
    T& Agregar() { return filas_.emplace_back(); }

private:
    std::vector<T> filas_;
};

// What a field of each kind becomes: numbers already converted, an optional
// number empty when its field is, a mark true for "S", a series an array.
template <Tipo T> struct ValorDe;
template <> struct ValorDe<Tipo::Entero> { using tipo = int; };
template <> struct ValorDe<Tipo::EnteroOpcional> { using tipo = std::optional<int>; };
template <> struct ValorDe<Tipo::Texto> { using tipo = QString; };
template <> struct ValorDe<Tipo::Marca> { using tipo = bool; };
template <> struct ValorDe<Tipo::Libre> { using tipo = QString; };
template <> struct ValorDe<Tipo::Partida> { using tipo = QString; };
template <Tipo T, int N>
using Miembro = std::conditional_t<N == 1, typename ValorDe<T>::tipo, std::array<typename ValorDe<T>::tipo, N>>;

// Every message as a struct of its named fields, generated from the table:
// Pedido:: holds the requests, Aviso:: the server's messages. Each has its
// code and direction (kCodigo, kSentido), its leading and trailing fields by name, and `grupo`,
// the repetitions of its group (empty for a message that has none).
#define ZN_ESPACIO_AlServidor Pedido
#define ZN_ESPACIO_DelServidor Aviso
#define ZN_CAMPO(z_nombre, ...) ZN_CAMPO_I(z_nombre, 1, __VA_ARGS__)
#define ZN_SERIE(z_nombre, z_n, ...) ZN_CAMPO_I(z_nombre, z_n, __VA_ARGS__)
#define ZN_CAMPO_I(z_nombre, z_n, z_tipo, z_minimo, z_maximo, z_tope) Miembro<Tipo::z_tipo, z_n> z_nombre{};
#define ZN_MENSAJE(z_sentido, z_nombre, z_destino, z_campos, z_grupo, z_cola)                                      \
    namespace ZN_ESPACIO_##z_sentido {                                                                              \
    struct z_nombre {                                                                                               \
        static constexpr Codigo kCodigo = Codigo::z_nombre;                                                         \
        static constexpr Sentido kSentido = Sentido::z_sentido;                                                     \
        z_campos struct Grupo {                                                                                     \
            z_grupo                                                                                                 \
        };                                                                                                          \
        Repeticiones<Grupo> grupo;                                                                                  \
        z_cola                                                                                                      \
    };                                                                                                              \
    }
#include "CatalogoTabla.h"
#undef ZN_CAMPO_I

// A message checked against its definition. Its named fields come from
// Como<M>() with the message's struct.
class Leido {
public:
    const Definicion* definicion = nullptr;
    QStringList campos;

    // The fields by name; a struct of another message is a run-time error.
    template <class M> M Como() const;

private:
    friend Falla Leer(Sentido, int, const QStringList&, Leido&, QString&);
    void Comprobar(Codigo codigo, Sentido sentido) const;
    void LeerCampo(int& i, int& v) const;
    void LeerCampo(int& i, std::optional<int>& v) const;
    void LeerCampo(int& i, QString& v) const; // empty for a last field that is missing
    void LeerCampo(int& i, bool& v) const;
    template <class T, size_t N> void LeerCampo(int& i, std::array<T, N>& serie) const
    {
        for (T& v : serie)
            LeerCampo(i, v);
    }
    int inicioCola_ = 0;
    int grupos_ = 0;
};

#define ZN_CAMPO(z_nombre, ...) ZN_CAMPO_I(z_nombre, 1, __VA_ARGS__)
#define ZN_SERIE(z_nombre, z_n, ...) ZN_CAMPO_I(z_nombre, z_n, __VA_ARGS__)
#define ZN_CAMPO_I(z_nombre, z_n, ...) LeerCampo(i, r.z_nombre);
#define ZN_MENSAJE(z_sentido, z_nombre, z_destino, z_campos, z_grupo, z_cola)                                      \
    template <> inline ZN_ESPACIO_##z_sentido::z_nombre Leido::Como<ZN_ESPACIO_##z_sentido::z_nombre>() const      \
    {                                                                                                               \
        Comprobar(Codigo::z_nombre, Sentido::z_sentido);                                                           \
        ZN_ESPACIO_##z_sentido::z_nombre r;                                                                        \
        [[maybe_unused]] int i = 0;                                                                                \
        z_campos for (int g = 0; g < grupos_; ++g)                                                                  \
        {                                                                                                           \
            [[maybe_unused]] auto& fila = r.grupo.Agregar();                                                       \
            {                                                                                                       \
                [[maybe_unused]] auto& r = fila;                                                                   \
                z_grupo                                                                                             \
            }                                                                                                       \
        }                                                                                                           \
        i = inicioCola_;                                                                                            \
        z_cola return r;                                                                                            \
    }
#include "CatalogoTabla.h"
#undef ZN_CAMPO_I
#undef ZN_ESPACIO_AlServidor
#undef ZN_ESPACIO_DelServidor

// The one completeness judge of the three programs, for the bytes of a
// message after its "#" that end in "|" (with that many fields), its code
// read as the parser reads it (leading zeros and all):
// - Esperar when it cannot be whole yet: fewer fields than its fixed layout,
//   a group cut inside a repetition, or trailing fields that fail where more
//   fields could still complete it;
// - Retener when it could be whole but more of it could still follow (the
//   field of a message that has only its code, another repetition of its
//   group, a last field that may be missing), and nothing in it tells that
//   none does;
// - Entregar when it is whole and nothing more can belong to it, when no
//   further bytes could make it whole (a field before its last ones that
//   fails its check where it stands, or last fields that fail both as the
//   end and as more of the group), and for a code it does not know.
// A message that the reader (Leer) takes as whole, as the parser hands it on
// (the code alone as one empty field, an empty group as one empty field or
// as nothing), is never Esperar: it is handed on, or held for the short wait.
// The saved-game list (103) ends at its flag, a last field shorter than the
// ten characters an entry's date takes, when entries no shorter than that
// (or the one empty entry of an empty list) stand before it, as the server
// writes them. Before any entry, or once one shorter than that has come (a
// sender that lists a game without a date by its bare name), its flag cannot
// be told from a name: a list that could be whole is then held.
// Its code and the fields that stand where they are however the message
// goes on are read once each, from where `avance` says the last call
// stopped, and only the last few others are read: a long message that comes
// in many pieces costs its length once. The examples beside its code, in
// Catalogo.cpp, show each rule.
mdlInterfase::Juicio MensajeCompleto(Sentido sentido, QByteArrayView mensaje, qsizetype campos,
                                     mdlInterfase::BufferRecepcion::Avance& avance);
inline mdlInterfase::BufferRecepcion::Juez JuezDe(Sentido sentido)
{
    return [sentido](QByteArrayView mensaje, qsizetype campos, mdlInterfase::BufferRecepcion::Avance& avance) {
        return MensajeCompleto(sentido, mensaje, campos, avance);
    };
}

// Whether a server message's wire text is one the table addresses to every
// connection (a text that names no known code is not).
bool ParaTodos(const QString& texto);

// Checks one message; on failure the detail names the field and why.
Falla Leer(Sentido sentido, int codigo, const QStringList& campos, Leido& leido, QString& detalle);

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
