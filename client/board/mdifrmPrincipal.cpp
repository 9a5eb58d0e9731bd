/*
 * Runs the main window: it hosts the child windows in an MDI area, builds the menus, toolbar and
 * status bar, and turns clicks into calls on the session. Commands run inside the session's
 * Atrapar, which gets the routine and window names. Items are registered while they are built, by
 * element in acciones_ and by object name in menus_, and Habilitar, MostrarElemento and the
 * toolbar find them there later. ver_ pairs each "Ver" item with its window so that check marks
 * and visibility can follow each other. After construction MDIForm_Load loads the map and shows
 * the first windows; closeEvent and the destructor both end in MDIForm_Unload.
 */
#include "mdifrmPrincipal.h"

#include "AyudaVentanas.h"
#include "BaseDatos.h"
#include "BaseMapa.h"
#include "Catalogo.h"
#include "Reglas.h"
#include "RotuloValor.h"
#include "mdlCliente.h"
#include "mdlSysTray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <optional>

using cliente::ElementoPrincipal;
using E = ElementoPrincipal;
using namespace cliente::EstiloMsg;

namespace {

// Goes with the routine's name into every Atrapar call below.
const char* const kVentana = "mdifrmPrincipal";

} // namespace

// The image lists and icons are drawn for dpr. Members are initialised in the order the class
// declares them, not in the order of this list, so dpr has to be declared ahead of everything that
// takes it.
mdifrmPrincipal::mdifrmPrincipal(cliente::mdlCliente& sesion, QString carpetaPrograma)
    : dpr(qApp->devicePixelRatio()), imgLstFichas(Pinturas::ListaFichas(dpr)), imgLstBotones(Pinturas::ListaBotones(dpr)),
      imgSysTrayOK(Icono(Pinturas::BandejaNormal(22, dpr))), imgSysTrayTurno(Icono(Pinturas::BandejaTurno(22, dpr))),
      sesion_(sesion), carpetaPrograma_(std::move(carpetaPrograma)), area_(new QMdiArea(this)),
      mapa_(new frmMapa(sesion)), mensaje_(new frmMensaje(sesion))
{
    setObjectName(QStringLiteral("mdifrmPrincipal"));
    setWindowTitle(QStringLiteral("ZentarNet"));
    setWindowIcon(Icono(Pinturas::IconoPrograma(32, dpr)));
    area_->setObjectName(QStringLiteral("areaHijas"));
    // A window that reaches past the view, on a small screen or moved there,
    // stays within reach of the scroll bars.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    CrearMenus();
    // The map receives the addresses of two menus that are members of this window, so it may use
    // them only while this window exists.
    mapa_->Menus(&mnuAccion, &mnuAgregar);
    CrearToolbar();
    CrearStatusBar();
    AgregarHija(QStringLiteral("frmMapa"), mapa_);
    // While the notice shows the board takes no clicks: a click there, or any
    // other window that comes forward, must not hide the notice's Aceptar.
    QMdiSubWindow* aviso = AgregarHija(QStringLiteral("frmMensaje"), mensaje_, Qt::WindowStaysOnTopHint);
    // Its window menu does not offer to take that away ("Stay on Top", the one item with a check).
    for (QAction* a : aviso->systemMenu()->actions())
        if (a->isCheckable())
            a->setVisible(false);
    aviso->hide();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    tmrSysTray.setObjectName(QStringLiteral("tmrSysTray"));
    // Only the interval is set here. The ticks, two a second, begin when HabilitarTmrSysTray
    // starts the timer; Timer1 gets its interval from IntervaloTimer1.
    tmrSysTray.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, [this] { sesion_.Timer1_Timer(); });
    connect(&tmrSysTray, &QTimer::timeout, this, [this] { sesion_.tmrSysTray_Timer(); });
}

mdifrmPrincipal::~mdifrmPrincipal()
{
    // A window that was closed has already been through MDIForm_Unload in closeEvent, so its steps
    // have to bear running twice. This call covers a window destroyed without a close.
    MDIForm_Unload();
}

// Finds an item by the object name it got in CrearMenus, such as "mnuPartidaSalir". An unknown
// name gives null.
QAction* mdifrmPrincipal::Menu(const QString& nombre) const
{
    const auto it = menus_.find(nombre);
    return it == menus_.end() ? nullptr : it->second;
}

// Wraps a widget in an MDI frame and records the frame in marcos_. The contents must already have
// their title and icon, since both are copied once, here. The flags name only a title, a system
// menu and a close button, so the frame has no minimise or maximise button. A second window under
// the same name would replace the first in marcos_.
QMdiSubWindow* mdifrmPrincipal::AgregarHija(const QString& ventana, QWidget* contenido, Qt::WindowFlags extra)
{
    QMdiSubWindow* marco = area_->addSubWindow(contenido, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | extra);
    // addSubWindow sets this attribute on the frames it makes. Left on, an accepted close would
    // delete the frame and leave dangling pointers in marcos_ and in whoever holds the returned
    // one.
    marco->setAttribute(Qt::WA_DeleteOnClose, false);
    marco->setObjectName(ventana);
    marco->setWindowTitle(contenido->windowTitle());
    marco->setWindowIcon(contenido->windowIcon().isNull() ? windowIcon() : contenido->windowIcon());
    // Through this filter eventFilter sees the frame's first show, to place it, and its close, to
    // turn it into a hide.
    marco->installEventFilter(this);
    marco->adjustSize();
    marcos_[ventana] = marco;
    return marco;
}

