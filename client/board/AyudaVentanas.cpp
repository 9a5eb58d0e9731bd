/*
 * Places the side windows, builds and colours their labels, and fits names to the space they have.
 * LugarLibre relies on DentroDe to keep each place it tries inside the view. The name functions
 * first pass the text through LineaVisible, then measure it, and cut it only if it is too wide. No
 * state is kept between calls.
 */
#include "AyudaVentanas.h"

#include "LineaVisible.h"
#include "Reglas.h"

#include <algorithm>

// In a view 800 wide, a window 200 wide at x 700 moves to 600. One 900 wide gives a limit of -100,
// which the outer max turns into 0.
QPoint DentroDe(const QRect& ventana, const QSize& vista)
{
    return {std::max(0, std::min(ventana.x(), vista.width() - ventana.width())),
            std::max(0, std::min(ventana.y(), vista.height() - ventana.height()))};
}

QPoint LugarLibre(const QSize& tamano, const QPoint& preferido, const std::vector<QRect>& ocupados, const QSize& vista)
{
    std::vector<QPoint> candidatos{preferido};
    for (const QRect& r : ocupados) {
        candidatos.emplace_back(r.x() + r.width(), r.y());
        candidatos.emplace_back(r.x(), r.y() + r.height());
    }
    QPoint mejor;
    long long menor = -1;
    for (const QPoint& c : candidatos) {
        // Each place is moved inside the view before it is measured, since the move itself may
        // push it over another window.
        const QRect lugar(DentroDe(QRect(c, tamano), vista), tamano);
        long long cubierto = 0;
        for (const QRect& r : ocupados) {
            const QRect comun = lugar.intersected(r);
            // Windows that don't touch give an empty rectangle, which adds 0. An area under two
            // windows counts twice.
            cubierto += static_cast<long long>(comun.width()) * comun.height();
        }
        // A negative minimum means nothing has been measured yet, so the first place is taken
        // whatever it covers. The strict comparison then keeps the earlier place on a tie.
        if (menor < 0 || cubierto < menor) {
            menor = cubierto;
            mejor = lugar.topLeft();
        }
    }
    return mejor;
}

QIcon Icono(const QImage& imagen)
{
    return QIcon(QPixmap::fromImage(imagen));
}

// The parent owns the label and deletes it. A label with no text takes its object name as
// accessible name, so assistive tools still have something to read.
QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setAccessibleName(texto.isEmpty() ? QString::fromLatin1(nombre) : texto);
    return l;
}

QString CortarLinea(const QString& linea, const QFontMetrics& metrica, int ancho)
{
    const QString corto = metrica.elidedText(linea, Qt::ElideRight, ancho);
    // The cut may leave an isolate of the line open: closed again, it keeps
    // what follows the line in its own direction.
    return corto == linea ? linea : cliente::LineaVisible(corto);
}

namespace {

// The width a name is cut at: the one asked for, or that of the
// administrator's mark and a name of the widest letter.
int AnchoDeNombre(const QFontMetrics& metrica, int ancho)
{
    return ancho > 0 ? ancho : metrica.horizontalAdvance(u'@' + QString(Reglas::LargoMaximoNombre, u'W'));
}

} // namespace

QString NombreCorto(const QString& nombre, const QFontMetrics& metrica, int ancho)
{
    const QString visible = cliente::LineaVisible(nombre);
    ancho = AnchoDeNombre(metrica, ancho);
    // The eliding would already cut a name exactly as wide as the width.
    return metrica.horizontalAdvance(visible) <= ancho ? visible : CortarLinea(visible, metrica, ancho);
}

QString NombreCorto(const QString& nombre, QWidget* control, int ancho)
{
    const QString corto = NombreCorto(nombre, control->fontMetrics(), ancho);
    const QString visible = cliente::LineaVisible(nombre);
    // Both sides have been through LineaVisible, so they differ only when the name was cut. The
    // empty string clears a tooltip left by an earlier, longer name.
    control->setToolTip(corto == visible ? QString() : visible);
    return corto;
}

QString SinTeclaDeAcceso(const QString& texto)
{
    QString escrito = texto;
    return escrito.replace(u'&', QStringLiteral("&&"));
}

void ColorDeTexto(QWidget* control, const QColor& color)
{
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::WindowText, color);
    control->setPalette(paleta);
}

void Pintar(QLabel* rotulo, const QColor& fondo, const QColor& texto, bool borde)
{
    // A plain label does not paint its background, so the Window colour set below would not show
    // without this.
    rotulo->setAutoFillBackground(true);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::Window, fondo);
    paleta.setColor(QPalette::WindowText, texto);
    rotulo->setPalette(paleta);
    // Without borde the frame is left as it was: a border set by an earlier call stays.
    if (borde) {
        rotulo->setFrameShape(QFrame::Box);
        rotulo->setLineWidth(1);
    }
}

QColor FondoLegible(const QColor& texto, const QColor& ventana)
{
    // Weighs the channels by how bright they look, from 0 to 1. Pure yellow gives 0.886 and gets
    // the dark background; pure red gives 0.299 and keeps the window's.
    const double luz = 0.299 * texto.redF() + 0.587 * texto.greenF() + 0.114 * texto.blueF();
    return luz > 0.55 ? QColor(58, 58, 58) : ventana;
}
