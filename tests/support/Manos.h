#pragma once
// A player's hands on the real widgets: clicks where a player clicks and keys
// as he types them (the events go to the widget itself, so a client whose
// window another client's modal window covers in this one program still
// takes them, as it would on its own screen). Tests that use them link Qt6::Test.
#include "Soporte.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace soporte {

// A window a window manager has just mapped may still be laid out for another
// size: a control of it can stand, for a moment, with no height at all, and a
// click there would fall outside it. A player sees the control before he
// clicks it; this waits as long (at once when it is laid out already).
inline void Presente(QWidget* w)
{
    EsperarQue([w] { return !w->rect().isEmpty(); }, 2000);
}

inline void Clic(QWidget* w)
{
    Presente(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// An option or a check box takes a click on its mark: its caption may be shorter than its box.
inline void Clic(QAbstractButton* b)
{
    Presente(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Types into a box over what it held.
inline void Teclear(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

inline void ClicEnFila(QListWidget* lista, int fila)
{
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(fila)).center());
}

// A click on tab 1..n of a tab strip.
inline void ClicEnSolapa(QTabWidget* solapas, int solapa)
{
    QTabBar* barra = solapas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(solapa - 1).center());
}

// Moves a slider to a position with the arrow keys; false when it never gets there.
inline bool Deslizar(QSlider* deslizador, int posicion)
{
    deslizador->setFocus();
    for (int i = 0; i <= deslizador->maximum() - deslizador->minimum() && deslizador->value() != posicion; ++i)
        QTest::keyClick(deslizador, deslizador->value() > posicion ? Qt::Key_Up : Qt::Key_Down);
    return deslizador->value() == posicion;
}

inline QStringList Filas(const QListWidget* lista)
{
    QStringList filas;
    for (int i = 0; i < lista->count(); ++i)
        filas.append(lista->item(i)->text());
    return filas;
}

} // namespace soporte
