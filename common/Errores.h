#pragma once
// Run-time errors and their report: the common routines raise or report them
// without knowing which program they run in; each program installs its reporter.
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace mdlInterfase {

// Error numbers of the run-time errors the programs raise themselves.
enum NumeroError : long {
    ErrArgumentoInvalido = 5,
    ErrDesbordamiento = 6,
    ErrSubindice = 9,
    ErrTiposNoCoinciden = 13,
    ErrUsoNull = 94,
    ErrBaseDatos = 3146,
    ErrMensajeDemasiadoLargo = 7,
    // The numbers the socket controls have always reported, which the texts and
    // the people who read them know: a send on a socket in the wrong state, an
    // address already in use, a refused connection, a host name not found, a
    // connection that timed out, a network out of reach, an access denied.
    ErrSocketNoConectado = 40006,
    ErrDireccionEnUso = 10048,
    ErrConexionRechazada = 10061,
    ErrServidorNoEncontrado = 11004,
    ErrTiempoAgotado = 10060,
    ErrRedInalcanzable = 10051,
    ErrAccesoDenegado = 10013,
};

struct ErrorSistema {
    QString rutina;
    QString modulo;
    QString descripcion;
    long numero = 0;
    QString origen;
};

// A run-time error on its way to the trap of the routine that called.
class ErrorEjecucion : public std::exception {
public:
    ErrorEjecucion(long numero, QString descripcion, QString origen = QStringLiteral("ZentarNet"));
    long numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const QString& origen() const { return origen_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long numero_;
    QString descripcion_;
    QString origen_;
    std::string what_;
};

using Reportador = std::function<void(const ErrorSistema&)>;

// The program's own reporter; without one, reports go to standard error.
void EstablecerReportador(Reportador reportador);
void ReportarError(const ErrorSistema& error);

// Installs a reporter for its own lifetime and puts the previous one back, so
// a program that runs several sessions hands each report to its own session.
// An empty reporter leaves the current one in place.
class ReportadorLocal {
public:
    explicit ReportadorLocal(Reportador reportador);
    ~ReportadorLocal();
    ReportadorLocal(const ReportadorLocal&) = delete;
    ReportadorLocal& operator=(const ReportadorLocal&) = delete;

private:
    Reportador anterior_;
    bool instalado_ = false;
};

// Runs a routine body as its error trap would: any run-time error it raises is
// reported under the routine's and module's names. True when nothing failed.
bool Atrapar(const QString& rutina, const QString& modulo, const std::function<void()>& cuerpo);

// The report's box: its title and its lines, as every program shows them. A
// report that stands for repeats of the error ends with their number.
QString TituloError(long numero);
QString TextoError(const ErrorSistema& error, long repeticiones = 0);
// The report on standard error: its title, then its lines.
void EscribirError(const ErrorSistema& error, long repeticiones = 0);

} // namespace mdlInterfase