// Gives null for a window that was not added, and mnuOrganizar_Click relies on that to skip the
// frames it does not find.
QMdiSubWindow* mdifrmPrincipal::Marco(const QString& ventana) const
{
    const auto it = marcos_.find(ventana);
    return it == marcos_.end() ? nullptr : it->second;
}

// Keeps a function instead of a point, so the place is worked out when the frame first shows, from
// the sizes and positions of that moment. A second call before that show replaces the first; a
// call after it counts for the next show.
void mdifrmPrincipal::UbicarAlMostrar(QMdiSubWindow* marco, std::function<QPoint()> lugar)
{
    primerLugar_[marco] = std::move(lugar);
}

void mdifrmPrincipal::UbicarDentro(QMdiSubWindow* marco, QPoint lugar)
{
    // Clear of the right and bottom edges by a scroll bar's width: a scroll
    // bar that shows later, or a view a few pixels smaller, covers none of it.
    const int margen = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    // Only frames that show take up room. The frame being placed is left out, or its present
    // position would block the place it may want to keep.
    std::vector<QRect> ocupados;
    for (const QMdiSubWindow* otro : area_->subWindowList())
        if (otro != marco && otro->isVisible())
            ocupados.push_back(otro->geometry());
    // With a view of 1000 by 700 and scroll bars 16 wide, LugarLibre is given 984 by 684 to work
    // with.
    marco->move(LugarLibre(marco->size(), lugar, ocupados, area_->viewport()->size() - QSize(margen, margen)));
}

