/*
 * Test fixture that gives each test its own SQLite database holding a six-country game, and runs
 * the server's actions against it without a network. A template database is built once per process
 * and copied into the test's folder, then opened as the server's connection. Callbacks that would
 * reach clients append to one list of sent messages instead, which tests read back per connection.
 * Setters and getters go straight to the tables by SQL, so arranging a position sends no message
 * and passes no game rule.
 */
#include "Mesa.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "EstadoTurno.h"
#include "Semilla.h"
#include "TropasDisponibles.h"
#include "mdlServidor.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace mdlInterfase;

namespace prueba {

namespace {

// Run in order, one statement per entry. The order matters at the troop pools: their INSERT
// selects from Jugadores, so the players must already be there. It makes one row per player with a
// NULL continent, the free pool, plus one per continent, all at 0. Colour 1 starts with countries
// 1 to 3 and colour 2 with 4 to 6, three troops on each and none fixed.
const char* const kMundo[] = {
    // The pristine file's colours, continents, missions and default options
    // stay; its board and deck give way to six countries.
    "DELETE FROM Tarjetas",
    "DELETE FROM Limites",
    "DELETE FROM Paises",
    "INSERT INTO Paises VALUES (0,'-',0),(1,'Alfa',1),(2,'Beta',1),(3,'Gamma',2),(4,'Delta',2),(5,'Epsilon',2),"
    "(6,'Zeta',3)",
    // 1-2-3-4-5-6 in a line, and 1-3.
    "INSERT INTO Limites VALUES (1,2),(2,1),(2,3),(3,2),(3,4),(4,3),(4,5),(5,4),(5,6),(6,5),(1,3),(3,1)",
    "INSERT INTO Tarjetas VALUES (11,1,1),(12,2,1),(13,3,2),(14,4,3),(15,5,4),(16,6,2)",
    "INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Ronda_Nro, Par_Ronda_Tipo, Par_Ronda_Primero, Par_Activo_Ronda, "
    "Par_Activo_Estado, Par_Activo_Conquistas) VALUES (1,'@ACTUAL@',3,1,1,1,1,0)",
    "INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, Mis_Id, Jug_Prox_Ronda) VALUES "
    "(1,1,'Ana','A',0,0,2),(1,2,'Beto','N',0,0,1)",
    "INSERT INTO Tropas_Disponibles (Par_Id, Col_Id, Con_Id, Tdi_Cantidad) SELECT 1, j.Col_Id, c.Con_Id, 0 "
    "FROM Jugadores j, (SELECT NULL AS Con_Id UNION ALL SELECT Con_Id FROM Continentes) c",
    "INSERT INTO Tropas VALUES (1,1,1,3,0),(1,2,1,3,0),(1,3,1,3,0),(1,4,2,3,0),(1,5,2,3,0),(1,6,2,3,0)",
    "INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor) VALUES (1,1,'3'),(1,2,'10'),(1,20,'2'),(1,50,'4'),(1,51,'7'),"
    "(1,52,'10'),(1,53,'5')",
};

// The board is made once per test program from a copy of the pristine
// Servidor.zorv, and copied for every test.
QString Plantilla()
{
    // Static, so the folder outlives the single test that first asks for the template; it is
    // removed at program exit.
    static QTemporaryDir carpeta;
    // The lambda runs on the first call only. A failure leaves an empty path that is kept, so
    // later tests stop at their own check instead of trying again.
    static const QString ruta = [] {
        const QString r = soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta.path());
        {
            // The inner block destroys the connection handle and the query before removeDatabase,
            // which Qt requires to release a connection that is no longer in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mesa"));
            db.setDatabaseName(r);
            if (!db.open())
                return QString();
            QSqlQuery q(db);
            for (const char* s : kMundo)
                if (!q.exec(QString::fromUtf8(s))) {
                    ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << s;
                    return QString();
                }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mesa"));
        return r;
    }();
    return ruta;
}

} // namespace

void Mesa::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_FALSE(Plantilla().isEmpty());
    // QFile::copy refuses to overwrite, which holds here because the folder is new for each test.
    ASSERT_TRUE(QFile::copy(Plantilla(), dir.filePath(QStringLiteral("Servidor.zorv"))));
    ASSERT_TRUE(conectarBaseDatos(QStringLiteral("Servidor.zorv"), ModoBaseDatos::Escritura, dir.path()));
    // Must match the highest country number in the board above.
    Catalogo::EstablecerUltimoPais(6);
    errores = std::make_unique<soporte::RegistroErrores>();

    e.partida = [] { return kPartida; };
    e.indiceAColor = [this](int i) { return colores.value(i, 0); };
    // Reverse lookup by scanning. The c > 0 test matters because connection 3 is stored with
    // colour 0: without it, asking for colour 0 would return 3 instead of 0.
    e.colorAIndice = [this](int c) {
        for (auto it = colores.cbegin(); it != colores.cend(); ++it)
            if (c > 0 && it.value() == c)
                return it.key();
        return 0;
    };
    e.enviar = [this](int i, const QString& t) { enviados.push_back({i, t}); };
    e.enviarError = [this](int i, const QString& t, int c) { enviados.push_back({i, ArmarMensaje(399, t, c)}); };
    // An empty refusal means the action is allowed. Otherwise the reason goes out through
    // e.enviarError with code -1, so it lands in the same list as other messages, as a 399. Tests
    // switch the phase by changing partidaEnCurso.
    e.validarProximoEstado = [this](int accion, int i, const QVariant& estado) {
        const QString r = mdlServidor::RechazoAccion(partidaEnCurso ? mdlServidor::EjecutandoPartida
                                                                   : mdlServidor::EsperandoJugadores,
                                                    estado.toInt(), accion);
        if (r.isEmpty())
            return true;
        e.enviarError(i, r, -1);
        return false;
    };
    e.establecerProximoEstado = [](int accion) { mdlServidor::EstablecerProximoEstado(kPartida, accion); };
    e.informarTropasDisponibles = [this](int c, int d) {
        enviados.push_back({d, mdlServidor::MensajeTropasDisponibles(kPartida, c)});
    };
    e.guardarLog = [this](const QString& l) { log << l; };
    e.sembrarDados = [] { mdlServidor::SembrarAleatorio(); };
    // A fixed seed makes the server's reseeds leave the sequence alone, so a
    // test that sets the generator's state decides the dice.
    qputenv("ZENTARNET_SEED", "1");
    mdlServidor::SembrarAleatorio();
    mdlAcciones::OlvidarConquista();
}

