/*
 * Builds the server's window and shows in it what the server reports through the VistaServidor
 * calls. Arrancar runs Form_Load, which sets up the tray icon and starts the server, and then
 * decides how the window appears. Log lines and errors are gathered and shown at a limited pace,
 * by tmrLog_ and moderadorError_. Closing goes through closeEvent, which asks the user or ends the
 * program depending on blnConfirmarSalida_ and salidaPorMenu_.
 */
#include "frmServer.h"

#include "Anfitrion.h"
#include "Arranque.h"
#include "mdlServidor.h"
#include "mdlSysTray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace mdlServidor {

namespace {

const QString kTitulo = QStringLiteral("Servidor ZentarNet");

// The tray pictures, painted here: a globe, red when an error was reported.
QIcon Icono(const QColor& color)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(QPen(Qt::black, 2));
    g.drawEllipse(3, 3, 26, 26);
    g.drawLine(16, 3, 16, 29);
    g.drawLine(3, 16, 29, 16);
    return QIcon(p);
}

} // namespace

// The widgets are made without a parent here; the layouts below hand them to the window, which
// then deletes them. The menu, the error pacer and the host get the window as parent directly.
frmServer::frmServer(QWidget* padre)
    : QWidget(padre), lblEstado_(new QLabel), lblEstadoJugadorActivo_(new QLabel), lblTimer_(new QLabel),
      lblVersion_(new QLabel), lstLog_(new QListWidget), txtInput_(new QPlainTextEdit),
      txtEnviado_(new QPlainTextEdit), mnuSysTray_(new QMenu(QStringLiteral("Menu Systray"), this)),
      moderadorError_(new mdlInterfase::Moderador(IntervaloError, [this] { MostrarCajaError(); }, this)),
      anfitrion_(new Anfitrion(this))
{
    setObjectName(QStringLiteral("frmServer"));
    setWindowTitle(kTitulo);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    imgSystray_[0] = Icono(QColor(70, 130, 200));
    imgSystray_[1] = Icono(QColor(210, 40, 40));

    auto* marco = new QGroupBox;
    auto* grilla = new QGridLayout(marco);
    grilla->addWidget(new QLabel(QStringLiteral("Estado del Servidor:")), 0, 0);
    grilla->addWidget(lblEstado_, 0, 1);
    grilla->addWidget(new QLabel(QStringLiteral("Estado del Jugador Activo:")), 1, 0);
    grilla->addWidget(lblEstadoJugadorActivo_, 1, 1);
    grilla->addWidget(new QLabel(QStringLiteral("Timer del Turno:")), 2, 0);
    grilla->addWidget(lblTimer_, 2, 1);
    auto* logo = new QLabel;
    logo->setPixmap(imgSystray_[0].pixmap(48, 48));
    // The picture spans the three rows of labels, in the third column.
    grilla->addWidget(logo, 0, 2, 3, 1);

    // The traffic mirror stays hidden: it holds every player's secrets.
    auto* trafico = new QWidget;
    auto* capaTrafico = new QVBoxLayout(trafico);
    capaTrafico->addWidget(new QLabel(QStringLiteral("Recibido:")));
    capaTrafico->addWidget(txtInput_);
    capaTrafico->addWidget(new QLabel(QStringLiteral("Enviado:")));
    capaTrafico->addWidget(txtEnviado_);
    // Hiding the container makes isVisible() false for both mirrors inside it, which is what
    // Reflejar and the BytesRecibidos handler test before doing any work.
    trafico->hide();
    for (QPlainTextEdit* espejo : {txtInput_, txtEnviado_}) {
        espejo->setReadOnly(true);
        // The oldest text lines are dropped by the widget itself once the limit is passed.
        espejo->setMaximumBlockCount(MaximoLineas);
    }

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(marco);
    capa->addWidget(lblVersion_);
    capa->addWidget(new QLabel(QStringLiteral("Bitácora:")));
    capa->addWidget(lstLog_);
    capa->addWidget(trafico);
    lblEstado_->setObjectName(QStringLiteral("lblEstado"));
    lstLog_->setObjectName(QStringLiteral("lstLog"));
    // Every line is one text line: without this each new line re-measures the whole log.
    lstLog_->setUniformItemSizes(true);
    tmrLog_ = new QTimer(this);
    // The timer fires once per batch: AgregarLog starts it with the first waiting line and
    // VolcarLog empties the queue.
    tmrLog_->setSingleShot(true);
    tmrLog_->setInterval(100);
    connect(tmrLog_, &QTimer::timeout, this, &frmServer::VolcarLog);

    auto* mnuRestaurar = mnuSysTray_->addAction(QStringLiteral("&Restaurar"));
    mnuSysTray_->addSeparator();
    auto* mnuSalir = mnuSysTray_->addAction(QStringLiteral("&Salir"));
    connect(mnuRestaurar, &QAction::triggered, this, [this] { mdlSysTray::RestaurarVentana(this); });
    connect(mnuSalir, &QAction::triggered, this, [this] {
        // closeEvent cannot tell a menu exit from a close made by the program, as neither is
        // spontaneous. The flag marks the menu's, and is set only around this call.
        salidaPorMenu_ = true;
        mdlSysTray::DescargarVentana(this);
        salidaPorMenu_ = false;
    });
    connect(anfitrion_, &Anfitrion::BytesRecibidos, this, [this](const QByteArray& bytes) {
        // Every read of every connection passes here: decoded only for a mirror on show.
        if (txtInput_->isVisible())
            Reflejar(txtInput_, QString::fromUtf8(bytes));
    });

    resize(480, 420);
    // The size is fixed at the larger of the layout's hint and 480 by 420, taken side by side: a
    // hint of 300 by 500 gives 480 by 500.
    setFixedSize(sizeHint().expandedTo(QSize(480, 420)));
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    // Registered last, when every widget the view's calls write to exists.
    EstablecerVista(this);
}

