#include "BaseDatos.h"

#include "Errores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <unordered_map>

namespace mdlInterfase {

namespace {

const QString kConexion = QStringLiteral("cnnBaseDatos");
const QString kModulo = QStringLiteral("mdlInterfase");
constexpr long ErrArchivoNoEncontrado = 3024;
constexpr long ErrSinRegistroActual = 3021;

[[noreturn]] void FallaMotor(const QSqlError& error)
{
    throw ErrorEjecucion(ErrBaseDatos, error.text().trimmed(), QStringLiteral("Base de datos"));
}

QSqlDatabase Conexion()
{
    QSqlDatabase db = QSqlDatabase::database(kConexion, false);
    if (!db.isValid() || !db.isOpen())
        throw ErrorEjecucion(ErrBaseDatos, QStringLiteral("La conexión con la base de datos no está abierta."),
                             QStringLiteral("Base de datos"));
    return db;
}

// Prepared statements by their text: the server runs the same few dozen
// statements for every request, and parsing them again cost more than running them.
std::unordered_map<QString, QSqlQuery>& Preparadas()
{
    static std::unordered_map<QString, QSqlQuery> preparadas;
    return preparadas;
}

// Runs a statement; the caller reads it and then calls finish(), so no read
// stays open between requests.
QSqlQuery& Ejecutar(const QString& sql, const QVariantList& valores)
{
    // Conexion() raises when the connection is closed, also for a kept statement.
    auto [it, nueva] = Preparadas().try_emplace(sql, Conexion());
    QSqlQuery& q = it->second;
    if (nueva) {
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            const QSqlError error = q.lastError();
            Preparadas().erase(it);
            FallaMotor(error);
        }
    }
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(static_cast<int>(i), valores[i]);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        q.finish();
        FallaMotor(error);
    }
    return q;
}

} // namespace

Recordset::Recordset(QStringList columnas, std::vector<QVariantList> filas)
    : columnas_(std::move(columnas)), filas_(std::move(filas))
{
}

void Recordset::MoveNext()
{
    if (Eof())
        throw ErrorEjecucion(ErrSinRegistroActual, QStringLiteral("No hay un registro actual."));
    ++actual_;
}

QVariant Recordset::Valor(int columna) const
{
    if (Eof())
        throw ErrorEjecucion(ErrSinRegistroActual, QStringLiteral("No hay un registro actual."));
    if (columna < 0 || columna >= columnas_.size())
        throw ErrorEjecucion(ErrSubindice, QStringLiteral("El subíndice está fuera del intervalo"));
    return filas_[actual_].at(columna);
}

QVariant Recordset::Valor(const QString& columna) const
{
    const qsizetype i = columnas_.indexOf(columna, 0);
    if (i < 0) {
        for (qsizetype k = 0; k < columnas_.size(); ++k)
            if (columnas_[k].compare(columna, Qt::CaseInsensitive) == 0)
                return Valor(static_cast<int>(k));
        throw ErrorEjecucion(ErrSubindice, QStringLiteral("No se encuentra el campo ") + columna);
    }
    return Valor(static_cast<int>(i));
}

void Recordset::Close()
{
    filas_.clear();
    actual_ = 0;
}

