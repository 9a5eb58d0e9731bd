/*
 * Keeps games, their players and their options in the database, for the lobby and for saving. The
 * game named kPartidaActualNombre is the working one: CrearPartidaActual makes it with the default
 * options stored under Par_Id 0, InscribirJugador adds players with empty troop pools, and
 * GuardarPartidaComo copies a game to a new id under the chosen name. Searches by name keep to ids
 * above 0, which leaves the defaults alone. Only GuardarPartidaComo opens a transaction here; the
 * other writers have none of their own.
 */
#include "Sala.h"

#include "Bitacora.h"
#include "mdlInterfase.h"

#include <QDate>

namespace mdlServidor {

namespace {

using mdlInterfase::EjecutarComando;
using mdlInterfase::EjecutarConsulta;
using mdlInterfase::EjecutarConsultaValor;

int Contar(const QString& sql, const QVariantList& valores)
{
    return EjecutarConsultaValor(sql, valores).toInt();
}

// The nickname as a LIKE pattern whose own wildcards match only themselves.
QString PatronLiteral(const QString& texto)
{
    // The backslash is escaped too, since the query names it as its ESCAPE character: a_b% becomes
    // a\_b\%.
    QString p;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p += u'\\';
        p += c;
    }
    return p;
}

// This form is ten characters long, the width EntradasPartidas cuts to.
QString Hoy()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Nothing is reserved: until the caller inserts its row, a second call returns the same id. An
// empty table gives 1.
qlonglong NuevoId()
{
    return EjecutarConsultaValor(QStringLiteral("SELECT COALESCE(MAX(Par_Id), 0) + 1 FROM Partidas")).toLongLong();
}

// Ids of the games whose trimmed name equals the trimmed text, letter case ignored.
QString CondicionNombre()
{
    return QStringLiteral("Par_Id > 0 AND TRIM(Par_Nombre) = TRIM(?) COLLATE NOCASE");
}

// Copies every row of a game to a new id under that name; the new id.
qlonglong CopiarPartida(qlonglong origen, const QString& nombre)
{
    // The Partidas row is copied first because its count tells whether the origin exists: with no
    // row copied, the exception comes before any other table is touched. Columns are listed by
    // name, so one added to these tables must be added here too or saves lose it.
    const qlonglong id = NuevoId();
    const int copiadas = EjecutarComando(
        QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Creacion, Par_Fecha_Actu, Par_Ronda_Nro, "
                       "Par_Ronda_Tipo, Par_Ronda_Primero, Par_Activo_Ronda, Par_Activo_Estado, Par_Activo_Conquistas, "
                       "Par_Jug_Ganador) "
                       "SELECT ?, ?, Par_Fecha_Creacion, ?, Par_Ronda_Nro, Par_Ronda_Tipo, Par_Ronda_Primero, "
                       "Par_Activo_Ronda, Par_Activo_Estado, Par_Activo_Conquistas, Par_Jug_Ganador "
                       "FROM Partidas WHERE Par_Id = ?"),
        {id, nombre, Hoy(), origen});
    if (copiadas != 1)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrBaseDatos, QStringLiteral("No existe la partida actual."),
                                           QStringLiteral("Base de datos"));
    EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Mis_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, "
                                   "Jug_Prox_Ronda, Jug_Eliminado_Por) "
                                   "SELECT ?, Col_Id, Mis_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, Jug_Prox_Ronda, "
                                   "Jug_Eliminado_Por FROM Jugadores WHERE Par_Id = ?"),
                    {id, origen});
    EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Par_Id, Con_Id, Col_Id, Tdi_Cantidad) "
                                   "SELECT ?, Con_Id, Col_Id, Tdi_Cantidad FROM Tropas_Disponibles WHERE Par_Id = ?"),
                    {id, origen});
    EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Col_Id, Pas_Id, Tro_Cantidad, Tro_Fijos) "
                                   "SELECT ?, Col_Id, Pas_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = ?"),
                    {id, origen});
    EjecutarComando(QStringLiteral("INSERT INTO Jugadores_Tarjetas (Par_Id, Col_Id, Tar_Id, Jut_Cobrada) "
                                   "SELECT ?, Col_Id, Tar_Id, Jut_Cobrada FROM Jugadores_Tarjetas WHERE Par_Id = ?"),
                    {id, origen});
    EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor, Opc_Desc) "
                                   "SELECT ?, Opc_Id, Opc_Valor, Opc_Desc FROM Opciones WHERE Par_Id = ?"),
                    {id, origen});
    return id;
}

} // namespace

