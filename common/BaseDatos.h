#pragma once
// The program's one database connection and the routines that query it. Values
// that come from outside are always bound to "?" placeholders, never spliced.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace mdlInterfase {

enum TipoCursor : int { adOpenForwardOnly = 0, adOpenKeyset = 1 };

enum class ModoBaseDatos {
    Escritura,   // the server: WAL, foreign keys on, a killed process loses no committed row
    SoloLectura, // the client and the virtual player
};

// The rows of one query result, read once and kept: move, test the end, read
// a column by index or by name.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columnas, std::vector<QVariantList> filas);

    bool Eof() const { return actual_ >= filas_.size(); }
    void MoveFirst() { actual_ = 0; }
    void MoveLast() { actual_ = filas_.empty() ? 0 : filas_.size() - 1; }
    void MoveNext();
    int RecordCount() const { return static_cast<int>(filas_.size()); }
    int CantidadColumnas() const { return static_cast<int>(columnas_.size()); }
    QVariant Valor(int columna) const;
    QVariant Valor(const QString& columna) const;
    void Close();

private:
    QStringList columnas_;
    std::vector<QVariantList> filas_;
    size_t actual_ = 0;
};

// Opens the file of that name in the folder (the program's own folder when none
// is given). A missing or unreadable file is reported under "conectarBaseDatos"
// and leaves the connection closed; the result says whether it opened.
bool conectarBaseDatos(const QString& nombreArchivo, ModoBaseDatos modo = ModoBaseDatos::Escritura,
                       const QString& carpeta = QString());
bool BaseDatosConectada();
void desconectarBaseDatos();

// These raise ErrorEjecucion for the caller's trap when the engine fails.
Recordset EjecutarConsulta(const QString& sql, int tipoCursor = adOpenKeyset, const QVariantList& valores = {});
// The first column of the first row; null when there is no row.
QVariant EjecutarConsultaValor(const QString& sql, const QVariantList& valores = {});
// Runs a statement that returns no rows; gives the number of rows it changed.
int EjecutarComando(const QString& sql, const QVariantList& valores = {});

// One column of every row as text, in row order; an empty result gives one empty text.
void RecordsetAVector(Recordset& rs, int columna, QStringList& vector);

// Everything a request writes happens together or not at all: rolled back
// unless confirmed before it goes out of scope.
class Transaccion {
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void Confirmar();

private:
    bool abierta_ = false;
};

} // namespace mdlInterfase
