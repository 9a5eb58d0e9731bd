#pragma once
// The real side windows of a whole client, by their window names, the
// pointer moved over the board as a mouse moves it, and a player's clicks on
// the board, its pop-up menus, the toolbar and the wizard's way into another's
// game. Tests that use it link Qt6::Test.
#include "CajaNumerica.h"
#include "ClienteCompleto.h"
#include "Manos.h"
#include "Soporte.h"
#include "frmComienzo.h"
#include "frmDados.h"
#include "frmTarjetas.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <vector>

namespace soporte {

template <typename Ventana> Ventana& VentanaDe(ClienteCompleto& c, const char* nombre)
{
    QMdiSubWindow* marco = c.Principal().Marco(QString::fromLatin1(nombre));
    auto* ventana = marco ? dynamic_cast<Ventana*>(marco->widget()) : nullptr;
    if (!ventana)
        throw std::logic_error(nombre);
    return *ventana;
}

// No window keeps the game's dice or cards: every die blank, every card's
// label empty, and neither window showing (googletest assertions).
inline void SinDadosNiTarjetas(ClienteCompleto& c)
{
    const auto& dados = VentanaDe<frmDados>(c, "frmDados");
    for (int jugador : {1, 2})
        for (int dado = 0; dado < 3; ++dado)
            EXPECT_EQ(dados.CaraVista(jugador, dado), 0);
    auto& tarjetas = VentanaDe<frmTarjetas>(c, "frmTarjetas");
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(tarjetas.lblTarjeta[static_cast<size_t>(k)]->text().isEmpty());
    for (const char* ventana : {"frmDados", "frmTarjetas"})
        EXPECT_FALSE(c.Principal().Marco(QString::fromLatin1(ventana))->isVisible()) << ventana;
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

// Every country of the board shows its token with its troops: the game is dealt.
inline bool TableroRepartido(ClienteCompleto& c)
{
    for (int p = 1; p <= 50; ++p) {
        const auto& f = c.Principal().Mapa().FichaPais(p);
        if (!f.visible || f.tropas.toInt() < 1)
            return false;
    }
    return true;
}

// The countries of the own colour, as the session holds them.
inline std::vector<int> PaisesPropios(ClienteCompleto& c)
{
    std::vector<int> propios;
    for (int p = 1; p <= 50; ++p)
        if (c.Sesion().vecPaises(p).Color == c.Sesion().intMiColor)
            propios.push_back(p);
    return propios;
}

inline QPoint PuntoEnPais(ClienteCompleto& c, int pais)
{
    return PuntoDe(c.Principal().Mapa(), pais);
}

// The pointer over the country, and the board knows it.
inline void Apuntar(ClienteCompleto& c, int pais)
{
    frmMapa& m = c.Principal().Mapa();
    MoverA(m, PuntoEnPais(c, pais));
    ASSERT_EQ(m.byPaisActual, pais);
}

inline void ClicEnPais(ClienteCompleto& c, int pais, Qt::MouseButton boton = Qt::LeftButton)
{
    Apuntar(c, pais);
    QTest::mouseClick(&c.Principal().Mapa(), boton, {}, PuntoEnPais(c, pais));
}

// Chooses an item of a pop-up menu that shows, with the mouse.
inline void Elegir(QMenu& menu, const char* item)
{
    ASSERT_TRUE(EsperarQue([&] { return menu.isVisible(); }, 2000)) << item;
    QAction* a = menu.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(a).center());
}

// The wizard's way into a game another player organises: "Unirse a Partida
// en red", that server's host and port on this machine, and Conectar.
inline void UnirseConElAsistente(QWidget* asistente, quint16 puerto)
{
    auto* a = qobject_cast<frmComienzo*>(asistente);
    ASSERT_NE(a, nullptr);
    Clic(a->optUnirse);
    Clic(a->cmdSiguiente[0]);
    Teclear(a->txtServidorRemoto, QStringLiteral("127.0.0.1"));
    Teclear(a->txtPuertoRemoto->txt, QString::number(puerto));
    Clic(a->cmdFinalizar[2]);
}

// Button 1..13 of the main window's toolbar, which must be enabled.
inline void BotonDeLaBarra(ClienteCompleto& c, int boton)
{
    QWidget* w = c.Principal().Toolbar1()->widgetForAction(c.Principal().Boton(boton));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << boton;
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace soporte