// Both tests run before any answer, so a double clash gets its own code: -3 for both, -2 for the
// nickname, -1 for the colour, 0 when both are free. LIKE by default ignores the case of ASCII
// letters, so Sol clashes with SOL.
int ResultadoAlta(qlonglong partida, int color, const QString& apodo)
{
    const bool nombreTomado =
        Contar(QStringLiteral("SELECT COUNT(*) FROM Jugadores WHERE Par_Id = ? AND Jug_Nombre LIKE ? ESCAPE '\\'"),
               {partida, PatronLiteral(apodo.trimmed())}) > 0;
    const bool colorTomado = ColorInscripto(partida, color);
    if (colorTomado && nombreTomado)
        return -3;
    if (nombreTomado)
        return -2;
    return colorTomado ? -1 : 0;
}

void InscribirJugador(qlonglong partida, int color, const QString& apodo, bool administrador)
{
    EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje) "
                                   "VALUES (?, ?, ?, ?, 0)"),
                    {partida, color, apodo.trimmed(), administrador ? QStringLiteral("A") : QStringLiteral("N")});
    // Makes a zero pool for each continent and, below, the free one with a null Con_Id.
    // sTropasDisponibles only updates rows, so a player without these would get no troops.
    EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Con_Id, Tdi_Cantidad) "
                                   "SELECT ?, ?, Con_Id, 0 FROM Continentes ORDER BY Con_Id"),
                    {color, partida});
    EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Con_Id, Tdi_Cantidad) "
                                   "VALUES (?, ?, NULL, 0)"),
                    {color, partida});
}

bool ColorInscripto(qlonglong partida, int color)
{
    return Contar(QStringLiteral("SELECT COUNT(*) FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"), {partida, color}) > 0;
}

void BorrarJugador(qlonglong partida, int color)
{
    EjecutarComando(QStringLiteral("DELETE FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"), {partida, color});
}

std::map<int, QString> ApodosPorColor(qlonglong partida)
{
    std::map<int, QString> apodos;
    mdlInterfase::Recordset rs =
        EjecutarConsulta(QStringLiteral("SELECT Col_Id, Jug_Nombre FROM Jugadores WHERE Par_Id = ? ORDER BY Col_Id"),
                         mdlInterfase::adOpenKeyset, {partida});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int color = rs.Valor(0).toInt();
        if (color >= 1 && color <= 6)
            apodos[color] = rs.Valor(1).toString();
    }
    return apodos;
}

qlonglong CrearPartidaActual()
{
    // The old working game goes first, so its id may be given again or passed over: with games 1,
    // 2 and 5, where 5 is the working one, the new game gets 3.
    EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ?"), {kPartidaActualNombre});
    const qlonglong id = NuevoId();
    const QString hoy = Hoy();
    EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Creacion, Par_Fecha_Actu) "
                                   "VALUES (?, ?, ?, ?)"),
                    {id, kPartidaActualNombre, hoy, hoy});
    // Copies the whole set of rows, because GuardarOpciones can change an option only where its
    // row exists.
    EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor) "
                                   "SELECT ?, Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = 0"),
                    {id});
    return id;
}

// The ten blanks are added before the cut, so an empty date becomes all blanks while a full one
// keeps its own characters. COALESCE matters because joining a null in SQL would make the whole
// entry null.
QStringList EntradasPartidas()
{
    // Every game this server writes carries its date, but the column may be
    // empty in a file written by something else. The date always takes its
    // ten characters (blanks when there is none), so the client finds the name
    // from the eleventh on and no entry is as short as the list's flag.
    mdlInterfase::Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT SUBSTR(COALESCE(Par_Fecha_Actu, '') || '          ', 1, 10) || COALESCE(Par_Nombre, '') "
                       "FROM Partidas WHERE Par_Id > 0 ORDER BY Par_Nombre"));
    QStringList entradas;
    for (; !rs.Eof(); rs.MoveNext())
        entradas.append(rs.Valor(0).toString());
    return entradas;
}

