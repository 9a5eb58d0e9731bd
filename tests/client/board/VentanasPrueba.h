#pragma once
// The real side windows of a whole client, by their window names, and the
// pointer moved over the board as a mouse moves it.
#include "ClienteCompleto.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace soporte {

template <typename Ventana> Ventana& VentanaDe(ClienteCompleto& c, const char* nombre)
{
    QMdiSubWindow* marco = c.Principal().Marco(QString::fromLatin1(nombre));
    auto* ventana = marco ? dynamic_cast<Ventana*>(marco->widget()) : nullptr;
    if (!ventana)
        throw std::logic_error(nombre);
    return *ventana;
}

// A point of the board inside the country (0: the sea), away from every token.
inline QPoint PuntoDe(frmMapa& m, int pais)
{
    for (int y = 4; y < frmMapa::TamanoMapa.height(); y += 8)
        for (int x = 3; x < frmMapa::TamanoMapa.width(); x += 6)
            if (m.PaisEn(QPointF(x, y)) == pais && m.rejilla.PaisEn(x, y) == pais)
                return {x, y};
    ADD_FAILURE() << "no point for country " << pais;
    return {};
}

inline void MoverA(QWidget& w, QPoint punto)
{
    QMouseEvent movida(QEvent::MouseMove, punto, w.mapToGlobal(punto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &movida);
}

} // namespace soporte
