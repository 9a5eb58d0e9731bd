#pragma once
// Motifs that several pictures share, so that the globe, the parchment, the
// name of the game and the small glyphs look the same wherever they appear.
// Glyphs draw on the 24-unit design square.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cmath>
#include <initializer_list>

namespace Pinturas::motivos {

// A closed smooth curve round the points (their quadratic B-spline).
QPainterPath Suave(std::initializer_list<QPointF> puntos);

// A star of `puntas` points between two radii, the first point at `giro`.
QPainterPath Estrella(const QPointF& centro, qreal exterior, qreal interior, int puntas, qreal giro = -M_PI / 2);

// The world as a small sphere: sea, three lands, meridians and a gloss.
void Globo(QPainter& p, const QPointF& centro, qreal radio);
// Parchment filling a rectangle, darker towards its edges, with a fine frame.
void Pergamino(QPainter& p, const QRectF& r, bool marco = true);
// The game's name, "Zentar" in orange and "Net" in dark red, fitted to a box.
// sobreOscuro: a pale edge keeps it legible on dark grounds.
void Marca(QPainter& p, const QRectF& caja, bool sobreOscuro);
// A small round badge (bottom right of a glyph) with a plus or a cross.
enum class Signo { Mas, Cruz, Visto };
void Insignia(QPainter& p, const QPointF& centro, qreal radio, const QColor& color, Signo signo);

// Glyphs shared by the toolbar and the dialogs.
void Disquete(QPainter& p);
void Naipe(QPainter& p, const QRectF& r, qreal giro, const QColor& color);
void Enchufes(QPainter& p, qreal separacion, const QColor& color);
void FlechasCirculares(QPainter& p, const QColor& color);

// A picture lado x lado of a glyph drawn by `dibujo` on the design square.
template <typename Dibujo>
QImage Glifo(int lado, qreal dpr, Dibujo dibujo);

} // namespace Pinturas::motivos

#include "Estilo.h"

template <typename Dibujo>
QImage Pinturas::motivos::Glifo(int lado, qreal dpr, Dibujo dibujo)
{
    QImage imagen = estilo::Lienzo({lado, lado}, dpr);
    QPainter p(&imagen);
    estilo::Preparar(p, imagen, 24);
    dibujo(p);
    return imagen;
}
