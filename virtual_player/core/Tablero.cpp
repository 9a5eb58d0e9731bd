/*
 * Reads the map from the open database, checks it, and derives country lists and counts from it.
 * CargarMapa drives the loading: the countries go into vecPaises, ValidarMapa judges them and
 * their borders, and only a valid map gets its continent sizes and its last country id published.
 * Borders are not kept in memory, so each neighbour list is a fresh query, while questions about
 * owners scan vecPaises. The continent figures build on each other: Total comes from loading,
 * Propios and Mitad from a later pass, and the percentages from both.
 */
#include "Tablero.h"

#include "Aritmetica.h"
#include "Catalogo.h"
#include "mdlInterfase.h"

#include <algorithm>
#include <array>

namespace mdlVP {

std::vector<RegistroPaisVP> vecPaises;
std::vector<RegistroContinente> vecContinentes(7);
std::vector<RegistroObjetivo> vecObjetivos;
bool blnMisionSinObjetivos = false;
std::vector<RegistroTarjetaVP> vecTarjetas(6);
std::vector<RegistroJugador> vecJugadores(7);
std::int16_t intMiColor = 0;
std::int32_t lngTipoDeRonda = 0;

float sngPesoContinente = 5.0f;
float sngPesoTarjeta = 5.0f;
float sngPesoMision = 50.0f;

using aritmetica::Byte;
using aritmetica::En;
using aritmetica::Entero;
using aritmetica::Entero16;
using mdlInterfase::Atrapar;
using mdlInterfase::ErrorEjecucion;

namespace {

const QString kModulo = QStringLiteral("mdlVP");
// Not owned: nothing here deletes it. A view has to be detached with EstablecerVista(nullptr)
// before it is destroyed, or later read-outs would go through a dangling pointer.
VistaTablero* vistaActual = nullptr;

// The read-outs and the attack matrix cover ids 0..50, continents 0..6.
constexpr long long kUltimoIdPosible = 50;
constexpr long long kUltimoContinente = 6;

// Raises the same error as En, for limits that are not the size of a table.
[[noreturn]] void FueraDeIntervalo()
{
    throw ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("El subíndice está fuera del intervalo"));
}

QString Texto(const QVariant& valor)
{
    if (valor.isNull())
        throw ErrorEjecucion(mdlInterfase::ErrUsoNull, QStringLiteral("Uso no válido de Null"));
    return valor.toString();
}

// There is no ORDER BY, so callers must not expect the neighbours in ascending id order.
mdlInterfase::Recordset Limites(std::uint8_t pais)
{
    return mdlInterfase::EjecutarConsulta(QStringLiteral("SELECT Pas_Id_Hasta FROM Limites WHERE Pas_Id_Desde = ?"),
                                          mdlInterfase::adOpenKeyset, {static_cast<int>(pais)});
}

} // namespace

void EstablecerVista(VistaTablero* vista)
{
    vistaActual = vista;
}

VistaTablero* Vista()
{
    return vistaActual;
}

bool MisionConocida()
{
    return !vecObjetivos.empty() || blnMisionSinObjetivos;
}

int UltimoPais()
{
    // An empty table would otherwise give -1, and the loops over 1..N would silently do nothing.
    if (vecPaises.empty())
        FueraDeIntervalo();
    return static_cast<int>(vecPaises.size()) - 1;
}

// The table gets one entry per row, the row of country 0 included: ids 0..50 are 51 rows and
// UltimoPais then gives 50. This needs ids without gaps, since an id equal to or above the row
// count fails in En. A failure midway keeps the entries filled so far, so the result has to pass
// ValidarMapa before use.
void cargarInfoMapa()
{
    Atrapar(QStringLiteral("cargarInfoMapa"), kModulo, [] {
        mdlInterfase::Recordset rs =
            mdlInterfase::EjecutarConsulta(QStringLiteral("SELECT Pas_Id, Pas_Nombre, Con_Id FROM Paises"));
        rs.MoveLast();
        const std::uint8_t filas = Byte(rs.RecordCount());
        rs.MoveFirst();
        if (filas == 0)
            FueraDeIntervalo();
        // Replaces every entry, so owners, troops and values from an earlier load go back to their
        // defaults.
        vecPaises.assign(filas, RegistroPaisVP{});
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long id = Entero(rs.Valor(0));
            // The row of country 0 counts towards the size, but its entry stays at the defaults.
            if (id <= 0)
                continue;
            if (id > kUltimoIdPosible)
                FueraDeIntervalo();
            RegistroPaisVP& pais = En(vecPaises, id);
            pais.Nombre = Texto(rs.Valor(1));
            const long long continente = Entero(rs.Valor(2));
            if (continente < 0 || continente > kUltimoContinente)
                FueraDeIntervalo();
            pais.Continente = static_cast<std::int32_t>(continente);
            if (vistaActual)
                vistaActual->PrepararFicha(static_cast<std::uint8_t>(id));
        }
        rs.Close();
    });
}

