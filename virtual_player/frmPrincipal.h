#pragma once
// The virtual player's hidden window: its socket, its two timers, its tray
// icon and menu, and its error report. The game logic is mdlVP's.
#include "Catalogo.h"
#include "Entorno.h"
#include "Tablero.h"
#include "Errores.h"
#include "Mensajes.h"
#include "Parametros.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <array>

class QMessageBox;

class frmPrincipal : public QWidget, public mdlVP::EntornoVP, public mdlVP::VistaTablero {
    Q_OBJECT
public:
    frmPrincipal();
    ~frmPrincipal() override;

    // The start-up sequence; the exit code when the program cannot go on, else 0.
    int Form_Load(const mdlVP::ParametrosVP& parametros);

    // EntornoVP
    void EnviarTexto(const QString& mensaje) override;
    mdlVP::Instante Ahora() override;
    void EsperarHasta(mdlVP::Instante inicio, int milisegundos) override;
    void Vigilancia(bool activa) override;
    void Parpadeo(bool activo) override;
    void Terminar(int codigo) override;
    void MostrarEstado(const QString& estado) override;
    void MostrarEnviado(const QString& mensaje) override;
    void MostrarErrorServidor(const QString& texto) override;
    void MostrarMision(const QString& texto) override;
    void MostrarPais(std::uint8_t pais, int color, int tropas) override;

    // VistaTablero: the board read-out (countries 1 to 50, continents 1 to 6).
    void PrepararFicha(std::uint8_t pais) override;
    void MostrarValor(std::uint8_t pais, float valor) override;
    void MostrarPorcentajeContinente(int continente, double porcentaje) override;
    const QLabel& lblFicha(int pais) const { return lblFicha_[static_cast<size_t>(pais)]; }
    const QLabel& lblValor(int pais) const { return lblValor_[static_cast<size_t>(pais)]; }
    const QLabel& lblPorcentajeContinente(int c) const { return lblPorcentajeContinente_[static_cast<size_t>(c)]; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void wskVP_DataArrival();
    void wskVP_Close();
    void wskVP_Error(QAbstractSocket::SocketError error);
    void tmrActivo_Timer();
    void ReportErr(const mdlInterfase::ErrorSistema& error);
    void Abandonar(const QString& motivo, int codigo);
    void CambiarIcono(const QIcon& icono);

    QTcpSocket wskVP;
    QTimer tmrActivo;
    QTimer tmr_TimeOut;
    QTimer tmrPrimerMensaje;
    QMenu mnuSysTray;
    // Read-outs of the player's view; the window is never shown.
    QLabel lblAgresividad, lblActitud, lblEstado;
    QWidget pctMapa;
    std::array<QLabel, 51> shpFicha_, lblFicha_, lblValor_;
    std::array<QLabel, 7> lblPorcentajeContinente_;
    QPlainTextEdit txtEnviado, txtRecibido, txtErrores, txtMision;
    mdlInterfase::BufferRecepcion buffer_{Catalogo::JuezDe(Catalogo::Sentido::DelServidor)};
    QTimer tmrRetenido;  // releases a message that looked cut short when no more bytes come
    bool lecturaPendiente_ = false;
    bool blnIconoTurno = false;
    bool terminado_ = false;
    bool conectado_ = false;
    double escalaPausa_ = 1.0;
    std::array<QIcon, 7> imgLstSysTrayOK, imgLstSysTrayActivo, imgLstSysTrayError;
    QPointer<QMessageBox> cajaError_;
};
