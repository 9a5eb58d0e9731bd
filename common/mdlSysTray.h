#pragma once
// The program's notification-area icon. Every routine does nothing where the
// desktop has no tray (headless runs, CI).
#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;
class QWidget;

namespace mdlSysTray {

struct OpcionesBandeja {
    QMenu* menu = nullptr;             // the window's mnuSysTray, opened on a right click
    bool dobleClicRestaura = false;    // the server restores its window on a double click
};

// The tip as the tray shows it: at most 63 characters.
QString TextoTip(const QString& tip);

void AgregarIconoBandeja(QWidget* ventana, const QString& tip, const QIcon& imagen, OpcionesBandeja opciones = {});
void CambiarIconoBandeja(QWidget* ventana, const QIcon& imagen);
void QuitarIconoBandeja(QWidget* ventana);
void ProcesarEventoBandeja(QWidget* ventana, QSystemTrayIcon::ActivationReason razon);
void OcultarSiMinimizada(QWidget* ventana);
void RestaurarVentana(QWidget* ventana);
void DescargarVentana(QWidget* ventana);

bool IconoPresente();

} // namespace mdlSysTray
