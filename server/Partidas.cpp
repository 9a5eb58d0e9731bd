// Games: a new working game, the list of saved games, loading, saving and
// deleting. Each request's writes happen in one transaction.
#include "Validacion.h"
#include "mdlServidor.h"

#include <QDate>

namespace mdlServidor {

namespace {

using mdlInterfase::EjecutarComando;
using mdlInterfase::EjecutarConsulta;
using mdlInterfase::EjecutarConsultaValor;

const QString kActual = QStringLiteral("@ACTUAL@");
const QString kPartidaEnCurso = QStringLiteral("En el servidor se está ejecutando una partida.");
const QString kPartidaInexistente = QStringLiteral("La partida indicada no existe.");
const QString kPartidaActual = QStringLiteral("No se puede eliminar la partida que se está usando.");
const QString kNombreInvalido = QStringLiteral("El nombre de la partida no es válido.");

QString Hoy()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

qlonglong NuevoId()
{
    return EjecutarConsultaValor(QStringLiteral("SELECT COALESCE(MAX(Par_Id), 0) + 1 FROM Partidas")).toLongLong();
}

// Ids of the games whose trimmed name equals the trimmed text, letter case ignored.
QString CondicionNombre()
{
    return QStringLiteral("Par_Id > 0 AND TRIM(Par_Nombre) = TRIM(?) COLLATE NOCASE");
}

// Copies every row of the current game to a new id under that name; the new id.
qlonglong CopiarPartidaActual(const QString& nombre)
{
    const qlonglong origen = static_cast<qlonglong>(intPartidaActual);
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

// Saves the current game under a name; false when anything failed (nothing is kept then).
bool Guardar(const QString& nombre)
{
    return Atrapar(QStringLiteral("sGuardarPartida"), [&] {
        mdlInterfase::Transaccion t;
        const qlonglong actual = static_cast<qlonglong>(intPartidaActual);
        if (actual <= 0)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrBaseDatos, QStringLiteral("No hay una partida actual."),
                                               QStringLiteral("Base de datos"));
        // The copy is made first: an older save of that name is replaced only by a complete one.
        const qlonglong id = CopiarPartidaActual(nombre);
        EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE ") + CondicionNombre() +
                            QStringLiteral(" AND Par_Id <> ? AND Par_Id <> ?"),
                        {nombre, id, actual});
        // The game being played never goes; when it carried that name it becomes the working game.
        const bool mismoNombre =
            EjecutarConsultaValor(QStringLiteral("SELECT COUNT(*) FROM Partidas WHERE Par_Id = ? AND ") + CondicionNombre(),
                                  {actual, nombre})
                .toInt() > 0;
        if (mismoNombre) {
            EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ? AND Par_Id <> ?"),
                            {kActual, actual});
            EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Nombre = ? WHERE Par_Id = ?"), {kActual, actual});
        }
        t.Confirmar();
    });
}

} // namespace

void sPartidaNueva(int remitente)
{
    Atrapar(QStringLiteral("sPartidaNueva"), [&] {
        if (lngEstadoServidor == EjecutandoPartida) {
            sEnviarError(kPartidaEnCurso, remitente, -1);
            return;
        }
        {
            mdlInterfase::Transaccion t;
            EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ?"), {kActual});
            const qlonglong id = NuevoId();
            const QString hoy = Hoy();
            EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Creacion, Par_Fecha_Actu) "
                                           "VALUES (?, ?, ?, ?)"),
                            {id, kActual, hoy, hoy});
            EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor) "
                                           "SELECT ?, Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = 0"),
                            {id});
            t.Confirmar();
            intPartidaActual = static_cast<long>(id);
        }
        // The registrations went with the old working game.
        for (int i = 1; i <= intCantConexiones(); ++i)
            AsignarColor(i, 0);
        sEnviarOpcionesDefault(intIndiceAdm);
        sEnviarOpciones(0, -1);
    });
}

void sEnviarPartidasGuardadas(int /*remitente*/, int lista)
{
    Atrapar(QStringLiteral("sEnviarPartidasGuardadas"), [&] {
        mdlInterfase::Recordset rs = EjecutarConsulta(
            QStringLiteral("SELECT COALESCE(Par_Fecha_Actu, '') || COALESCE(Par_Nombre, '') FROM Partidas "
                           "WHERE Par_Id > 0 ORDER BY Par_Nombre"));
        QStringList campos;
        for (; !rs.Eof(); rs.MoveNext())
            campos.append(rs.Valor(0).toString());
        campos.append(QString::number(lista));
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::PartidasGuardadas, campos),
                      intIndiceAdm);
    });
}