// Counts in the database and not in vecPaises. After a failure the 0 is indistinguishable from an
// empty continent.
std::int16_t PaisesDelContinente(std::int32_t continente)
{
    std::int16_t cantidad = 0;
    Atrapar(QStringLiteral("PaisesDelContinente"), kModulo, [&] {
        cantidad = Entero16(Entero(mdlInterfase::EjecutarConsultaValor(
            QStringLiteral("SELECT COUNT(*) FROM Paises WHERE Con_Id = ?"), {continente})));
    });
    return cantidad;
}

void CargarPaisesLimitrofes(ListaPaises& lista, std::uint8_t pais)
{
    Atrapar(QStringLiteral("CargarPaisesLimitrofes"), kModulo, [&] {
        mdlInterfase::Recordset rs = Limites(pais);
        if (rs.Eof()) {
            // The {0} list stands for a country without borders, so callers must test for id 0
            // before using an entry as a neighbour.
            lista.assign(1, 0);
            return;
        }
        rs.MoveLast();
        const int filas = rs.RecordCount();
        rs.MoveFirst();
        // Sized in advance with zeros: if a row fails to convert, the positions from there on
        // remain 0.
        lista.assign(static_cast<size_t>(filas), 0);
        for (size_t i = 0; !rs.Eof(); ++i, rs.MoveNext())
            lista[i] = Byte(Entero(rs.Valor(0)));
        rs.Close();
    });
}

void vPaisesLimitrofes(std::uint8_t pais, ListaPaises& lista, bool soloMismoColor)
{
    Atrapar(QStringLiteral("vPaisesLimitrofes"), kModulo, [&] {
        // The country goes in first, so even one without neighbours gives a one-entry list and not
        // {0}.
        lista.assign(1, pais);
        mdlInterfase::Recordset rs = Limites(pais);
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::uint8_t vecino = Byte(Entero(rs.Valor(0)));
            // The comparison is with the owner of the given country, not with intMiColor, so it
            // serves any player's country. Without soloMismoColor the country table is not
            // consulted at all.
            if (!soloMismoColor || En(vecPaises, vecino).Color == En(vecPaises, pais).Color)
                lista.push_back(vecino);
        }
        rs.Close();
    });
}

void CargarVectorConMisPaises(ListaPaises& lista, std::int32_t continente)
{
    Atrapar(QStringLiteral("CargarVectorConMisPaises"), kModulo, [&] {
        // Slot 0 starts as the "nothing found" mark and the first match overwrites it. Holding 4
        // and 9 gives {0}, {4}, then {4, 9}; holding none leaves {0}.
        lista.assign(1, 0);
        const int n = UltimoPais();
        for (int i = 1; i <= n; ++i) {
            const RegistroPaisVP& p = vecPaises[static_cast<size_t>(i)];
            if (p.Color != intMiColor || (continente != 0 && p.Continente != continente))
                continue;
            if (lista[0] == 0)
                lista[0] = Byte(i);
            else
                lista.push_back(Byte(i));
        }
    });
}

std::int16_t CantidadPaisesJugador(std::int16_t color)
{
    std::int16_t cantidad = 0;
    Atrapar(QStringLiteral("CantidadPaisesJugador"), kModulo, [&] {
        std::int16_t cuenta = 0;
        const int n = UltimoPais();
        for (int i = 1; i <= n; ++i)
            if (vecPaises[static_cast<size_t>(i)].Color == color)
                cuenta = Entero16(cuenta + 1);
        // Handed over only after the full scan, so a failure gives 0 and not a partial count.
        cantidad = cuenta;
    });
    return cantidad;
}

