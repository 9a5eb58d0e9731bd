/*
 * Builds a small two-row grid, a caption and a value label per row, for the origin and the
 * destination. It holds no selection state: the two value labels are public and show whatever text
 * is written into them.
 */
#include "frmSeleccion.h"

#include "AyudaVentanas.h"
#include "RotuloValor.h"

#include <QGridLayout>

frmSeleccion::frmSeleccion(QWidget* parent) : VentanaHija(parent)
{
    setObjectName(QStringLiteral("frmSeleccion"));
    setWindowTitle(QStringLiteral("Selección"));
    setFixedSize(176, 50);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(4);
    rejilla->addWidget(Rotulo(this, "lblTitDesde", QStringLiteral("Desde:")), 0, 0);
    rejilla->addWidget(Rotulo(this, "lblTitHasta", QStringLiteral("Hasta:")), 1, 0);
    lblDesde = new RotuloValor(this, "lblDesde", QStringLiteral("Desde"));
    lblHasta = new RotuloValor(this, "lblHasta", QStringLiteral("Hasta"));
    for (QLabel* l : {lblDesde, lblHasta}) {
        Pintar(l, QColor(0xFF, 0xFF, 0xC0));
        l->setFixedHeight(19);
        // Keeps the name 3 pixels off the edge of the coloured background.
        l->setIndent(3);
    }
    rejilla->addWidget(lblDesde, 0, 1);
    rejilla->addWidget(lblHasta, 1, 1);
    // The value column takes the spare width, so the captions keep their natural size within the
    // fixed window.
    rejilla->setColumnStretch(1, 1);
}
