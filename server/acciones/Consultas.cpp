#include "Consultas.h"

#include "Catalogo.h"
#include "mdlInterfase.h"

#include <limits>

namespace mdlAcciones {

using namespace mdlInterfase;

int Entero16(const QVariant& valor)
{
    if (valor.isNull())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("Uso no válido de Null"));
    bool ok = false;
    const qlonglong v = valor.toLongLong(&ok);
    if (!ok)
        throw ErrorEjecucion(ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<int>(v);
}

bool PaisEnRango(int pais)
{
    return pais >= 1 && pais <= Catalogo::CantidadPaises();
}

namespace {
// Columns that are Null while no game is running read as 0 (nobody's turn).
int EnteroONada(const QVariant& v)
{
    return v.isNull() ? 0 : Entero16(v);
}
} // namespace

EstadoPais LeerPais(int partida, int pais)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Col_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = ? AND Pas_Id = ?"),
        adOpenForwardOnly, {partida, pais});
    if (rs.Eof())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("El país %1 no está en la partida").arg(pais));
    return {Entero16(rs.Valor(0)), Entero16(rs.Valor(1)), Entero16(rs.Valor(2))};
}

bool Limitrofes(int desde, int hasta)
{
    return Entero16(EjecutarConsultaValor(
               QStringLiteral("SELECT COUNT(*) FROM Limites WHERE Pas_Id_Desde = ? AND Pas_Id_Hasta = ?"),
               {desde, hasta})) > 0;
}

int ColorActivo(int partida)
{
    return EnteroONada(
        EjecutarConsultaValor(QStringLiteral("SELECT Par_Activo_Ronda FROM Partidas WHERE Par_Id = ?"), {partida}));
}

int TipoRondaActiva(int partida)
{
    return EnteroONada(
        EjecutarConsultaValor(QStringLiteral("SELECT Par_Ronda_Tipo FROM Partidas WHERE Par_Id = ?"), {partida}));
}

QString NombreColor(int color)
{
    return EjecutarConsultaValor(QStringLiteral("SELECT Col_Nombre FROM Colores WHERE Col_Id = ?"), {color}).toString();
}

QString NombrePais(int pais)
{
    return EjecutarConsultaValor(QStringLiteral("SELECT Pas_Nombre FROM Paises WHERE Pas_Id = ?"), {pais}).toString();
}

} // namespace mdlAcciones
