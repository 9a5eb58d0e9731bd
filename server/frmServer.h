#pragma once
// The server's only window: its state, the active player's turn state, the turn
// timer, the log and the tray icon. Closing it ends the program.
#include "Arranque.h"
#include "Moderador.h"
#include "VistaServidor.h"

#include <QIcon>
#include <QWidget>
#include <deque>
#include <utility>

class QLabel;
class QListWidget;
class QMenu;
class QMessageBox;
class QPlainTextEdit;
class QTimer;

namespace mdlServidor {
class Anfitrion;
}

namespace mdlServidor {

class frmServer : public QWidget, public VistaServidor {
    Q_OBJECT
public:
    // The log and the traffic mirrors keep only their newest lines.
    static constexpr int MaximoLineas = 5000;
    static constexpr int IntervaloError = 250; // ms between two updates of the error box

    explicit frmServer(QWidget* padre = nullptr);
    ~frmServer() override;

    // Shows the tray icon and the version, then starts the server
    // (IniciarServidor), and tells how that ended.
    Inicio Form_Load(const QStringList& argumentos, const QString& carpetaBase = QString());
    // The program's start from its command line: the load with the port, then
    // the window as the start asks for it. Started by hand it shows; started
    // by the client for its game (kArgumentoMinimizado) it starts minimised,
    // which leaves only the tray icon where the desktop has a tray. A server
    // that does not listen shows nothing.
    Inicio Arrancar(QStringList lineaDeOrdenes, const QString& carpetaBase = QString());

    void AgregarLog(qint64 momento, const QString& texto) override;
    void MostrarEstado(const QString& nombre) override;
    void MostrarEstadoJugadorActivo(const QString& texto) override;
    void MostrarTimer(int segundos) override;
    void MostrarEnviado(const QString& texto) override;
    void MostrarError(const mdlInterfase::ErrorSistema& error, long repeticiones) override;
    void Descargar() override;

    // The log with its newest lines, every line written so far included.
    QListWidget* lstLog();
    QLabel* lblEstado() const { return lblEstado_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QLabel* lblEstado_;
    QLabel* lblEstadoJugadorActivo_;
    QLabel* lblTimer_;
    QLabel* lblVersion_;
    QListWidget* lstLog_;
    QTimer* tmrLog_;
    std::deque<std::pair<qint64, QString>> logPendiente_;  // texts not shown yet, with their moments
    void VolcarLog();
    void Reflejar(QPlainTextEdit* espejo, const QString& texto);
    QPlainTextEdit* txtInput_;
    QPlainTextEdit* txtEnviado_;
    QMenu* mnuSysTray_;
    QMessageBox* cajaError_ = nullptr;
    // The box shows the latest report, at most four times a second.
    void MostrarCajaError();
    mdlInterfase::ErrorSistema ultimoError_;
    long repeticionesError_ = 0;
    mdlInterfase::Moderador* moderadorError_;
    QMessageBox* preguntaSalir_ = nullptr;
    QIcon imgSystray_[2];
    bool blnConfirmarSalida_ = false;
    bool salidaPorMenu_ = false;
    Anfitrion* anfitrion_;
};

} // namespace mdlServidor