bool mdifrmPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* marco = qobject_cast<QMdiSubWindow*>(objeto);
    if (marco && evento->type() == QEvent::Show) {
        // The entry is used once: it is erased, so later shows leave the frame where the user has
        // moved it. It is moved out and erased before donde() runs, so the iterator is no longer
        // needed if that function changes primerLugar_.
        if (const auto lugar = primerLugar_.find(marco); lugar != primerLugar_.end()) {
            const std::function<QPoint()> donde = std::move(lugar->second);
            primerLugar_.erase(lugar);
            UbicarDentro(marco, donde());
        }
    }
    // A child window's close box only hides it, until the whole program closes.
    if (marco && evento->type() == QEvent::Close && !sesion_.blnCerrandoAplicacion) {
        // Returning true keeps the event from reaching the frame, so nothing else acts on the
        // close. The hide comes before ActualizarMenu because that reads whether each window is
        // visible.
        evento->ignore();
        marco->hide();
        ActualizarMenu();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Builds the menu bar and the two pop-up menus. item creates an action and registers it by name,
// and trap wraps a command in Atrapar. What the session must reach by element is put in acciones_
// as well; an item missing there cannot be enabled, hidden or triggered from the toolbar.
void mdifrmPrincipal::CrearMenus()
{
    // The lambdas below keep hold of this object after the method returns, so it has to live as
    // long as the menus do.
    cliente::VistaCliente& vista = sesion_.Vista();
    auto item = [this](QMenu* menu, const char* nombre, const QString& texto, const std::function<void()>& accion,
                       const QKeySequence& atajo = {}) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setShortcut(atajo);
        // An empty function leaves the action unconnected. The "Ver" items use this, because their
        // handler needs the action itself, which exists only once item has returned.
        if (accion)
            QObject::connect(a, &QAction::triggered, this, [accion] { accion(); });
        menus_[a->objectName()] = a;
        return a;
    };
    // rutina is kept as a bare pointer until the item is chosen, so it must point to text that
    // lasts. String literals do, including the names in the table of amounts further down.
    auto trap = [this](const char* rutina, std::function<void()> cuerpo) {
        return [this, rutina, cuerpo] { sesion_.Atrapar(rutina, cuerpo, kVentana); };
    };
    QMenuBar* barra = menuBar();
    QMenu* partida = barra->addMenu(QStringLiteral("&Partida"));
    partida->setObjectName(QStringLiteral("mnuPartida"));
    // Handlers with a _Click method of their own call Atrapar inside it, so their items are passed
    // without trap.
    acciones_[E::mnuPartidaConectar] =
        item(partida, "mnuPartidaConectar", QStringLiteral("&Conectar..."), [this] { mnuPartidaConectar_Click(); });
    acciones_[E::mnuPartidaDesconectar] =
        item(partida, "mnuPartidaDesconectar", QStringLiteral("&Desconectar"), [this] { mnuPartidaDesconectar_Click(); });
    acciones_[E::mnuPartidaDesconectar]->setEnabled(false);
    acciones_[E::mnuPartidaResincronizar] = item(partida, "mnuPartidaResincronizar", QStringLiteral("&Resincronizar"),
                                                 trap("mnuPartidaResincronizar_Click", [this] { sesion_.cResincronizar(); }));
    acciones_[E::mnuPartidaGuardar] =
        item(partida, "mnuPartidaGuardar", QStringLiteral("&Guardar..."),
             trap("mnuPartidaGuardar_Click", [this] { sesion_.cPedirPartidasGuardadas(); }), QKeySequence(QStringLiteral("Ctrl+G")));
    partida->addSeparator();
    acciones_[E::MnuOpciones] = item(partida, "MnuOpciones", QStringLiteral("&Opciones..."),
                                     trap("MnuOpciones_Click", [this, &vista] { sesion_.MostrarFormulario(vista.frmOpciones(), 1); }));
    partida->addSeparator();
    // Leaving goes through close(), so closeEvent still asks its question when a game is on.
    item(partida, "mnuPartidaSalir", QStringLiteral("&Salir"), [this] { close(); });

    QMenu* ver = barra->addMenu(QStringLiteral("Ver"));
    ver->setObjectName(QStringLiteral("mnuVer"));
    // Each "Ver" item with its window, and its place in the order in which
    // the check marks follow the windows.
    struct ItemVer {
        const char* nombre;
        const char* texto;
        std::function<cliente::VistaVentana&()> ventana;
        size_t orden;
        // The item as the control table reaches it, when it does.
        std::optional<E> elemento = {};
    };
    const ItemVer itemsVer[] = {
        {"mnuVerMapa", "Mapa", [&vista]() -> cliente::VistaVentana& { return vista.frmMapa(); }, 1},
        {"mnuVerJugadores", "Jugadores", [&vista]() -> cliente::VistaVentana& { return vista.frmJugadores(); }, 4},
        {"mnuVerChat", "Chat", [&vista]() -> cliente::VistaVentana& { return vista.frmChat(); }, 5},
        {"mnuVerSeleccion", "Selección", [&vista]() -> cliente::VistaVentana& { return vista.frmSeleccion(); }, 7},
        {"mnuVerDados", "Dados", [&vista]() -> cliente::VistaVentana& { return vista.frmDados(); }, 6},
        {"mnuVerMision", "Misión", [&vista]() -> cliente::VistaVentana& { return vista.frmMision(); }, 3, E::mnuVerMision},
        {"mnuVerTarjetas", "Tarjetas", [&vista]() -> cliente::VistaVentana& { return vista.frmTarjetas(); }, 2, E::mnuVerTarjetas},
        {"mnuVerTropasDisponibles", "Tropas Disponibles",
         [&vista]() -> cliente::VistaVentana& { return vista.frmTropasDisponibles(); }, 8},
        {"mnuVerInfo", "Información", [&vista]() -> cliente::VistaVentana& { return vista.frmPropiedades(); }, 0},
    };
    // Each pair goes to the slot given by orden, not by its row: "Información" is last in the menu
    // but takes slot 0, and "Mapa" is first but takes slot 1. The orden values must be 0 to 8 with
    // none repeated. A repeat would leave a slot with no action and no window, which
    // ActualizarMenu would then use, and a 9 would make at() throw.
    ver_.resize(std::size(itemsVer));
    for (const ItemVer& v : itemsVer) {
        QAction* a = item(ver, v.nombre, QString::fromUtf8(v.texto), {});
        a->setCheckable(true);
        // The table is local to this method, so the handler and ver_ each keep their own copy of
        // the function.
        const auto ventana = v.ventana;
        QObject::connect(a, &QAction::triggered, this, [this, a, ventana] { Ver(a, ventana, false); });
        ver_.at(v.orden) = {a, ventana};
        // Only "Misión" and "Tarjetas" have an element, and these are the two windows that also
        // have a toolbar button.
        if (v.elemento)
            acciones_[*v.elemento] = a;
    }

    QMenu* juego = barra->addMenu(QStringLiteral("&Juego"));
    juego->setObjectName(QStringLiteral("mnuJuego"));
    // The countries are read from the session when the item is chosen, not when the menu is built:
    // the lambda captures only this. The same holds for the attack and move items.
    acciones_[E::mnuJuegoAgregar] =
        item(juego, "mnuJuegoAgregar", QStringLiteral("Agregar Tropas"),
             trap("mnuJuegoAgregar_Click", [this] { sesion_.cAgregarTropas(sesion_.byPaisOrigen, 1); }),
             QKeySequence(QStringLiteral("Ctrl+P")));
    acciones_[E::mnuJuegoAtacar] =
        item(juego, "mnuJuegoAtacar", QStringLiteral("Atacar"),
             trap("mnuJuegoAtacar_Click", [this] { sesion_.cAtacar(sesion_.byPaisOrigen, sesion_.byPaisDestino); }),
             QKeySequence(QStringLiteral("Ctrl+A")));
    acciones_[E::mnuJuegoMover] =
        item(juego, "mnuJuegoMover", QStringLiteral("Mover Tropas"),
             trap("mnuJuegoMover_Click", [this] { sesion_.cMover(sesion_.byPaisOrigen, sesion_.byPaisDestino, 1, 1); }),
             QKeySequence(QStringLiteral("Ctrl+M")));
    juego->addSeparator();
    acciones_[E::mnuJuegoTomar] = item(juego, "mnuJuegoTomar", QStringLiteral("Tomar Tarjeta"),
                                       trap("mnuJuegoTomar_Click", [this] { sesion_.cTomarTarjeta(); }),
                                       QKeySequence(QStringLiteral("Ctrl+T")));
    juego->addSeparator();
    acciones_[E::mnuJuegoFinalizar] = item(juego, "mnuJuegoFinalizar", QStringLiteral("Finalizar Turno"),
                                           trap("mnuJuegoFinalizar_Click", [this] { sesion_.cFinTurno(); }),
                                           QKeySequence(QStringLiteral("Ctrl+F")));

    QMenu* ventana = barra->addMenu(QStringLiteral("Ventana"));
    ventana->setObjectName(QStringLiteral("mnuVentana"));
    // Below its own item the menu lists the child windows that show.
    QObject::connect(ventana, &QMenu::aboutToShow, this, [this, ventana, item] {
        // clear() deletes the actions the menu owns, the previous "Organizar Ventanas" among them.
        // item then creates it again and puts the new pointer in menus_, so a pointer obtained
        // from Menu before this opening must not be used after it.
        ventana->clear();
        item(ventana, "mnuOrganizar", QStringLiteral("Organizar Ventanas"), [this] { mnuOrganizar_Click(); });
        ventana->addSeparator();
        for (QMdiSubWindow* marco : area_->subWindowList())
            if (!marco->isHidden()) {
                QAction* a = ventana->addAction(marco->windowTitle());
                // The frame is held by pointer. That works because closing a frame does not delete
                // it, and the list is made anew at each opening.
                QObject::connect(a, &QAction::triggered, this, [this, marco] { area_->setActiveSubWindow(marco); });
            }
    });
    // This first item puts "mnuOrganizar" in menus_ before the menu has ever been opened.
    item(ventana, "mnuOrganizar", QStringLiteral("Organizar Ventanas"), [this] { mnuOrganizar_Click(); });

    QMenu* administracion = barra->addMenu(QStringLiteral("&Administración"));
    administracion->setObjectName(QStringLiteral("MnuAdministracion"));
    // The element stands for the whole menu: disabling or hiding it acts on the menu's title in
    // the bar, not on a single item.
    acciones_[E::MnuAdministracion] = administracion->menuAction();
    item(administracion, "MnuCambiarAdministrador", QStringLiteral("&Cambiar Administrador"),
         trap("MnuCambiarAdministrador_Click", [this, &vista] { sesion_.MostrarFormulario(vista.frmCambioAdm(), 1); }));
    acciones_[E::mnuAsignarJV] =
        item(administracion, "mnuAsignarJV", QStringLiteral("&Asignar Jugador Virtual"),
             trap("mnuAsignarJV_Click", [this, &vista] { sesion_.MostrarFormulario(vista.frmJugadorVirtual(), 1); }));
    administracion->addSeparator();
    acciones_[E::MnuBajarServidor] =
        item(administracion, "MnuBajarServidor", QStringLiteral("&Bajar Servidor"), [this] { MnuBajarServidor_Click(); });

    QMenu* ayuda = barra->addMenu(QStringLiteral("Ay&uda"));
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    ayuda->addSeparator();
    item(ayuda, "mnuAcercaDe", QStringLiteral("Acerca de..."),
         trap("mnuAcercaDe_Click", [this, &vista] { sesion_.MostrarFormulario(vista.frmCreditos(), 1); }));

    // The board's pop-up menus, never on the menu bar.
    mnuAccion.setTitle(QStringLiteral("Acción"));
    mnuAccion.setObjectName(QStringLiteral("mnuAccion"));
    acciones_[E::mnuAtacar] = item(&mnuAccion, "mnuAtacar", QStringLiteral("Atacar País"),
                                   trap("mnuAtacar_Click", [this] { sesion_.cAtacar(sesion_.byPaisOrigen, sesion_.byPaisDestino); }));
    mnuAccion.addSeparator();
    acciones_[E::mnuMover] =
        item(&mnuAccion, "mnuMover", QStringLiteral("Mover Tropa"),
             trap("mnuMover_Click", [this] { sesion_.cMover(sesion_.byPaisOrigen, sesion_.byPaisDestino, 1, 1); }));
    mnuAgregar.setTitle(QStringLiteral("Agregar Tropa"));
    mnuAgregar.setObjectName(QStringLiteral("mnuAgregar"));
    // As with the administration menu, this element is the menu's own action, while the four
    // amounts below have elements of their own.
    acciones_[E::mnuAgregar] = mnuAgregar.menuAction();
    struct Agregar {
        const char* nombre;
        const char* texto;
        int cantidad;
        E elemento;
    };
    // "Agregar todas" places every troop the player still has to place.
    for (const Agregar& a : {Agregar{"mnuAgregar1", "Agregar 1 tropa", 1, E::mnuAgregar1},
                             Agregar{"mnuAgregar5", "Agregar 5 tropas", 5, E::mnuAgregar5},
                             Agregar{"mnuAgregar10", "Agregar 10 tropas", 10, E::mnuAgregar10},
                             Agregar{"mnuAgregarTodas", "Agregar todas las tropas", 0, E::mnuAgregarTodas}}) {
        // An amount of 0 marks "Agregar todas", which is set apart by the separator.
        if (a.cantidad == 0)
            mnuAgregar.addSeparator();
        const int cantidad = a.cantidad;
        acciones_[a.elemento] = item(&mnuAgregar, a.nombre, QString::fromUtf8(a.texto), trap(a.nombre, [this, cantidad] {
                                         // The amount is settled at the click. "Agregar 5 tropas"
                                         // sends 5; "Agregar todas" has 0, so it reads the
                                         // player's TropasDisponibles at that moment and with 12
                                         // left sends 12. Read while building the menu, the figure
                                         // would be out of date by the time of the click.
                                         const std::int16_t n = cantidad > 0
                                                                    ? static_cast<std::int16_t>(cantidad)
                                                                    : sesion_.vecJugadores(sesion_.intMiColor).TropasDisponibles;
                                         sesion_.cAgregarTropas(sesion_.byPaisOrigen, n);
                                     }));
    }
    for (auto& [nombre, accion] : menus_)
        accion->setStatusTip(QString());
}