// Compares the name as given, without the TRIM and NOCASE of CondicionNombre; when several match,
// the lowest id comes first.
QVariant IdDePartida(const QString& nombre)
{
    return EjecutarConsultaValor(
        QStringLiteral("SELECT Par_Id FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ? ORDER BY Par_Id"), {nombre});
}

// MIN returns one row even when nothing matches, so a missing working game shows as a null value.
QVariant IdPartidaActual()
{
    return EjecutarConsultaValor(QStringLiteral("SELECT MIN(Par_Id) FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ?"),
                                 {kPartidaActualNombre});
}

bool GuardarPartidaComo(qlonglong actual, const QString& nombre)
{
    return Atrapar(QStringLiteral("sGuardarPartida"), [&] {
        mdlInterfase::Transaccion t;
        if (actual <= 0)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrBaseDatos, QStringLiteral("No hay una partida actual."),
                                               QStringLiteral("Base de datos"));
        // The copy is made first: an older save of that name is replaced only by a complete one.
        const qlonglong id = CopiarPartida(actual, nombre);
        // If game 4, the highest id, is saved as Norte while game 2 is called norte, the copy
        // becomes 5, game 2 is deleted, and 4 and 5 are spared.
        EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE ") + CondicionNombre() +
                            QStringLiteral(" AND Par_Id <> ? AND Par_Id <> ?"),
                        {nombre, id, actual});
        // The game being played never goes; when it carried that name it becomes the working game.
        if (PartidaSeLlama(actual, nombre)) {
            // Other rows with the working name go before the rename, so that IdPartidaActual finds
            // this game and not an older one with a lower id.
            EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ? AND Par_Id <> ?"),
                            {kPartidaActualNombre, actual});
            EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Nombre = ? WHERE Par_Id = ?"),
                            {kPartidaActualNombre, actual});
        }
        t.Confirmar();
    });
}

// Troop rows come from the deal and are copied by a save, so a saved game that had begun counts as
// started.
bool PartidaIniciada(qlonglong partida)
{
    return Contar(QStringLiteral("SELECT COUNT(*) FROM Tropas WHERE Par_Id = ?"), {partida}) > 0;
}

bool PartidaSeLlama(qlonglong partida, const QString& nombre)
{
    return Contar(QStringLiteral("SELECT COUNT(*) FROM Partidas WHERE Par_Id = ? AND ") + CondicionNombre(),
                  {partida, nombre}) > 0;
}

// No id is spared here, unlike in GuardarPartidaComo: the current game is deleted too if it bears
// the name.
void EliminarPartidas(const QString& nombre)
{
    EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE ") + CondicionNombre(), {nombre});
}

// Ids and values alternate in one flat list, so three options give six entries. Without an ORDER
// BY the order of the pairs is not fixed.
QStringList ParesDeOpciones(qlonglong partida)
{
    mdlInterfase::Recordset rs =
        EjecutarConsulta(QStringLiteral("SELECT Opc_Id, COALESCE(Opc_Valor, '') FROM Opciones WHERE Par_Id = ?"),
                         mdlInterfase::adOpenKeyset, {partida});
    QStringList pares;
    for (; !rs.Eof(); rs.MoveNext())
        pares << rs.Valor(0).toString() << rs.Valor(1).toString();
    return pares;
}

void GuardarOpciones(qlonglong partida, const std::vector<std::pair<int, QString>>& pares)
{
    // An id without a row for this game changes nothing, and a repeated id ends with its last
    // value.
    for (const auto& [opcion, valor] : pares)
        EjecutarComando(QStringLiteral("UPDATE Opciones SET Opc_Valor = ? WHERE Par_Id = ? AND Opc_Id = ?"),
                        {valor, partida, opcion});
}

} // namespace mdlServidor
