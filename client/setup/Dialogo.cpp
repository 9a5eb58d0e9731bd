/*
 * Runs the life of a set-up window: showing, waiting, closing and deletion. Esc, the close box and
 * reject lead to Cerrar, which asks AlCerrar first and then either hides the window or unloads it.
 * Mostrar and Cerrar share esperando_ and descargado_ to settle which of them deletes it, while
 * the show and hide events tell the session's view when a window starts and stops asking.
 */
#include "Dialogo.h"

#include "mdlCliente.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Dialogo::Dialogo(cliente::mdlCliente& sesion, QWidget* principal, const char* nombre)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      sesion_(sesion), nombre_(nombre)
{
    setObjectName(QString::fromLatin1(nombre));
    setSizeGripEnabled(false);
}

Dialogo::~Dialogo()
{
    // A window destroyed while showing no longer gets its hide event through this class, so the
    // pending notice is withdrawn here.
    Preguntando(false);
}

void Dialogo::Preguntando(bool abierta)
{
    // Repeated show or hide events change nothing, which keeps the notices to the view in pairs.
    if (muestraEspera_ || abierta == preguntando_)
        return;
    preguntando_ = abierta;
    // On the program's way out nothing reaches the session's view.
    if (!sesion_.blnCerrandoAplicacion)
        sesion_.Vista().Cuadros().VentanaQuePregunta(abierta);
}

void Dialogo::Mostrar(int modo)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (modo != 1 || esperando_) {
        show();
        raise();
        activateWindow();
        return;
    }
    // The window may be destroyed while exec runs; the guarded pointer tells, and then no member
    // may be touched.
    const QPointer<Dialogo> yo(this);
    esperando_ = true;
    exec();
    if (!yo)
        return;
    esperando_ = false;
    // It closed for good while it was waited for: now nothing runs inside it.
    if (descargado_)
        deleteLater();
}

void Dialogo::Cerrar()
{
    // AlCerrar may ask a question and so handle other events, among them a second close that
    // completes. Testing descargado_ again afterwards keeps alDescargar and the deletion from
    // happening twice.
    if (descargado_ || !AlCerrar() || descargado_)
        return;
    if (soloOcultar_) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    descargado_ = true;
    QDialog::done(QDialog::Rejected);
    if (alDescargar)
        alDescargar();
    // While a modal wait is under way the deletion is left to Mostrar, once exec has returned.
    if (!esperando_)
        deleteLater();
}

void Dialogo::BotonPredeterminado(QPushButton* boton)
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Remembered so that showEvent can apply the choice again to buttons added since.
    predeterminado_ = boton;
    if (boton)
        boton->setDefault(true);
}

void Dialogo::CentrarEnPantalla()
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

QPushButton* Dialogo::Boton(const QString& texto, const char* nombre)
{
    return Nombrado(new QPushButton(texto, this), nombre);
}

void Dialogo::Disponer(QWidget* cuerpo, std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* boton : botones)
        fila->addWidget(boton);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->addWidget(cuerpo);
    disposicion->addLayout(fila);
    disposicion->setSizeConstraint(QLayout::SetFixedSize);
}

bool Dialogo::Atrapar(const char* rutina, const std::function<void()>& cuerpo)
{
    return sesion_.Atrapar(rutina, cuerpo, nombre_);
}

bool Dialogo::ConfirmarCancelarPartida()
{
    using namespace cliente::EstiloMsg;
    // The second button, No, is the default, so a hasty Enter does not cancel the game.
    return sesion_.Vista().Cuadros().MsgBox(QStringLiteral("¿Está seguro que desea cancelar la partida?"),
                                            vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Atención")) == vbYes;
}

bool Dialogo::CancelarPartida()
{
    if (!ConfirmarCancelarPartida())
        return false;
    if (sesion_.blnAdministrador)
        sesion_.cBajarServidor();
    else
        sesion_.cDesconectar();
    return true;
}

void Dialogo::showEvent(QShowEvent* evento)
{
    // Buttons made after the last choice never take Enter by having the focus.
    BotonPredeterminado(predeterminado_);
    QDialog::showEvent(evento);
    Preguntando(true);
}

void Dialogo::hideEvent(QHideEvent* evento)
{
    QDialog::hideEvent(evento);
    Preguntando(false);
}

void Dialogo::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        if (cancelar_ && cancelar_->isVisible() && cancelar_->isEnabled())
            cancelar_->click();
        // Esc stops here even with no button to press, since QDialog would answer it by rejecting
        // the dialog.
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Dialogo::closeEvent(QCloseEvent* evento)
{
    Cerrar();
    // Refused only when its rule kept it open (the program's quit asks every window).
    evento->setAccepted(!isVisible());
}

void Dialogo::reject()
{
    Cerrar();
}