bool conectarBaseDatos(const QString& nombreArchivo, ModoBaseDatos modo, const QString& carpeta)
{
    const QString dir = carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta;
    const QString ruta = QDir(dir).filePath(nombreArchivo);
    return Atrapar(QStringLiteral("conectarBaseDatos"), kModulo, [&] {
        if (QSqlDatabase::contains(kConexion))
            desconectarBaseDatos();
        // The file must exist: a missing one is an error, never a new empty database.
        if (!QFileInfo(ruta).isFile())
            throw ErrorEjecucion(ErrArchivoNoEncontrado, QStringLiteral("No se encuentra el archivo '") + ruta + u'\'',
                                 QStringLiteral("Base de datos"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexion);
        db.setDatabaseName(ruta);
        db.setConnectOptions(modo == ModoBaseDatos::SoloLectura ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                                : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        auto fallar = [&](const QSqlError& e) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConexion);
            FallaMotor(e);
        };
        if (!db.open())
            fallar(db.lastError());
        QSqlQuery q(db);
        // Reading the schema proves the file is a database at all.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
            fallar(q.lastError());
        // The sorts, groupings and views of a statement work in memory: kept in
        // a temporary file, each of them set up a page cache of its own, which
        // cost a statement with two views half a millisecond of page faults.
        if (!q.exec(QStringLiteral("PRAGMA temp_store=MEMORY")))
            fallar(q.lastError());
        if (modo == ModoBaseDatos::Escritura) {
            for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"})
                if (!q.exec(QString::fromLatin1(pragma)))
                    fallar(q.lastError());
        }
    });
}

bool BaseDatosConectada()
{
    return QSqlDatabase::contains(kConexion) && QSqlDatabase::database(kConexion, false).isOpen();
}

void desconectarBaseDatos()
{
    Atrapar(QStringLiteral("desconectarBaseDatos"), kModulo, [] {
        if (!QSqlDatabase::contains(kConexion))
            throw ErrorEjecucion(ErrBaseDatos, QStringLiteral("La conexión con la base de datos no está abierta."),
                                 QStringLiteral("Base de datos"));
        Preparadas().clear();
        {
            QSqlDatabase db = QSqlDatabase::database(kConexion, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConexion);
    });
}

Recordset EjecutarConsulta(const QString& sql, int /*tipoCursor*/, const QVariantList& valores)
{
    // Every result is read whole, so both cursor kinds can move back and count rows.
    QSqlQuery& q = Ejecutar(sql, valores);
    const QSqlRecord registro = q.record();
    QStringList columnas;
    for (int i = 0; i < registro.count(); ++i)
        columnas.append(registro.fieldName(i));
    std::vector<QVariantList> filas;
    while (q.next()) {
        QVariantList fila;
        fila.reserve(columnas.size());
        for (int i = 0; i < columnas.size(); ++i)
            fila.append(q.value(i));
        filas.push_back(std::move(fila));
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        FallaMotor(error);
    return Recordset(std::move(columnas), std::move(filas));
}

QVariant EjecutarConsultaValor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = Ejecutar(sql, valores);
    const QVariant valor = q.next() ? q.value(0) : QVariant();
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        FallaMotor(error);
    return valor;
}

int EjecutarComando(const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = Ejecutar(sql, valores);
    const int filas = q.numRowsAffected();
    q.finish();
    return filas;
}

void RecordsetAVector(Recordset& rs, int columna, QStringList& vector)
{
    vector = QStringList{QString()};
    Atrapar(QStringLiteral("RecordsetAVector"), kModulo, [&] {
        if (rs.Eof())
            return;
        rs.MoveLast();
        vector = QStringList();
        for (int i = 0; i < rs.RecordCount(); ++i)
            vector.append(QString());
        rs.MoveFirst();
        for (int i = 0; !rs.Eof(); ++i) {
            const QVariant v = rs.Valor(columna);
            if (v.isNull())
                throw ErrorEjecucion(ErrUsoNull, QStringLiteral("Uso no válido de Null"));
            vector[i] = v.toString();
            rs.MoveNext();
        }
    });
}

// The three statements run prepared, like every other one: the driver's own
// transaction calls prepare them again each time.
Transaccion::Transaccion()
{
    EjecutarComando(QStringLiteral("BEGIN"));
    abierta_ = true;
}

Transaccion::~Transaccion()
{
    if (!abierta_ || !BaseDatosConectada())
        return;
    try {
        EjecutarComando(QStringLiteral("ROLLBACK"));
    } catch (const ErrorEjecucion&) {
        // Nothing to undo any more: the engine already ended it.
    }
}

void Transaccion::Confirmar()
{
    EjecutarComando(QStringLiteral("COMMIT"));
    abierta_ = false;
}

} // namespace mdlInterfase
