/*
 * Lays out the country window at fixed positions and offers two setters for the parts that need
 * more than a plain text change. NombrePais keeps the caption in step with the name, and FormaPais
 * fits the picture's label to the shape it is given. Owner and troops are public labels that the
 * caller writes directly.
 */
#include "frmPropiedades.h"

#include "AyudaVentanas.h"
#include "RotuloValor.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

// The top left corner of the country's picture box.
constexpr QPoint kCaja{8, 5};

} // namespace

frmPropiedades::frmPropiedades(QWidget* parent) : VentanaHija(parent)
{
    setObjectName(QStringLiteral("frmPropiedades"));
    setWindowTitle(QStringLiteral("Información"));
    setFixedSize(240, 98);
    imgPais = Rotulo(this, "imgPais");
    imgPais->setAccessibleName(QStringLiteral("Forma del país"));
    // The pixmap is stretched to the label, so a picture painted at a higher density still fills
    // just the label's logical size.
    imgPais->setScaledContents(true);
    imgPais->setGeometry(QRect(kCaja, CajaPais));
    lblNombrePais = new RotuloValor(this, "lblNombrePais", QStringLiteral("País"));
    QFont nombre(QStringLiteral("DejaVu Sans"));
    nombre.setPixelSize(13);
    nombre.setBold(true);
    nombre.setItalic(true);
    lblNombrePais->setFont(nombre);
    ColorDeTexto(lblNombrePais, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    // The text column starts at 82, 7 pixels past the picture box, which ends at 8 + 67 = 75.
    lblNombrePais->setGeometry(82, 6, 154, 20);
    Rotulo(this, "lblTitOwner", QStringLiteral("Dueño:"))->setGeometry(82, 34, 50, 18);
    lblOwner = new RotuloNombre(this, "lblOwner", QStringLiteral("Dueño"));
    QFont negrita = lblOwner->font();
    negrita.setBold(true);
    lblOwner->setFont(negrita);
    lblOwner->setGeometry(134, 34, 102, 18);
    Rotulo(this, "lblTitEjercitos", QStringLiteral("Tropas:"))->setGeometry(82, 56, 50, 18);
    lblEjercitos = new RotuloValor(this, "lblEjercitos", QStringLiteral("Tropas"));
    lblEjercitos->setGeometry(134, 56, 60, 18);
}

void frmPropiedades::FormaPais(const QPixmap& forma, QSize tamano)
{
    // The label itself takes the picture's size, because scaled contents would distort a shape
    // stretched over the whole box. A 67 x 47 picture in the 67 x 87 box lands at (8, 25), with 20
    // pixels free above and below.
    imgPais->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamano, QRect(kCaja, CajaPais)));
    imgPais->setPixmap(forma);
}

void frmPropiedades::NombrePais(const QString& nombre)
{
    lblNombrePais->setText(nombre);
    const QString titulo = QStringLiteral("Información - ") + nombre;
    setWindowTitle(titulo);
    // The frame has a caption of its own to set; without a frame only the window's title changes.
    if (QMdiSubWindow* marco = Marco())
        marco->setWindowTitle(titulo);
}
