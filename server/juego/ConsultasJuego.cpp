/*
 * Reads single values and short lists from the game's tables and turns them into checked numbers
 * for the rules. A value passes through layers: the query gives a QVariant, Requerido rejects
 * Null, EnteroRequerido rejects what is not a number, and option texts also go through the 16-bit
 * check of EnRango16. Failures leave as ErrorEjecucion, so callers need no error codes but must be
 * ready for the exception. The text reads are lenient and give an empty string instead.
 */
#include "ConsultasJuego.h"

#include "mdlInterfase.h"

#include <limits>

namespace mdlServidor {

using namespace mdlInterfase;

QVariant Requerido(const QVariant& valor)
{
    if (valor.isNull())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("Uso no válido de Null"));
    return valor;
}

int EnteroRequerido(const QVariant& valor)
{
    bool ok = false;
    // Null is rejected before the conversion, because toInt would give 0 for it and hide an unset
    // column.
    const int n = Requerido(valor).toInt(&ok);
    if (!ok)
        throw ErrorEjecucion(ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return n;
}

int EnteroConsulta(const QString& sql, const QVariantList& valores)
{
    return EnteroRequerido(EjecutarConsultaValor(sql, valores));
}

int EnRango16(qlonglong numero, bool ok)
{
    // `ok` is tested first, since the number means nothing after a failed reading. 32767 passes,
    // while 32768 is an overflow.
    if (!ok)
        throw ErrorEjecucion(ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    if (numero < std::numeric_limits<short>::min() || numero > std::numeric_limits<short>::max())
        throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<int>(numero);
}

QString OpcionTexto(int partida, int opcion)
{
    const QVariant v = EjecutarConsultaValor(
        QStringLiteral("SELECT Opc_Valor FROM Opciones WHERE Par_Id = ? AND Opc_Id = ?"), {partida, opcion});
    return v.isNull() ? QString() : v.toString();
}

int TextoAEntero(const QString& texto)
{
    bool ok = false;
    // Reading into 64 bits first lets "40000" reach the range check and fail as an overflow. Text
    // such as "2.5" fails here as a type mismatch.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return EnRango16(n, ok);
}

int OpcionEntera(int partida, int opcion)
{
    // A missing option arrives as an empty text, which does not parse, so it ends as a type
    // mismatch and not as 0.
    return TextoAEntero(OpcionTexto(partida, opcion));
}

QList<int> ColoresJugadores(int partida)
{
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Col_Id FROM Jugadores WHERE Par_Id = ? ORDER BY Col_Id"),
                                    adOpenForwardOnly, {partida});
    QList<int> colores;
    for (; !rs.Eof(); rs.MoveNext())
        colores.append(rs.Valor(0).toInt());
    return colores;
}

int ContarPaises()
{
    // One row of Paises is left out of the total: 51 rows give 50.
    return EnteroConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises"), {}) - 1;
}

int PaisesDeColor(int partida, int color)
{
    return EnteroConsulta(QStringLiteral("SELECT COUNT(*) FROM Tropas WHERE Par_Id = ? AND Col_Id = ?"),
                          {partida, color});
}

} // namespace mdlServidor

namespace mdlServidor {

QVariant ValorPartida(ColumnaPartida columna, int partida)
{
    using mdlInterfase::EjecutarConsultaValor;
    switch (columna) {
    case ColumnaPartida::RondaNro:
        return EjecutarConsultaValor(QStringLiteral("SELECT Par_Ronda_Nro FROM Partidas WHERE Par_Id = ?"), {partida});
    case ColumnaPartida::RondaTipo:
        return EjecutarConsultaValor(QStringLiteral("SELECT Par_Ronda_Tipo FROM Partidas WHERE Par_Id = ?"), {partida});
    case ColumnaPartida::RondaPrimero:
        return EjecutarConsultaValor(QStringLiteral("SELECT Par_Ronda_Primero FROM Partidas WHERE Par_Id = ?"),
                                     {partida});
    case ColumnaPartida::ActivoRonda:
        // Leaves the switch for the return below it, so the function also has a result after the
        // switch.
        break;
    }
    return EjecutarConsultaValor(QStringLiteral("SELECT Par_Activo_Ronda FROM Partidas WHERE Par_Id = ?"), {partida});
}

int DatoPartida(ColumnaPartida columna, int partida)
{
    return EnteroRequerido(ValorPartida(columna, partida));
}

QString ConsultarNombreColor(int color)
{
    const QVariant v = mdlInterfase::EjecutarConsultaValor(
        QStringLiteral("SELECT Col_Nombre FROM Colores WHERE Col_Id = ?"), {color});
    return v.isNull() ? QString() : v.toString();
}

} // namespace mdlServidor