void Mesa::TearDown()
{
    // Any error recorded during the test fails it, even if its own checks passed. The size test
    // keeps the message from indexing an empty list.
    EXPECT_EQ(errores->size(), 0u) << (errores->size() ? errores->errores()[0].descripcion.toStdString() : "");
    errores.reset();
    if (BaseDatosConectada())
        desconectarBaseDatos();
}

// Only updates an existing row, so it works for countries 1 to 6. The bound values follow the SQL,
// with the country last, not the parameter order.
void Mesa::Pais(int pais, int color, int tropas, int fijos)
{
    EjecutarComando(QStringLiteral("UPDATE Tropas SET Col_Id = ?, Tro_Cantidad = ?, Tro_Fijos = ? WHERE Par_Id = 1 AND "
                                   "Pas_Id = ?"),
                    {color, tropas, fijos, pais});
}

// The free pool is stored with a NULL continent, which an equality never matches; IFNULL turns it
// into 0. Pool(2, 0, 5) therefore sets colour 2's free troops to 5.
void Mesa::Pool(int color, int continente, int cantidad)
{
    EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = ? WHERE Par_Id = 1 AND Col_Id = ? AND "
                                   "IFNULL(Con_Id, 0) = ?"),
                    {cantidad, color, continente});
}

void Mesa::Turno(int tipoRonda, int estado, int activo)
{
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Tipo = ?, Par_Activo_Estado = ?, Par_Activo_Ronda = ? "
                                   "WHERE Par_Id = 1"),
                    {tipoRonda, estado, activo});
}

void Mesa::Conquistas(int n)
{
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Conquistas = ? WHERE Par_Id = 1"), {n});
}

void Mesa::Canjes(int color, int n)
{
    EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Nro_Canje = ? WHERE Par_Id = 1 AND Col_Id = ?"), {n, color});
}

// Finds the card through its country: Mano(1, 2) gives colour 1 card 12, not yet cashed. A country
// without a card inserts nothing.
void Mesa::Mano(int color, int pais, bool cobrada)
{
    EjecutarComando(QStringLiteral("INSERT INTO Jugadores_Tarjetas (Par_Id, Col_Id, Tar_Id, Jut_Cobrada) "
                                   "SELECT 1, ?, Tar_Id, ? FROM Tarjetas WHERE Pas_Id = ?"),
                    {color, cobrada ? QStringLiteral("S") : QStringLiteral("N"), pais});
}

// Changes the card itself, not a player's hand, so it can be called before or after Mano.
void Mesa::Figura(int pais, int figura)
{
    EjecutarComando(QStringLiteral("UPDATE Tarjetas SET Fig_Id = ? WHERE Pas_Id = ?"), {figura, pais});
}

// A NULL or non-numeric result reads as 0, the same as a stored zero.
int Mesa::Valor(const QString& sql, const QVariantList& valores)
{
    return EjecutarConsultaValor(sql, valores).toInt();
}

int Mesa::Tropas(int pais)
{
    return Valor(QStringLiteral("SELECT Tro_Cantidad FROM Tropas WHERE Par_Id = 1 AND Pas_Id = ?"), {pais});
}

int Mesa::Fijos(int pais)
{
    return Valor(QStringLiteral("SELECT Tro_Fijos FROM Tropas WHERE Par_Id = 1 AND Pas_Id = ?"), {pais});
}

int Mesa::Dueno(int pais)
{
    return Valor(QStringLiteral("SELECT Col_Id FROM Tropas WHERE Par_Id = 1 AND Pas_Id = ?"), {pais});
}

int Mesa::Libres(int color)
{
    return DeContinente(color, 0);
}

int Mesa::DeContinente(int color, int continente)
{
    return Valor(QStringLiteral("SELECT Tdi_Cantidad FROM Tropas_Disponibles WHERE Par_Id = 1 AND Col_Id = ? AND "
                                "IFNULL(Con_Id, 0) = ?"),
                 {color, continente});
}

int Mesa::Estado()
{
    return Valor(QStringLiteral("SELECT Par_Activo_Estado FROM Partidas WHERE Par_Id = 1"));
}

QByteArray Mesa::Huella()
{
    // In WAL mode committed pages may still sit in the side file; without this checkpoint a write
    // could leave the main file's bytes unchanged.
    EjecutarConsulta(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QFile f(dir.filePath(QStringLiteral("Servidor.zorv")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Index 0 marks a broadcast and matches every connection. With messages sent to 1, 0 and 2,
// Recibidos(2) returns the last two, in sending order.
QStringList Mesa::Recibidos(int indice) const
{
    QStringList r;
    for (const Enviado& m : enviados)
        if (m.indice == 0 || m.indice == indice)
            r.append(m.texto);
    return r;
}

} // namespace prueba