void sPartidaGuardada(int remitente, const QString& nombre)
{
    Atrapar(QStringLiteral("sPartidaGuardada"), [&] {
        if (!EsAdministrador(remitente))
            return;
        if (lngEstadoServidor == EjecutandoPartida) {
            sEnviarError(kPartidaEnCurso, remitente, -1);
            return;
        }
        const QVariant id = EjecutarConsultaValor(
            QStringLiteral("SELECT Par_Id FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ? ORDER BY Par_Id"), {nombre});
        if (id.isNull()) {
            sEnviarError(kPartidaInexistente, remitente, -1);
            return;
        }
        const long anterior = intPartidaActual;
        intPartidaActual = static_cast<long>(id.toLongLong());
        // Whether it is the working game is decided by its id, not by how the name was written.
        const QVariant idActual =
            EjecutarConsultaValor(QStringLiteral("SELECT MIN(Par_Id) FROM Partidas WHERE Par_Id > 0 AND Par_Nombre = ?"),
                                  {kActual});
        if (idActual.isNull() || idActual.toLongLong() != id.toLongLong()) {
            if (!Guardar(kActual)) {
                intPartidaActual = anterior;
                EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, -99), remitente);
                return;
            }
        }
        for (int i = 1; i <= intCantConexiones(); ++i)
            AsignarColor(i, 0);
        CambiarEstadoServidor(EjecutandoPartida);
        AlCargarPartida();
        sEnviarOpcionesDefault(intIndiceAdm);
        sEnviarOpciones(0, -1);
    });
}

void sGuardarPartida(int remitente, const QString& nombre, bool responder)
{
    Atrapar(QStringLiteral("sGuardarPartida"), [&] {
        const int r = remitente;
        if (r != intIndiceAdm) {
            EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, -1), r);
            return;
        }
        const bool valido = mdlInterfase::ValidaNombre(nombre);
        const bool bien = valido && Guardar(nombre);
        if (!bien || responder)
            EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, bien ? 0 : -99), r);
    });
}

void sEliminarPartida(int remitente, const QString& nombre)
{
    Atrapar(QStringLiteral("sEliminarPartida"), [&] {
        if (!EsAdministrador(remitente))
            return;
        const int actual = EjecutarConsultaValor(QStringLiteral("SELECT COUNT(*) FROM Partidas WHERE Par_Id = ? AND ") +
                                                     CondicionNombre(),
                                                 {static_cast<qlonglong>(intPartidaActual), nombre})
                               .toInt();
        if (actual > 0) {
            sEnviarError(kPartidaActual, remitente, -1);
            return;
        }
        EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE ") + CondicionNombre(), {nombre});
        sEnviarPartidasGuardadas(remitente, 1);
    });
}

void sEnviarOpciones(int destino, int indicador)
{
    Atrapar(QStringLiteral("sEnviarOpciones"), [&] {
        mdlInterfase::Recordset rs =
            EjecutarConsulta(QStringLiteral("SELECT Opc_Id, COALESCE(Opc_Valor, '') FROM Opciones WHERE Par_Id = ?"),
                             mdlInterfase::adOpenKeyset, {static_cast<qlonglong>(intPartidaActual)});
        QStringList campos;
        for (; !rs.Eof(); rs.MoveNext())
            campos << rs.Valor(0).toString() << rs.Valor(1).toString();
        campos.append(QString::number(indicador));
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::EnviarOpciones, campos), destino);
    });
}

void sEnviarOpcionesDefault(int destino)
{
    Atrapar(QStringLiteral("sEnviarOpcionesDefault"), [&] {
        mdlInterfase::Recordset rs =
            EjecutarConsulta(QStringLiteral("SELECT Opc_Id, COALESCE(Opc_Valor, '') FROM Opciones WHERE Par_Id = 0"));
        QStringList campos;
        for (; !rs.Eof(); rs.MoveNext())
            campos << rs.Valor(0).toString() << rs.Valor(1).toString();
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::EnviarOpcionesDefault, campos), destino);
    });
}

namespace {
// Stores every pair of a 303 or 304 in one game's rows: all of them or none.
template <class Opciones>
bool GuardarOpciones(const QString& rutina, int remitente, const Opciones& opciones, qlonglong partida)
{
    if (!EsAdministrador(remitente))
        return false;
    for (const auto& o : opciones)
        if (!mdlInterfase::ValidaTextoDeJugador(o.valor, 255) && !o.valor.trimmed().isEmpty()) {
            sEnviarError(kValorFueraDeRango, remitente, -1);
            return false;
        }
    return Atrapar(rutina, [&] {
        mdlInterfase::Transaccion t;
        for (const auto& o : opciones)
            EjecutarComando(QStringLiteral("UPDATE Opciones SET Opc_Valor = ? WHERE Par_Id = ? AND Opc_Id = ?"),
                            {o.valor, partida, o.opcion});
        t.Confirmar();
    });
}
} // namespace

void sRecibirOpciones(int remitente, const Catalogo::Pedido::EnviarOpciones& m)
{
    if (GuardarOpciones(QStringLiteral("sRecibirOpciones"), remitente, m.grupo, static_cast<qlonglong>(intPartidaActual)))
        sEnviarOpciones(0, 0);
}

void sRecibirOpcionesDefault(int remitente, const Catalogo::Pedido::EnviarOpcionesDefault& m)
{
    GuardarOpciones(QStringLiteral("sRecibirOpcionesDefault"), remitente, m.grupo, 0);
}

} // namespace mdlServidor
