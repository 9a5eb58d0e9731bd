#pragma once
// A player's hands on the real widgets: clicks where a player clicks and keys
// as he types them (the events go to the widget itself, so a client whose
// window another client's modal window covers in this one program still
// takes them, as it would on its own screen). Tests that use them link Qt6::Test.
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace soporte {

inline void Clic(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// An option or a check box takes a click on its mark: its caption may be shorter than its box.
inline void Clic(QAbstractButton* b)
{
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

inline QStringList Filas(const QListWidget* lista)
{
    QStringList filas;
    for (int i = 0; i < lista->count(); ++i)
        filas.append(lista->item(i)->text());
    return filas;
}

} // namespace soporte
