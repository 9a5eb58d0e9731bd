/*
 * Reads rows and single values of a game from the database and turns them into the numbers and
 * names the actions check. Entero16 does the strict conversion, and EnteroONada wraps it so that
 * Null reads as 0. DosPaises and TurnoGuardado keep the raw values of one query and convert them
 * when an accessor asks, so a bad value raises at that point and not on construction.
 */
#include "Consultas.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "mdlInterfase.h"

namespace mdlAcciones {

using namespace mdlInterfase;

int Entero16(const QVariant& valor)
{
    // The flag goes to EnRango16 with the value, because toLongLong also returns 0 for text that
    // is not a number.
    bool ok = false;
    const qlonglong v = mdlServidor::Requerido(valor).toLongLong(&ok);
    return mdlServidor::EnRango16(v, ok);
}

bool PaisEnRango(int pais)
{
    return pais >= 1 && pais <= Catalogo::UltimoPais();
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
    // The same id is bound twice, so the IN list matches that one country and De returns it or
    // raises.
    return DosPaises(partida, pais, pais).De(pais);
}

DosPaises::DosPaises(int partida, int uno, int otro)
{
    // The LEFT JOIN keeps a Tropas row whose country has no entry in Paises; its name then reads
    // as an empty string.
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT t.Pas_Id, t.Col_Id, t.Tro_Cantidad, t.Tro_Fijos, p.Pas_Nombre FROM Tropas t "
                       "LEFT JOIN Paises p ON p.Pas_Id = t.Pas_Id WHERE t.Par_Id = ? AND t.Pas_Id IN (?, ?)"),
        adOpenForwardOnly, {partida, uno, otro});
    // Keyed by Pas_Id, so the order in which the rows arrive does not matter.
    for (; !rs.Eof(); rs.MoveNext())
        filas_[rs.Valor(0).toInt()] = {rs.Valor(1), rs.Valor(2), rs.Valor(3), rs.Valor(4)};
}

EstadoPais DosPaises::De(int pais) const
{
    const auto fila = filas_.find(pais);
    if (fila == filas_.end())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("El país %1 no está en la partida").arg(pais));
    const QVariantList& f = fila->second;
    return {Entero16(f.at(0)), Entero16(f.at(1)), Entero16(f.at(2)), f.at(3).toString()};
}

bool Limitrofes(int desde, int hasta)
{
    // COUNT(*) gives a row even when nothing matches, so a missing border reads as 0 and not as
    // Null. The pair is looked up in the given direction.
    return Entero16(EjecutarConsultaValor(
               QStringLiteral("SELECT COUNT(*) FROM Limites WHERE Pas_Id_Desde = ? AND Pas_Id_Hasta = ?"),
               {desde, hasta})) > 0;
}

int ColorActivo(int partida)
{
    return EnteroONada(mdlServidor::ValorPartida(mdlServidor::ColumnaPartida::ActivoRonda, partida));
}

TurnoGuardado::TurnoGuardado(int partida)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Par_Activo_Ronda, Par_Ronda_Tipo, Par_Activo_Estado FROM Partidas WHERE Par_Id = ?"),
        adOpenForwardOnly, {partida});
    // Without a row the three members stay invalid QVariants, which count as null, so Activo and
    // Tipo answer 0.
    if (rs.Eof())
        return;
    activo_ = rs.Valor(0);
    tipo_ = rs.Valor(1);
    estado_ = rs.Valor(2);
}

int TurnoGuardado::Activo() const
{
    return EnteroONada(activo_);
}

int TurnoGuardado::Tipo() const
{
    return EnteroONada(tipo_);
}

QString NombrePais(int pais)
{
    return EjecutarConsultaValor(QStringLiteral("SELECT Pas_Nombre FROM Paises WHERE Pas_Id = ?"), {pais}).toString();
}

} // namespace mdlAcciones
