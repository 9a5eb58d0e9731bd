#pragma once
// The server's only window: its state, the active player's turn state, the turn
// timer, the log and the tray icon. Closing it ends the program.
#include "VistaServidor.h"

#include <QIcon>
#include <QWidget>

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
    explicit frmServer(QWidget* padre = nullptr);
    ~frmServer() override;

    // Starts the server: database, name tables, then listening on the port the
    // command line names. False with the reason reported when it cannot start.
    // The database is the one beside the program unless a folder is given.
    bool Form_Load(const QStringList& argumentos, const QString& carpetaBase = QString());

    void AgregarLog(const QString& linea) override;
    void MostrarEstado(const QString& nombre) override;
    void MostrarEstadoJugadorActivo(const QString& texto) override;
    void MostrarTimer(int segundos) override;
    void MostrarEnviado(const QString& texto) override;
    void MostrarError(const mdlInterfase::ErrorSistema& error) override;
    void Descargar() override;

    // The log with every line written so far.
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
    QStringList logPendiente_;  // lines not shown yet
    void VolcarLog();
    void Reflejar(QPlainTextEdit* espejo, const QString& texto);
    QPlainTextEdit* txtInput_;
    QPlainTextEdit* txtEnviado_;
    QMenu* mnuSysTray_;
    QMessageBox* cajaError_ = nullptr;
    QMessageBox* preguntaSalir_ = nullptr;
    QIcon imgSystray_[2];
    bool blnConfirmarSalida_ = false;
    bool salidaPorMenu_ = false;
    Anfitrion* anfitrion_;
};

// The port the command line names: blank means the default; false for text
// that is not a port number.
bool PuertoDeArgumentos(const QStringList& argumentos, quint16& puerto);

} // namespace mdlServidor
