#pragma once
// The client's main window: the multiple-document frame that holds the board
// and its side windows, with the menus, the toolbar, the status bar with its
// eight panels, the turn countdown and the tray blink. Its start-up loads the
// map database; its commands call the session.
#include "Pinturas.h"
#include "VistaCliente.h"
#include "frmMapa.h"
#include "frmInicio.h"
#include "frmMensaje.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace cliente {
class mdlCliente;
}

class mdifrmPrincipal : public QMainWindow, public cliente::VistaPrincipal {
public:
    // carpetaPrograma: the client's own folder, where Cliente.zorv lies.
    mdifrmPrincipal(cliente::mdlCliente& sesion, QString carpetaPrograma);
    ~mdifrmPrincipal() override;

    // Start-up: the tray icon, CargaInicial, then the connection wizard.
    void MDIForm_Load();
    // Ends the client at once, as a Yes to the leaving question does, without
    // asking it: a termination the system asks for has nobody to answer.
    void Terminar();
    void CargaInicial();
    void seteoParametros();
    void cargarInfoMapa();

    // The child windows of the frame. A side window's own code adds itself
    // with its window name; its frame hides instead of closing.
    QMdiArea& Area() { return *area_; }
    // extra: flags of the frame beyond those of every child window.
    QMdiSubWindow* AgregarHija(const QString& ventana, QWidget* contenido, Qt::WindowFlags extra = {});
    QMdiSubWindow* Marco(const QString& ventana) const;
    // A window whose first place is ours: when it first shows it goes to the
    // place lugar gives then, moved inside the area's view as it is at that
    // moment, so that on any screen it shows whole where it can.
    void UbicarAlMostrar(QMdiSubWindow* marco, std::function<QPoint()> lugar);
    // Moves the window to that place, or where it covers least of the windows
    // showing, inside the area's view and clear of its scroll bars.
    void UbicarDentro(QMdiSubWindow* marco, QPoint lugar);
    frmMapa& Mapa() { return *mapa_; }
    frmMensaje& Mensaje() { return *mensaje_; }
    frmInicio* Inicio() const { return inicio_; }

    // The board's pop-up menus ("Acción" and "Agregar Tropa").
    QMenu mnuAccion;
    QMenu mnuAgregar;

    // The toolbar's buttons 1..13 (5 and 8 are separators, null here), the
    // status bar's panels 1..8, every menu item by its name.
    QAction* Boton(int boton) const { return botones_.at(static_cast<size_t>(boton)); }
    QLabel* StatusBar1(int panel) const { return paneles_.at(static_cast<size_t>(panel)); }
    QAction* Menu(const QString& nombre) const;
    QAction* Accion(cliente::ElementoPrincipal elemento) const { return acciones_.at(elemento); }
    QToolBar* Toolbar1() const { return toolbar_; }

    QTimer Timer1;
    QTimer tmrSysTray;
    // The main window's pictures, painted for its screen's device pixel ratio.
    const qreal dpr;
    const Pinturas::ListaImagenes imgLstFichas;
    const Pinturas::ListaImagenes imgLstBotones;
    const QIcon imgSysTrayOK;
    const QIcon imgSysTrayTurno;

    // VistaPrincipal
    void Panel(int panel, const QString& texto) override;
    void PanelImagen(int panel, int imagen) override;
    void BotonImagen(int boton, int imagen) override;
    void Habilitar(cliente::ElementoPrincipal elemento, bool habilitado) override;
    void MostrarElemento(cliente::ElementoPrincipal elemento, bool visible) override;
    void ActualizarMenu() override;
    void IntervaloTimer1(int intervalo) override;
    void HabilitarTmrSysTray(bool habilitado) override;
    void IconoBandeja(bool turno) override;
    void PedirAtencion() override;
    // How often the window has asked the desktop for the player's attention.
    int AtencionesPedidas() const { return atencionesPedidas_; }

    // The commands of the menus and the toolbar.
    void mnuPartidaConectar_Click();
    void mnuPartidaDesconectar_Click();
    void Toolbar1_ButtonClick(int boton);
    // The fixed layout: the board at the corner, the players right of it with
    // the selection under them and the troops panel beside them, the chat under
    // the board. kAltoChat is the chat's height in twips.
    void mnuOrganizar_Click();
    static constexpr int kAltoChat = 1500;
    void MnuBajarServidor_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearMenus();
    void CrearToolbar();
    void CrearStatusBar();
    // A "Ver" item: its check and the visibility of its window go together.
    void Ver(QAction* item, const std::function<cliente::VistaVentana&()>& ventana, bool invertir);
    void MDIForm_Unload();

    cliente::mdlCliente& sesion_;
    QString carpetaPrograma_;
    QMdiArea* area_;
    frmMapa* mapa_;
    frmMensaje* mensaje_;
    QToolBar* toolbar_ = nullptr;
    QPointer<frmInicio> inicio_;
    std::array<QAction*, 14> botones_{};
    std::array<QLabel*, 9> paneles_{};
    std::map<cliente::ElementoPrincipal, QAction*> acciones_;
    std::map<QString, QAction*> menus_;
    std::map<QString, QMdiSubWindow*> marcos_;
    std::map<QMdiSubWindow*, std::function<QPoint()>> primerLugar_;
    int atencionesPedidas_ = 0;
    // Terminar is closing the window: nothing is asked.
    bool terminando_ = false;
    // The "Ver" items in the order their check marks are set, with their windows.
    std::vector<std::pair<QAction*, std::function<cliente::VistaVentana&()>>> ver_;
};
