/*
 * Builds the dice window as two columns of three labels and puts faces on them. The constructor
 * fills both label arrays, and Cara and CaraVista reach a label through Dado, which checks the
 * indexes. The face shown is stored in the label itself, as its "cara" property, so reading it
 * back needs no second table.
 */
#include "frmDados.h"

#include "AyudaVentanas.h"
#include "Registros.h"

#include <QGuiApplication>

namespace {

constexpr int kLado = 48;
// The tops lie 52 pixels apart, which leaves 4 between dice of 48; the last one ends at 124 + 48 =
// 172 of the window's 178.
constexpr int kTopes[] = {20, 72, 124};

} // namespace

frmDados::frmDados(QWidget* parent) : VentanaHija(parent), iLstDados(Pinturas::ListaDados(qApp->devicePixelRatio()))
{
    setObjectName(QStringLiteral("frmDados"));
    setWindowTitle(QStringLiteral("Dados"));
    setFixedSize(128, 178);
    QFont titulo(QStringLiteral("DejaVu Serif"));
    titulo.setPixelSize(12);
    titulo.setBold(true);
    struct Columna {
        const char* nombre;
        const char* texto;
        int izquierda;
        std::array<QLabel*, 3>* dados;
        const char* dado;
    };
    for (const Columna& col : {Columna{"lblAtacante", "Ataque", 8, &imgJugador1, "imgJugador1"},
                               Columna{"lblDefensor", "Defensa", 72, &imgJugador2, "imgJugador2"}}) {
        QLabel* l = Rotulo(this, col.nombre, QString::fromUtf8(col.texto));
        l->setFont(titulo);
        l->setAlignment(Qt::AlignCenter);
        ColorDeTexto(l, QColor(0x40, 0, 0));
        l->setGeometry(col.izquierda - 6, 2, kLado + 12, 16);
        for (int i = 0; i < 3; ++i) {
            QLabel* d = Rotulo(this, col.dado);
            d->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(col.dado)).arg(i));
            d->setAccessibleName(QStringLiteral("%1, dado %2").arg(l->text()).arg(i + 1));
            d->setGeometry(col.izquierda, kTopes[i], kLado, kLado);
            d->setProperty("cara", 0);
            (*col.dados)[static_cast<size_t>(i)] = d;
        }
    }
}

// Players count from 1 and dice from 0; other values go to ErrorSubindice before an array is
// indexed.
QLabel* frmDados::Dado(int jugador, int dado) const
{
    if ((jugador != 1 && jugador != 2) || dado < 0 || dado > 2)
        cliente::ErrorSubindice();
    return (jugador == 1 ? imgJugador1 : imgJugador2)[static_cast<size_t>(dado)];
}

int frmDados::CaraVista(int jugador, int dado) const
{
    return Dado(jugador, dado)->property("cara").toInt();
}

void frmDados::Cara(int jugador, int dado, int cara)
{
    QLabel* d = Dado(jugador, dado);
    if (cara == 0) {
        d->clear();
    } else {
        d->setPixmap(QPixmap::fromImage(iLstDados.Imagen(cara)));
        d->setAccessibleDescription(QString::number(cara));
    }
    d->setProperty("cara", cara);
}

void frmDados::Refresh()
{
    // repaint() draws at once, where update() would wait for the event loop.
    repaint();
}
