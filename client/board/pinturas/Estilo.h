#pragma once
// The one look of every picture: the palette, the line weight and the few
// brush strokes the pictures share. Small pictures are designed on a 24-unit
// square and scaled to their size, so one line weight serves them all.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSize>

namespace Pinturas::estilo {

// Ink of every outline, and the warm light of parchment and highlights.
inline const QColor kTinta{46, 42, 38};
inline const QColor kPergamino{250, 243, 222};
inline const QColor kPergaminoOscuro{226, 208, 166};
inline const QColor kOro{214, 162, 64};
inline const QColor kOroClaro{247, 214, 128};
inline const QColor kRojo{192, 57, 43};
inline const QColor kVerde{72, 150, 88};
inline const QColor kAzul{58, 112, 168};
inline const QColor kMarClaro{124, 172, 204};
inline const QColor kMarOscuro{44, 86, 132};
inline const QColor kNoche{22, 36, 58};
// The players' colours 1..6 (black, magenta, red, blue, yellow, green), as
// the client's colour table holds them.
inline const QColor kColoresJugador[] = {Qt::black, QColor(255, 0, 255), QColor(255, 0, 0),
                                         QColor(0, 0, 255), QColor(255, 255, 0), QColor(0, 255, 0)};

// Land colour of each continent 1..6 (África, América del Norte, América del
// Sur, Asia, Europa, Oceanía); light enough for every token colour.
QColor ColorContinente(int continente);

// Outline width on the 24-unit design square.
inline constexpr qreal kLinea = 1.5;

// A transparent picture of a logical size at a device pixel ratio.
QImage Lienzo(QSize logico, qreal dpr);
// A painter on it with antialiasing, its coordinates in logical pixels
// scaled so that the picture's width spans `unidades` design units.
void Preparar(QPainter& p, const QImage& lienzo, qreal unidades);

QPen Trazo(const QColor& color = kTinta, qreal ancho = kLinea);
// A filled shape lit from above, outlined in ink, with a soft shadow under it.
void Figura(QPainter& p, const QPainterPath& forma, const QColor& color, qreal ancho = kLinea);
void Sombra(QPainter& p, const QPainterPath& forma, qreal desplazamiento = 1.0);

QColor Mezcla(const QColor& a, const QColor& b, qreal t);

// DejaVu faces by pixel size.
QFont Fuente(qreal pixeles, bool negrita, bool serif = false, bool condensada = false);

// Box blur of an 8-bit alpha picture, a few passes for a soft falloff.
void Desenfocar(QImage& alfa, int radio, int pasadas);

// The token's circle, shared by the board's tokens, the chips and the icons.
void Disco(QPainter& p, const QPointF& centro, qreal radio, const QColor& relleno);

} // namespace Pinturas::estilo