frmServer::~frmServer()
{
    // Withdraws the registration made in the constructor, so that no report goes to a window being
    // destroyed.
    EstablecerVista(nullptr);
}

Inicio frmServer::Form_Load(const QStringList& argumentos, const QString& carpetaBase)
{
    // The icon is added before the server starts, so an error reported during the start already
    // has an icon to change.
    mdlSysTray::AgregarIconoBandeja(this, kTitulo, imgSystray_[0], {mnuSysTray_, true});
    lblVersion_->setText(QStringLiteral("Versión ") + QCoreApplication::applicationVersion());
    const Inicio inicio = IniciarServidor(*anfitrion_, argumentos, carpetaBase);
    // Only a listening server asks before it closes; after a failed start the window closes
    // without a question.
    if (inicio == Inicio::Escuchando)
        blnConfirmarSalida_ = true;
    return inicio;
}

Inicio frmServer::Arrancar(QStringList lineaDeOrdenes, const QString& carpetaBase)
{
    // The argument is taken out of this function's own copy of the list, so Form_Load gets the
    // rest and the caller's list is unchanged.
    const bool minimizada = QuitarArgumentoMinimizado(lineaDeOrdenes);
    const Inicio inicio = Form_Load(lineaDeOrdenes, carpetaBase);
    if (inicio != Inicio::Escuchando)
        return inicio;
    // Three outcomes: an ordinary start shows the window, a minimised one without a tray icon
    // leaves it in the task bar so that it can still be reached, and one with an icon leaves it
    // hidden.
    if (!minimizada)
        show();
    else if (!mdlSysTray::IconoPresente())
        showMinimized();
    // With a tray the window stays hidden: its icon's menu restores it.
    return inicio;
}

void frmServer::AgregarLog(qint64 momento, const QString& texto)
{
    // Lines reach the list at most ten times a second, written out then:
    // painting the log after every request, and even formatting its dates,
    // cost more than the requests.
    logPendiente_.emplace_back(momento, texto);
    // The queue has the same limit as the list, since older lines would be removed from the list
    // as soon as they were added.
    if (logPendiente_.size() > MaximoLineas)
        logPendiente_.pop_front();
    // A running timer is not restarted: lines arriving less than 100 ms apart would otherwise put
    // off the writing for as long as they kept coming.
    if (!tmrLog_->isActive())
        tmrLog_->start();
}

void frmServer::VolcarLog()
{
    // The queue can be empty when the timer fires, because lstLog() may have written the lines out
    // already.
    if (logPendiente_.empty())
        return;
    QStringList lineas;
    lineas.reserve(static_cast<qsizetype>(logPendiente_.size()));
    for (const auto& [momento, texto] : logPendiente_)
        lineas.append(LineaLog(momento, texto));
    logPendiente_.clear();
    lstLog_->addItems(lineas);
    // The surplus goes from the top in one removal: 4990 lines plus 30 new ones make 5020, so the
    // 20 oldest are removed.
    if (const int sobran = lstLog_->count() - MaximoLineas; sobran > 0)
        lstLog_->model()->removeRows(0, sobran);
    lstLog_->setCurrentRow(lstLog_->count() - 1);
    lstLog_->scrollToBottom();
}

