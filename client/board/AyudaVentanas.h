#pragma once
// Small pieces the side windows share: twips to pixels, the session's
// colours as Qt colours, and plain-text labels.
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

// 15 twips = 1 pixel.
constexpr int Px(int twips)
{
    return twips / 15;
}

// Where a window at that place goes to lie inside a view of that size: moved
// left and up as far as it reaches past the right and bottom edges, never past
// the top left corner (a window larger than the view keeps that corner).
QPoint DentroDe(const QRect& ventana, const QSize& vista);

// Where a window of that size first goes inside a view: its preferred place
// when that lies inside the view and covers no window already showing, else,
// of that place and the places beside and under each showing window (each
// moved inside the view), the one that covers the least of them, the earlier
// on a tie.
QPoint LugarLibre(const QSize& tamano, const QPoint& preferido, const std::vector<QRect>& ocupados, const QSize& vista);

// A colour of the session's tables (0x00BBGGRR).
inline QColor ColorBGR(std::uint32_t valor)
{
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

// An icon of one of the pictures library's pictures.
QIcon Icono(const QImage& imagen);

// A label that never reads its text as rich text, named for tests and for
// assistive tools.
QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto = QString());

// A caption of a button or a frame shown as it is: a name from the network
// keeps its "&" instead of underlining the next letter as an access key.
QString SinTeclaDeAcceso(const QString& texto);

// A line (as LineaVisible gives it) that fits ancho pixels in that font; a
// wider one is cut there, ends in "…" and keeps its own direction.
QString CortarLinea(const QString& linea, const QFontMetrics& metrica, int ancho);
// A player's name as a window shows it, on a line of its own (LineaVisible):
// the longest name the server takes fits whole in that font; a longer one
// (only a misbehaving server sends it) is cut at that width, or at ancho
// when it is given, and ends in "…".
QString NombreCorto(const QString& nombre, const QFontMetrics& metrica, int ancho = 0);
// The same in the control's font; the control's tooltip then holds the whole
// name when it was cut, and nothing when it was not.
QString NombreCorto(const QString& nombre, QWidget* control, int ancho = 0);

// A widget's text colour.
void ColorDeTexto(QWidget* control, const QColor& color);

// A label's background and text colours, and whether it has a thin border.
void Pintar(QLabel* rotulo, const QColor& fondo, const QColor& texto = Qt::black, bool borde = true);

// The background that keeps a text in a player's colour readable: a dark one
// behind the light colours (yellow, green), the window's own otherwise.
QColor FondoLegible(const QColor& texto, const QColor& ventana = QColor(240, 240, 240));