// Creates the buttons and files each action twice: in botones_ by number, for BotonImagen, and in
// acciones_ by element, for Habilitar. The number is also what Toolbar1_ButtonClick switches on,
// so a new button needs a row here and a case there.
void mdifrmPrincipal::CrearToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    struct BotonToolbar {
        int boton;
        const char* texto;
        E elemento;
    };
    const BotonToolbar botones[] = {
        {1, "Conectar/Desconectar", E::Boton1}, {2, "Resincronizar Partida", E::Boton2}, {3, "Opciones", E::Boton3},
        {4, "Guardar partida", E::Boton4},      {6, "Mostrar Misión", E::Boton6},        {7, "Mostrar Tarjetas", E::Boton7},
        {9, "Agregar Tropas", E::Boton9},       {10, "Atacar", E::Boton10},              {11, "Mover Tropa", E::Boton11},
        {12, "Tomar Tarjeta", E::Boton12},      {13, "Fin Turno", E::Boton13},
    };
    for (const BotonToolbar& b : botones) {
        // Buttons 5 and 8 are separators.
        if (b.boton == 6 || b.boton == 9)
            toolbar_->addSeparator();
        const QString texto = QString::fromUtf8(b.texto);
        QAction* a = toolbar_->addAction(Icono(imgLstBotones.Imagen(Pinturas::ImagenBoton(b.boton))), texto);
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.boton));
        a->setToolTip(texto);
        a->setStatusTip(QString());
        // The button shows just an icon, so the text is given to it as the name that assistive
        // tools read out.
        if (QWidget* boton = toolbar_->widgetForAction(a))
            boton->setAccessibleName(texto);
        botones_[static_cast<size_t>(b.boton)] = a;
        acciones_[b.elemento] = a;
        const int boton = b.boton;
        QObject::connect(a, &QAction::triggered, this, [this, boton] { Toolbar1_ButtonClick(boton); });
    }
    // Comes after the loop, which fills the botones_ entry that BotonImagen looks up. It replaces
    // the picture the loop gave button 1 and records the new number in the "imagen" property.
    BotonImagen(1, 12);
}