// Propios is a snapshot: after countries change hands this has to run again before the
// percentages, the mission completion or the country values are worked out.
void CalcularMisPaisesPorContinente()
{
    Atrapar(QStringLiteral("CalcularMisPaisesPorContinente"), kModulo, [] {
        for (int k = 1; k <= kUltimoContinente; ++k)
            En(vecContinentes, k).Propios = 0;
        const int n = UltimoPais();
        for (int i = 1; i <= n; ++i) {
            const RegistroPaisVP& p = vecPaises[static_cast<size_t>(i)];
            if (p.Color == intMiColor) {
                RegistroContinente& c = En(vecContinentes, p.Continente);
                c.Propios = Entero16(c.Propios + 1);
            }
        }
        for (int k = 1; k <= kUltimoContinente; ++k) {
            RegistroContinente& c = En(vecContinentes, k);
            // Integer division rounds down: a continent of 5 countries has a Mitad of 2.
            c.Mitad = static_cast<std::int16_t>(c.Total / 2);
        }
    });
}

void MostrarPorcentajeCompletitudContinentes()
{
    Atrapar(QStringLiteral("MostrarPorcentajeCompletitudContinentes"), kModulo, [] {
        for (int k = 1; k <= kUltimoContinente; ++k) {
            const RegistroContinente& c = En(vecContinentes, k);
            // Holding 3 of 6 countries gives 50. A Total of 0 makes Dividir fail, which ends the
            // loop and leaves the remaining continents' read-outs as they were.
            const double porcentaje = aritmetica::Dividir(c.Propios, c.Total) * 100.0;
            if (vistaActual)
                vistaActual->MostrarPorcentajeContinente(k, porcentaje);
        }
    });
}

// The checks run from the table inwards: size, then each country, then the continents, then the
// borders. Later steps use earlier ones, as the continent range keeps the index into porContinente
// valid.
QString ValidarMapa()
{
    if (vecPaises.size() < 2 || static_cast<long long>(vecPaises.size()) - 1 > kUltimoIdPosible)
        return QStringLiteral("El mapa no tiene entre 1 y 50 países.");
    const int n = static_cast<int>(vecPaises.size()) - 1;
    std::array<int, 7> porContinente{};
    for (int i = 1; i <= n; ++i) {
        const RegistroPaisVP& p = vecPaises[static_cast<size_t>(i)];
        if (p.Nombre.isEmpty())
            return QStringLiteral("El país %1 no tiene nombre.").arg(i);
        if (p.Continente < 1 || p.Continente > kUltimoContinente)
            return QStringLiteral("El país %1 no pertenece a un continente válido.").arg(i);
        ++porContinente[static_cast<size_t>(p.Continente)];
    }
    for (int k = 1; k <= kUltimoContinente; ++k)
        if (porContinente[static_cast<size_t>(k)] == 0)
            return QStringLiteral("El continente %1 no tiene países.").arg(k);
    // All lists are loaded before any is compared, so the reverse direction of a border is looked
    // up in memory and not by another query.
    std::vector<ListaPaises> vecinos(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        CargarPaisesLimitrofes(vecinos[static_cast<size_t>(i)], static_cast<std::uint8_t>(i));
        // Country 0 is the placeholder, so the only list accepted for it is the "no borders" one.
        if (i == 0 && vecinos[0] != ListaPaises{0})
            return QStringLiteral("El país 0 tiene fronteras.");
    }
    for (int i = 1; i <= n; ++i) {
        const ListaPaises& l = vecinos[static_cast<size_t>(i)];
        for (std::uint8_t j : l) {
            if (j == 0 && l.size() == 1)
                continue;  // no border at all is allowed
            // Rejects a neighbour outside 1..N, the country itself and a border listed twice. The
            // range test also protects the index into vecinos below.
            if (j < 1 || j > n || j == i || std::count(l.begin(), l.end(), j) != 1)
                return QStringLiteral("La frontera %1-%2 no es válida.").arg(i).arg(j);
            const ListaPaises& otro = vecinos[j];
            // If 3 lists 7, then 7 must list 3 exactly once.
            if (std::count(otro.begin(), otro.end(), static_cast<std::uint8_t>(i)) != 1)
                return QStringLiteral("La frontera %1-%2 no está en ambos sentidos.").arg(i).arg(j);
        }
    }
    return QString();
}

QString CargarMapa()
{
    // cargarInfoMapa reports a failure without returning it. Emptying the table first means that a
    // load failing early leaves nothing, which ValidarMapa rejects, and not the previous map.
    vecPaises.clear();
    cargarInfoMapa();
    const QString problema = ValidarMapa();
    if (!problema.isEmpty())
        return problema;
    for (std::int32_t k = 1; k <= kUltimoContinente; ++k)
        En(vecContinentes, k).Total = PaisesDelContinente(k);
    // Done last, so the catalogue's limit changes only for a map that passed validation.
    Catalogo::EstablecerUltimoPais(UltimoPais());
    return QString();
}

} // namespace mdlVP
