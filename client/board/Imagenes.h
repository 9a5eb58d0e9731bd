#pragma once
// The pictures of the main window and its small windows, as Qt shows them:
// icons crisp at every device pixel ratio, pixmaps at the one asked for.
#include <QIcon>
#include <QPixmap>

namespace Imagenes {

// imgLstFichas: 1..6 the chip of a colour, 7 the traffic picture; 0 none.
QPixmap Ficha(int imagen, qreal dpr);
// imgLstBotones, 1..13.
QIcon Boton(int imagen);
// imgSysTrayTurno when turno, else imgSysTrayOK.
QIcon Bandeja(bool turno);
QIcon Programa();

} // namespace Imagenes
