#pragma once
// The connection wizard, the client's way into a game: organise one (with
// the server started on this machine or one running elsewhere, a new game or
// a saved one) or join one that another player organises. It turns the
// answers into a connection; for a saved game it waits for the server's list
// of saved games, which the session shows in its last stage, and then asks
// the server to load the chosen one.
#include "Dialogo.h"

#include <array>

class CajaNumerica;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedLayout;

class frmComienzo : public Dialogo {
    Q_OBJECT
public:
    frmComienzo(cliente::mdlCliente& sesion, QWidget* principal);

    // Shows stage 0..3 with its caption, its Esc and its Enter buttons.
    void MostrarEtapa(long Indice);
    long Etapa() const;
    // The connection made for a saved game is gone: stage 1 again as before
    // Siguiente, with nothing to ask on closing.
    void ConexionTerminada();

    std::array<QFrame*, 4> fraEtapas{};
    std::array<QPushButton*, 4> cmdAtras{};
    std::array<QPushButton*, 4> cmdSiguiente{};
    std::array<QPushButton*, 4> cmdFinalizar{};
    std::array<QPushButton*, 4> cmdCancelar{};
    // Stage 0.
    QRadioButton* optOrganizar = nullptr;
    QRadioButton* optUnirse = nullptr;
    // Stage 1, with its panel of the server's place.
    QRadioButton* optNueva = nullptr;
    QRadioButton* optGuardada = nullptr;
    QPushButton* cmdAvanzado = nullptr;
    QGroupBox* fraAvanzado = nullptr;
    QRadioButton* optLocal = nullptr;
    QRadioButton* optRemoto = nullptr;
    QLabel* lblServidor = nullptr;
    QLineEdit* txtServidor = nullptr;
    QCheckBox* chkActivarServidor = nullptr;
    QLabel* lblPuerto = nullptr;
    CajaNumerica* txtPuerto = nullptr;
    // Stage 2.
    QLineEdit* txtServidorRemoto = nullptr;
    CajaNumerica* txtPuertoRemoto = nullptr;
    // Stage 3.
    QRadioButton* optUltima = nullptr;
    QRadioButton* optVieja = nullptr;
    QLabel* lblPartidasGuardadas = nullptr;
    QListWidget* lstPartidasGuardadas = nullptr;

    // Conectar has been pressed: closing asks nothing.
    bool blnFinalizando = false;

protected:
    bool AlCerrar() override;

private:
    QFrame* CrearEtapa(int etapa, QWidget* contenido, const QImage& imagen);
    QWidget* CrearBienvenida();
    QWidget* CrearOrganizar();
    QWidget* CrearUnirse();
    QWidget* CrearGuardada();
    void optNueva_Click();
    // Siguiente and Conectar of stages 1 and 2 as the chosen game and the
    // connection for a saved game allow.
    void BotonesDeConexion();
    // The connection Siguiente made to organise a saved game is open, and no
    // seat has been taken on it: the wizard's own, to wait on or give up.
    bool ConexionParaGuardada() const;
    void optLocal_Click();
    void optUltima_Click();
    void lstPartidasGuardadas_Click();
    void cmdAvanzado_Click();
    void cmdAtras_Click();
    void cmdSiguiente_Click();
    void cmdFinalizar_Click();
    // The port of a box when ValidaEntero takes it within its up-down's
    // bounds; 0 after saying it is not valid.
    quint16 PuertoValido(const CajaNumerica& caja);
    // Whether a host was typed; says so when not.
    bool ServidorValido(const QLineEdit& caja, const QString& mensaje);
    // Organising: the port when it and the host are valid; 0 after saying which is not.
    quint16 PuertoParaOrganizar();

    QStackedLayout* etapas_ = nullptr;
    // Above the game options while the panel is hidden, so they stand lower.
    QWidget* espacioOpciones_ = nullptr;
};

class FormularioComienzo : public Formulario<frmComienzo, cliente::VistaComienzo> {
public:
    using Formulario::Formulario;
    void MostrarEtapa(int etapa) override;
    void LimpiarPartidasGuardadas() override;
    void AgregarPartidaGuardada(const QString& fila) override;
    void optUltima(bool visible, bool elegida) override;
    void optVieja(bool visible, bool elegida) override;
    void lblPartidasGuardadas(bool visible) override;
    void ConexionTerminada() override;
};
