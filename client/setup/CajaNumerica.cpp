/*
 * Ties a text box to a pair of arrow buttons that step the number written in it. The buttons and
 * the Up and Down keys, which an event filter on the box catches, both end in UpDown::Paso, which
 * reads the text, moves it and writes it back. UpDown keeps the bounds but no current number, so
 * the text is the only state and typing cannot fall out of step with the arrows.
 */
#include "CajaNumerica.h"

#include "Teclado.h"
#include "Validacion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QLineEdit* caja, int minimo, int maximo, QWidget* padre)
    : QWidget(padre), arriba(new QToolButton(this)), abajo(new QToolButton(this)), caja_(caja), minimo_(minimo),
      maximo_(maximo)
{
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    for (auto [boton, flecha, nombre, paso] : {std::tuple{arriba, Qt::UpArrow, "Aumentar", 1},
                                               std::tuple{abajo, Qt::DownArrow, "Disminuir", -1}}) {
        boton->setArrowType(flecha);
        boton->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, so typing in the box can go
        // on.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setFixedSize(16, 11);
        boton->setAccessibleName(QString::fromLatin1(nombre));
        columna->addWidget(boton);
        const int p = paso;
        connect(boton, &QToolButton::clicked, this, [this, p] { Paso(p); });
    }
}

// With bounds 2 to 10, an empty box steps up from 1 to 2 and down from 11 to 10. An out-of-range
// 50 is first clamped to 10, so down gives 9 and up stays at 10.
void UpDown::Paso(int paso)
{
    bool ok = false;
    const qlonglong actual = caja_->text().trimmed().toLongLong(&ok);
    // A box that holds no number steps from the bound it leaves.
    const qlonglong desde = ok ? std::clamp<qlonglong>(actual, minimo_, maximo_) : (paso > 0 ? minimo_ - 1 : maximo_ + 1);
    caja_->setText(QString::number(std::clamp<qlonglong>(desde + paso, minimo_, maximo_)));
}

CajaNumerica::CajaNumerica(cliente::mdlCliente& sesion, const char* nombreCaja, const char* nombreUpDown, int minimo,
                           int maximo, int largo, QWidget* padre)
    : QWidget(padre), txt(new QLineEdit(this)), upd(new UpDown(txt, minimo, maximo, this))
{
    txt->setObjectName(QString::fromLatin1(nombreCaja));
    upd->setObjectName(QString::fromLatin1(nombreUpDown));
    txt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the longest number it takes, and a little more.
    txt->setFixedWidth(txt->fontMetrics().horizontalAdvance(QString(largo + 1, u'0')) + 12);
    txt->setFixedHeight(22);
    Teclado::FiltrarEntero(txt, sesion, largo);
    txt->installEventFilter(this);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(txt);
    fila->addWidget(upd);
    fila->addStretch(1);
}

bool CajaNumerica::Valido() const
{
    return mdlInterfase::ValidaEntero(txt->text(), upd->Min(), upd->Max());
}

bool CajaNumerica::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            upd->Paso(tecla == Qt::Key_Up ? 1 : -1);
            // Consumed, so the line edit never sees these two keys; every other event goes on to
            // it.
            return true;
        }
    }
    return false;
}
