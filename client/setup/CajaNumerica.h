#pragma once
// A number box: a right-aligned text box with its up-down at its right. The
// up-down's arrows (and the Up and Down keys in the box) step the number by 1
// within the up-down's minimum and maximum; typing takes digits only, up to
// the box's length. The box may still be left empty or out of range, and a
// text put into it from code is kept whole: the dialog's check decides.
#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace cliente {
class mdlCliente;
}

// The up-down bound to a box, with its bounds.
class UpDown : public QWidget {
public:
    UpDown(QLineEdit* caja, int minimo, int maximo, QWidget* padre);
    int Min() const { return minimo_; }
    int Max() const { return maximo_; }
    // The number in the box, one step up (+1) or down (-1), within the bounds.
    void Paso(int paso);

    QToolButton* arriba;
    QToolButton* abajo;

private:
    QLineEdit* caja_;
    int minimo_;
    int maximo_;
};

class CajaNumerica : public QWidget {
public:
    // nombreCaja and nombreUpDown: the controls' names, as the dialogs know them.
    CajaNumerica(cliente::mdlCliente& sesion, const char* nombreCaja, const char* nombreUpDown, int minimo, int maximo,
                 int largo, QWidget* padre);

    QLineEdit* txt;
    UpDown* upd;
    // Whether the box holds a number within the up-down's bounds.
    bool Valido() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