void mdifrmPrincipal::CrearStatusBar()
{
    // This table and the widths below are indexed by panel number, 1 to 8. Entry 0 is a filler,
    // and an empty tip makes the panel's name "Panel 3" or "Panel 7".
    static const char* const tips[] = {"", "Intercambio de información con el Servidor", "Mi color", "", "Tipo de Ronda",
                                       "Estado del Juego", "Administración", "", "Tiempo del turno"};
    // In pixels, where 0 means no fixed width. The six fixed panels take 444 in all, and panels 3
    // and 7 share what is left through their stretch factor of 1.
    static constexpr int anchos[] = {0, 22, 22, 0, 130, 170, 44, 0, 56};
    auto* panel = new QWidget(this);
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(2, 0, 2, 0);
    fila->setSpacing(3);
    for (int p = 1; p <= 8; ++p) {
        const QString tip = QString::fromUtf8(tips[p]);
        auto* l = new RotuloValor(panel, "panel", tip.isEmpty() ? QStringLiteral("Panel %1").arg(p) : tip);
        l->setObjectName(QStringLiteral("panel%1").arg(p));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(tip);
        if (anchos[p] > 0)
            l->setFixedWidth(anchos[p]);
        fila->addWidget(l, anchos[p] > 0 ? 0 : 1);
        paneles_[static_cast<size_t>(p)] = l;
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(panel, 1);
}

// Panels count from 1, as CrearStatusBar creates them; entry 0 is never given a label.
void mdifrmPrincipal::Panel(int panel, const QString& texto)
{
    paneles_.at(static_cast<size_t>(panel))->setText(texto);
}

// Image 0 means none and empties the label, text included. Any other number is looked up in the
// list of tokens.
void mdifrmPrincipal::PanelImagen(int panel, int imagen)
{
    QLabel* l = paneles_.at(static_cast<size_t>(panel));
    if (imagen == 0)
        l->clear();
    else
        l->setPixmap(QPixmap::fromImage(imgLstFichas.Imagen(imagen)));
    // The number is stored beside the picture, since a pixmap cannot tell which image it was made
    // from.
    l->setProperty("imagen", imagen);
}

void mdifrmPrincipal::BotonImagen(int boton, int imagen)
{
    QAction* a = botones_.at(static_cast<size_t>(boton));
    a->setIcon(Icono(imgLstBotones.Imagen(imagen)));
    a->setProperty("imagen", imagen);
}

// The guard overrides the caller, so asking to enable connecting before the map is loaded switches
// it off instead. The request is not remembered: someone has to ask again after loading, as
// CargaInicial does. An element that was never registered makes at() throw.
void mdifrmPrincipal::Habilitar(ElementoPrincipal elemento, bool habilitado)
{
    // Without the map nothing can be played: connecting stays off.
    if ((elemento == E::Boton1 || elemento == E::mnuPartidaConectar) && !sesion_.blnMapaCargado)
        habilitado = false;
    acciones_.at(elemento)->setEnabled(habilitado);
}

void mdifrmPrincipal::MostrarElemento(ElementoPrincipal elemento, bool visible)
{
    acciones_.at(elemento)->setVisible(visible);
}

void mdifrmPrincipal::ActualizarMenu()
{
    sesion_.Atrapar(
        "ActualizarMenu",
        [this] {
            // setChecked does not emit triggered, so correcting a mark here does not run Ver and
            // cannot show or hide a window.
            for (auto& [item, ventana] : ver_)
                item->setChecked(ventana().Visible());
        },
        kVentana);
}

// An interval of zero or less stops the timer. A positive one starts it, or starts the count again
// from zero if it was already running.
void mdifrmPrincipal::IntervaloTimer1(int intervalo)
{
    if (intervalo <= 0)
        Timer1.stop();
    else
        Timer1.start(intervalo);
}

void mdifrmPrincipal::HabilitarTmrSysTray(bool habilitado)
{
    if (habilitado)
        tmrSysTray.start();
    else
        tmrSysTray.stop();
}

void mdifrmPrincipal::IconoBandeja(bool turno)
{
    mdlSysTray::CambiarIconoBandeja(this, turno ? imgSysTrayTurno : imgSysTrayOK);
}

void mdifrmPrincipal::PedirAtencion()
{
    // The tray's blink tells it where there is a tray.
    if (mdlSysTray::IconoPresente())
        return;
    // Counts the requests made where there is no tray icon, even when the window is active and
    // alert() shows nothing.
    ++atencionesPedidas_;
    QApplication::alert(this);
}

// The item's check decides, not the window's real state, so the two must agree before a click. If
// the chat were hidden by its close box and its mark stayed on, the next click would clear the
// mark and hide a hidden window. This is why eventFilter calls ActualizarMenu after hiding a
// frame.
void mdifrmPrincipal::Ver(QAction* item, const std::function<cliente::VistaVentana&()>& ventana, bool invertir)
{
    sesion_.Atrapar(
        "mnuVer_Click",
        [&] {
            // The menu has already turned its own check; the toolbar turns it here.
            if (invertir)
                item->setChecked(!item->isChecked());
            if (item->isChecked())
                ventana().Mostrar(0);
            else
                ventana().Ocultar();
        },
        kVentana);
}

void mdifrmPrincipal::Toolbar1_ButtonClick(int boton)
{
    sesion_.Atrapar(
        "Toolbar1_ButtonClick",
        [&] {
            // A button with a twin in the menus triggers that item, so both take the same path,
            // with the menu routine's name in the inner Atrapar.
            auto menu = [this](E elemento) { acciones_.at(elemento)->trigger(); };
            // The toolbar turns the "Ver" item's check itself.
            auto ver = [this](E elemento) {
                // acciones_ knows the action but not its window, so the pair is looked up in ver_.
                // Unlike a menu click, this calls Ver directly and the action is not triggered.
                QAction* item = acciones_.at(elemento);
                for (auto& [a, ventana] : ver_)
                    if (a == item)
                        Ver(item, ventana, true);
            };
            switch (boton) {
            // This button calls the handlers directly because its meaning depends on the
            // connection, while the menu has two separate items.
            case 1:
                // A connection on its way counts: a second one is never started beside it.
                if (sesion_.SocketActivo())
                    mnuPartidaDesconectar_Click();
                else
                    mnuPartidaConectar_Click();
                break;
            case 2:
                menu(E::mnuPartidaResincronizar);
                break;
            case 3:
                menu(E::MnuOpciones);
                break;
            case 4:
                menu(E::mnuPartidaGuardar);
                break;
            case 6:
                ver(E::mnuVerMision);
                break;
            case 7:
                ver(E::mnuVerTarjetas);
                break;
            case 9:
                menu(E::mnuJuegoAgregar);
                break;
            case 10:
                menu(E::mnuJuegoAtacar);
                break;
            case 11:
                menu(E::mnuJuegoMover);
                break;
            case 12:
                menu(E::mnuJuegoTomar);
                break;
            case 13:
                menu(E::mnuJuegoFinalizar);
                break;
            default:
                break;
            }
        },
        kVentana);
}

void mdifrmPrincipal::mnuPartidaConectar_Click()
{
    sesion_.Atrapar(
        "mnuPartidaConectar_Click", [this] { sesion_.MostrarFormulario(sesion_.Vista().frmComienzo(), 1); }, kVentana);
}

void mdifrmPrincipal::mnuPartidaDesconectar_Click()
{
    sesion_.Atrapar(
        "mnuPartidaDesconectar_Click",
        [this] {
            // The second button, No, is the default, so pressing Enter without reading keeps the
            // player connected.
            if (sesion_.Vista().Cuadros().MsgBox(QStringLiteral("¿Está seguro que desea desconectarse de la partida?"),
                                                 vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Atención")) == vbYes)
                sesion_.cDesconectar();
        },
        kVentana);
}

void mdifrmPrincipal::MnuBajarServidor_Click()
{
    // Shutting the server down ends the game for everybody: it is asked first.
    sesion_.Atrapar(
        "MnuBajarServidor_Click",
        [this] {
            if (sesion_.Vista().Cuadros().MsgBox(
                    QStringLiteral("¿Está seguro que desea bajar el Servidor? La partida terminará para todos los jugadores."),
                    vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Atención")) == vbYes)
                sesion_.cBajarServidor();
        },
        kVentana);
}

// Lays the frames out around the map, whose size sets everything else. With a map of 700 by 500
// and a players window of 200 by 150, the players go to (700, 0), the selection to (700, 150), the
// chat to (0, 500) with a width of 700, and the troops to (900, 0). Without the players window the
// selection is not moved and the troops go to (700, 0). The map needs no null check because the
// constructor adds it.
void mdifrmPrincipal::mnuOrganizar_Click()
{
    sesion_.Atrapar(
        "mnuOrganizar_Click",
        [this] {
            QMdiSubWindow* mapa = Marco(QStringLiteral("frmMapa"));
            const int ancho = mapa->width();
            const int alto = mapa->height();
            mapa->move(0, 0);
            int derecha = ancho;
            if (QMdiSubWindow* jugadores = Marco(QStringLiteral("frmJugadores"))) {
                jugadores->move(ancho, 0);
                derecha += jugadores->width();
                if (QMdiSubWindow* seleccion = Marco(QStringLiteral("frmSeleccion")))
                    seleccion->move(ancho, jugadores->height());
            }
            // The chat is made tall enough for a few lines of its font.
            if (QMdiSubWindow* chat = Marco(QStringLiteral("frmChat")))
                chat->setGeometry(0, alto, ancho, Px(kAltoChat));
            // The troops panel stands right of the players, where it hides no country.
            if (QMdiSubWindow* tropas = Marco(QStringLiteral("frmTropasDisponibles")))
                tropas->move(derecha, 0);
        },
        kVentana);
}

// Must run before cargarInfoMapa, which calculates the cells of the grid that gets its dimensions
// here.
void mdifrmPrincipal::seteoParametros()
{
    sesion_.Atrapar("seteoParametros", [this] { mapa_->rejilla.Dimensiones(100, 50); }, kVentana);
}

// Needs the database open, which CargaInicial sees to. It calculates the grid's cells, reads the
// map data against that grid, then hands the data to the map window, the session and the
// catalogue.
void mdifrmPrincipal::cargarInfoMapa()
{
    sesion_.Atrapar(
        "cargarInfoMapa",
        [this] {
            mapa_->rejilla.CalcularCeldas(frmMapa::TamanoMapa);
            const DatosMapa datos = LeerBaseMapa(mapa_->rejilla, frmMapa::Elementos - 1);
            mapa_->CargarMundo(datos);
            for (long c = 1; c <= Reglas::CantidadColores; ++c) {
                sesion_.vecColores(c) = datos.coloresFicha[static_cast<size_t>(c)];
                sesion_.vecColoresTexto(c) = datos.coloresTexto[static_cast<size_t>(c)];
            }
            // Countries count from 1 and entry 0 of the names is not used: 43 entries give
            // Redim(42) and a loop over countries 1 to 42.
            sesion_.vecPaises.Redim(static_cast<int>(datos.nombres.size()) - 1);
            for (size_t k = 1; k < datos.nombres.size(); ++k) {
                sesion_.vecPaises(static_cast<long>(k)).Nombre = datos.nombres[k];
                // A number without a name still gets its empty entry in the session, but no token
                // on the map.
                if (!datos.nombres[k].isEmpty())
                    mapa_->PrepararFicha(static_cast<int>(k), datos.nombres[k]);
            }
            Catalogo::EstablecerUltimoPais(datos.ultimoPais);
            // Set last, so that it is true only when everything above has completed. If a step
            // throws, the flag is not reached and Habilitar keeps connecting off.
            sesion_.blnMapaCargado = true;
        },
        kVentana);
}

// Runs the start-up in a fixed order: splash, session, grid size, map data, then buttons and
// windows. The buttons wait for the map because Habilitar looks at blnMapaCargado.
void mdifrmPrincipal::CargaInicial()
{
    sesion_.Atrapar(
        "CargaInicial",
        [this] {
            inicio_ = new frmInicio();
            inicio_->show();
            // Draws the splash at once. Otherwise its painting would wait for the event loop,
            // which does not get its turn while this method is loading.
            inicio_->repaint();
            sesion_.CargaInicialSesion();
            seteoParametros();
            // The lambda is called on the spot and limits the life of reporte: it exists while the
            // database is being opened and is destroyed before the map is shown.
            const bool abierta = [this] {
                mdlInterfase::ReportadorLocal reporte(sesion_.ReportadorSesion());
                return mdlInterfase::conectarBaseDatos(QStringLiteral("Cliente.zorv"),
                                                       mdlInterfase::ModoBaseDatos::SoloLectura, carpetaPrograma_);
            }();
            mapa_->Mostrar(0);
            // A missing or broken map was reported once already: nothing more is read.
            if (abierta) {
                cargarInfoMapa();
                mdlInterfase::desconectarBaseDatos();
            }
            // With no map loaded these two calls leave connecting disabled, in spite of the true.
            Habilitar(E::Boton1, true);
            Habilitar(E::mnuPartidaConectar, true);
            cliente::VistaCliente& vista = sesion_.Vista();
            vista.frmTarjetas().Ocultar();
            vista.frmPropiedades().Ocultar();
            vista.frmMision().Ocultar();
            vista.frmJugadores().Mostrar(0);
            vista.frmChat().Mostrar(0);
            vista.frmSeleccion().Mostrar(0);
            vista.frmDados().Ocultar();
            vista.frmTropasDisponibles().Mostrar(0);
            // Comes after all the shows and hides above, whose result it copies into the check
            // marks.
            ActualizarMenu();
        },
        kVentana);
}

void mdifrmPrincipal::MDIForm_Load()
{
    sesion_.Atrapar(
        "MDIForm_Load",
        [this] {
            mdlSysTray::AgregarIconoBandeja(this, QStringLiteral("ZentarNet"), imgSysTrayOK);
            // Has to be false before any child window can be closed, because eventFilter turns a
            // close into a hide only while it is.
            sesion_.blnCerrandoAplicacion = false;
            CargaInicial();
            // The wizard opens over the main window once it shows; without
            // the map there is nothing it could connect.
            if (sesion_.blnMapaCargado)
                QTimer::singleShot(0, this, [this] { mnuPartidaConectar_Click(); });
        },
        kVentana);
}

// Asks before leaving, unless the client is disconnected or Terminar has begun the close. A
// refusal leaves the program as it was; otherwise the dialogs that show are closed or hidden and
// the window unloads.
void mdifrmPrincipal::closeEvent(QCloseEvent* evento)
{
    bool salir = true;
    sesion_.Atrapar(
        "MDIForm_QueryUnload",
        [&] {
            cliente::VistaCliente& vista = sesion_.Vista();
            if (!terminando_ && sesion_.lngEstadoCliente != cliente::mdlCliente::Desconectado &&
                vista.Cuadros().MsgBox(QStringLiteral("¿Está seguro que desea abandonar el juego?"),
                                       vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Salir")) != vbYes) {
                salir = false;
                return;
            }
            // From here on eventFilter lets the child windows really close. It is set only after
            // the player has agreed, since a refused exit must leave their close boxes hiding
            // them.
            sesion_.blnCerrandoAplicacion = true;
            if (vista.frmSeleccionColor().Visible())
                vista.frmSeleccionColor().Descargar();
            if (vista.frmComienzo().Visible())
                vista.frmComienzo().Ocultar();
            if (vista.frmCambioAdm().Visible())
                vista.frmCambioAdm().Ocultar();
            if (vista.frmGuardarPartida().Visible())
                vista.frmGuardarPartida().Descargar();
            if (vista.frmOpciones().Visible())
                vista.frmOpciones().Ocultar();
        },
        kVentana);
    // Leaves before MDIForm_Unload, so after a refusal the timers go on and the tray icon stays.
    if (!salir) {
        evento->ignore();
        return;
    }
    MDIForm_Unload();
    evento->accept();
}

void mdifrmPrincipal::Terminar()
{
    // Set before close(), which calls closeEvent directly and finds there that no question is to
    // be asked.
    terminando_ = true;
    close();
    // Every event loop ends, a box's or a dialog's too, also while a window
    // of the program's own (the splash) still shows: nothing waits for an answer.
    QCoreApplication::exit(0);
}

void mdifrmPrincipal::MDIForm_Unload()
{
    // The timers' ticks call into the session, so they are stopped before the tray icon is taken
    // away.
    Timer1.stop();
    tmrSysTray.stop();
    mdlSysTray::QuitarIconoBandeja(this);
}