QListWidget* frmServer::lstLog()
{
    // Lines still waiting for the timer are written out first, so the caller sees them too.
    VolcarLog();
    return lstLog_;
}

void frmServer::MostrarEstado(const QString& nombre)
{
    lblEstado_->setText(nombre);
}

void frmServer::MostrarEstadoJugadorActivo(const QString& texto)
{
    lblEstadoJugadorActivo_->setText(texto);
}

void frmServer::MostrarTimer(int segundos)
{
    lblTimer_->setText(QString::number(segundos));
}

void frmServer::MostrarEnviado(const QString& texto)
{
    Reflejar(txtEnviado_, texto);
}

void frmServer::Reflejar(QPlainTextEdit* espejo, const QString& texto)
{
    // The traffic mirrors stay hidden; laying out every message there cost more
    // than handling the request itself.
    if (espejo->isVisible())
        espejo->setPlainText(texto);
}

void frmServer::MostrarError(const mdlInterfase::ErrorSistema& error, long repeticiones)
{
    // The icon turns red for every report, but one with number 0 stops there and opens no box.
    mdlSysTray::CambiarIconoBandeja(this, imgSystray_[1]);
    if (error.numero == 0)
        return;
    // The report is stored and the box only requested. If several come before moderadorError_ runs
    // MostrarCajaError, the last one overwrites the others and its `repeticiones` is the count
    // shown.
    ultimoError_ = error;
    repeticionesError_ = repeticiones;
    moderadorError_->Pedir();
}

void frmServer::MostrarCajaError()
{
    const mdlInterfase::ErrorSistema& error = ultimoError_;
    // One box, opened without a nested loop: a later error replaces its text.
    if (!cajaError_) {
        // Created at the first error and reused afterwards; the window owns it.
        cajaError_ = new QMessageBox(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, this);
        cajaError_->setWindowModality(Qt::NonModal);
    }
    cajaError_->setWindowTitle(mdlInterfase::TituloError(error.numero));
    cajaError_->setText(mdlInterfase::TextoError(error, repeticionesError_));
    cajaError_->open();
}

void frmServer::Descargar()
{
    // Cleared before close(), so that closeEvent goes straight to the ending.
    blnConfirmarSalida_ = false;
    close();
}

void frmServer::closeEvent(QCloseEvent* evento)
{
    // The close box and the tray menu ask first; a close the program asks for
    // (a termination signal ends the event loop through here) does not.
    if (blnConfirmarSalida_ && (evento->spontaneous() || salidaPorMenu_)) {
        // The close is refused for now and the question opened without waiting for it. A Yes comes
        // back later through Descargar, which closes again with the confirmation off; a No leaves
        // the server running.
        evento->ignore();
        // One box serves every attempt, so `finished` is connected once and a second click on
        // close does not stack another question.
        if (!preguntaSalir_) {
            preguntaSalir_ = new QMessageBox(QMessageBox::Question, QStringLiteral("Salir"),
                                             QStringLiteral("¿Está seguro que desea cerrar el Servidor?"),
                                             QMessageBox::Yes | QMessageBox::No, this);
            preguntaSalir_->setDefaultButton(QMessageBox::No);
            connect(preguntaSalir_, &QMessageBox::finished, this, [this](int r) {
                if (r == QMessageBox::Yes)
                    Descargar();
            });
        }
        preguntaSalir_->open();
        return;
    }
    // Marked before the loop is told to quit: waits such as estaVivo's look at this mark and give
    // up, which lets their nested loops end.
    if (Anfitrion::Actual())
        Anfitrion::Actual()->MarcarTerminando();
    mdlSysTray::QuitarIconoBandeja(this);
    evento->accept();
    // Asked for explicitly, so the program also ends when the window was hidden in the tray.
    QCoreApplication::quit();
}

void frmServer::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Queued so that the window is hidden after the state change has been handled, not from inside
    // its own event.
    if (evento->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, [this] { mdlSysTray::OcultarSiMinimizada(this); }, Qt::QueuedConnection);
}

} // namespace mdlServidor
