#pragma once
// The country information window: the picture, name, owner and troops of the
// country under the board's pointer, as the board fills it.
#include "RotuloValor.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

class QLabel;
class QPixmap;

class frmPropiedades : public VentanaHija<cliente::VistaVentana> {
public:
    // The box the country's picture fits in, in pixels (1000 x 1300 twips).
    static constexpr QSize CajaPais{67, 87};

    explicit frmPropiedades(QWidget* parent = nullptr);

    // The country's name; the caption follows it.
    void NombrePais(const QString& nombre);
    // The country's picture at a size that fits CajaPais, in the box's middle.
    void FormaPais(const QPixmap& forma, QSize tamano);

    QLabel* imgPais;
    QLabel* lblNombrePais;
    RotuloNombre* lblOwner;
    QLabel* lblEjercitos;
};
