/*
 * Keeps one notification-area icon for the whole program in a single shared record, with its
 * window and options. Adding the icon fills the record and connects its clicks to the event
 * routine, which reads the options from there; removing it empties the record. The other routines
 * test the record's icon first or act on the window they are given.
 */
#include "mdlSysTray.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace mdlSysTray {

namespace {
// The pointers turn null by themselves when their object is destroyed, so the record never points
// to a dead icon.
struct Registro {
    QPointer<QSystemTrayIcon> icono;
    QPointer<QWidget> ventana;
    OpcionesBandeja opciones;
};

Registro& Bandeja()
{
    static Registro registro;
    return registro;
}
} // namespace

QString TextoTip(const QString& tip)
{
    return tip.left(63);
}

void AgregarIconoBandeja(QWidget* ventana, const QString& tip, const QIcon& imagen, OpcionesBandeja opciones)
{
    // A second call while an icon exists changes nothing, not even the options.
    if (!QSystemTrayIcon::isSystemTrayAvailable() || Bandeja().icono)
        return;
    // The window is the parent, so the icon is destroyed with it.
    auto* icono = new QSystemTrayIcon(imagen, ventana);
    icono->setToolTip(TextoTip(tip));
    Bandeja() = {icono, ventana, opciones};
    QObject::connect(icono, &QSystemTrayIcon::activated, ventana,
                     [ventana](QSystemTrayIcon::ActivationReason r) { ProcesarEventoBandeja(ventana, r); });
    icono->show();
}

void CambiarIconoBandeja(QWidget* /*ventana*/, const QIcon& imagen)
{
    if (Bandeja().icono)
        Bandeja().icono->setIcon(imagen);
}

void QuitarIconoBandeja(QWidget* /*ventana*/)
{
    if (Bandeja().icono) {
        Bandeja().icono->hide();
        // Deleting needs no reset of the pointer, which clears itself.
        delete Bandeja().icono;
    }
    // Also drops the options when the icon had already gone with its window.
    Bandeja() = {};
}

void ProcesarEventoBandeja(QWidget* ventana, QSystemTrayIcon::ActivationReason razon)
{
    const OpcionesBandeja& op = Bandeja().opciones;
    // A double click without the option set does nothing.
    if (razon == QSystemTrayIcon::DoubleClick && op.dobleClicRestaura) {
        RestaurarVentana(ventana);
    } else if (razon == QSystemTrayIcon::Context && op.menu) {
        ventana->activateWindow();
        op.menu->popup(QCursor::pos());
    }
}

void OcultarSiMinimizada(QWidget* ventana)
{
    // Without an icon a hidden window could never come back.
    if (Bandeja().icono && ventana->isMinimized())
        ventana->hide();
}

void RestaurarVentana(QWidget* ventana)
{
    // Shows a hidden window and also undoes its minimised state, which a plain show would keep.
    ventana->showNormal();
    ventana->raise();
    ventana->activateWindow();
}

void DescargarVentana(QWidget* ventana)
{
    // This is an ordinary close request, so the window's close event still runs and may refuse it.
    ventana->close();
}

bool IconoPresente()
{
    return !Bandeja().icono.isNull();
}

} // namespace mdlSysTray
