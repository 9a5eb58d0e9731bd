#pragma once
// Steps the protocol tests share: a real server process and scripted peers.
#include "ClientePrueba.h"
#include "ServidorPrueba.h"

#include <QDate>
#include <functional>

#include <gtest/gtest.h>
#include <memory>

namespace soporte {

const QString kNoAdm =
    QStringLiteral("Usted no es el Administrador y no tiene permisos para realizar la acción especificada.");

// The command line of the computer player of a colour against a port; its
// aggressiveness and attitude follow from the colour.
inline QString ArgumentoJugadorVirtual(quint16 puerto, int color)
{
    return QStringLiteral("|%1|127.0.0.1|Bot%2|%2|%3|%4").arg(puerto).arg(color).arg(20 * (color - 1)).arg(100 - 20 * (color - 1));
}

// Makes a new game as the peer the server has just confirmed as its administrator.
inline void NuevaPartida(ClientePrueba& adm)
{
    ASSERT_TRUE(adm.Esperar(Catalogo::ConfirmarAdm));
    adm.Pedir(Catalogo::TipoPartida, 1);
    ASSERT_TRUE(adm.Esperar(Catalogo::EnviarOpciones));
}

// Whether the server answers that peer now: the list of connections it asks
// for comes back (and everything sent before it has been handled).
inline bool Responde(ClientePrueba& c, int msEspera = 5000)
{
    c.Olvidar();
    c.Pedir(Catalogo::PedirConexionesActuales);
    return c.Esperar(Catalogo::ConexionesActuales, msEspera).has_value();
}

// Registers a peer; the result of its 107.
inline int Alta(ClientePrueba& c, int color, const QString& apodo)
{
    c.Pedir(Catalogo::AltaJugador, color, apodo);
    const auto r = c.Esperar(Catalogo::ConfirmarAlta);
    return r ? r->at(0).toInt() : 99;
}

// A game of computer players (six unless fewer colours are given): an
// administrator makes it with these options (id and value pairs), takes
// colour 1, has `lanzar` start a player for every other colour, starts the
// game once all hold their seats and leaves; then `lanzar(1)` brings in the
// player who takes colour 1 over.
inline void PartidaDeVirtuales(quint16 puerto, const QStringList& opciones, const std::function<void(int color)>& lanzar,
                               int colores = 6)
{
    ClientePrueba admin;
    ASSERT_TRUE(admin.Conectar(puerto));
    ASSERT_TRUE(admin.Esperar(Catalogo::ConfirmarAdm));
    admin.Pedir(Catalogo::TipoPartida, 1);
    admin.Enviar(Catalogo::Armar(Catalogo::Sentido::AlServidor, Catalogo::EnviarOpciones, opciones));
    ASSERT_TRUE(admin.Esperar(Catalogo::EnviarOpciones));
    admin.Pedir(Catalogo::AltaJugador, 1, QStringLiteral("Administrador"));
    ASSERT_TRUE(admin.EsperarColorConectado(1));
    for (int color = 2; color <= colores; ++color) {
        lanzar(color);
        ASSERT_TRUE(admin.EsperarColorConectado(color)) << color;
    }
    admin.Pedir(Catalogo::IniciarPartida);
    ASSERT_TRUE(admin.Esperar(Catalogo::ConfirmarInicioPartida));
    admin.Cerrar();
    lanzar(1);
}

class SesionServidor : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString(); }

    // A new peer connected to the server.
    ClientePrueba& Nuevo()
    {
        clientes.push_back(std::make_unique<ClientePrueba>());
        EXPECT_TRUE(clientes.back()->Conectar(servidor.Puerto()));
        return *clientes.back();
    }

    // The first connection, confirmed as administrator, with a new game made.
    ClientePrueba& Administrador()
    {
        ClientePrueba& adm = Nuevo();
        NuevaPartida(adm);
        return adm;
    }

    // Ana (colour 1, the administrator, the first connection) and Beto
    // (colour 2, the second) registered in the lobby; the administrator.
    ClientePrueba& EnLaSala()
    {
        ClientePrueba& adm = Administrador();
        EXPECT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        Jugador(2, QStringLiteral("Beto"));
        return adm;
    }

    // A running game between Ana and Beto, as EnLaSala seats them; the administrator.
    ClientePrueba& PartidaEnCurso()
    {
        ClientePrueba& adm = EnLaSala();
        ClientePrueba& beto = *clientes[1];
        adm.Pedir(Catalogo::IniciarPartida);
        EXPECT_TRUE(adm.Esperar(Catalogo::InformarInicioTurno));
        EXPECT_TRUE(beto.Esperar(Catalogo::InformarInicioTurno));
        return adm;
    }

    // Ends the server (SIGKILL, or SIGTERM with exit code 0), starts it again on the
    // same files and, as its new administrator, asks for the saved games, checks
    // that one is listed under today's date and loads it. The administrator, with
    // the load's answers still to be read.
    ClientePrueba& ReiniciarYCargar(bool matar, const QString& nombre)
    {
        if (matar)
            servidor.Matar();
        else
            EXPECT_EQ(servidor.Terminar(), 0);
        clientes.clear();
        EXPECT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
        ClientePrueba& adm = Nuevo();
        EXPECT_TRUE(adm.Esperar(Catalogo::ConfirmarAdm));
        adm.Pedir(Catalogo::TipoPartida, 2);
        const auto lista = adm.Esperar(Catalogo::PartidasGuardadas);
        const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_TRUE(lista && lista->contains(hoy + nombre)) << (lista ? lista->join(u',').toStdString() : "no list");
        adm.Pedir(Catalogo::PartidaGuardada, nombre);
        return adm;
    }

    // A player registered in the lobby (state 2 once the administrator has registered).
    ClientePrueba& Jugador(int color, const QString& apodo)
    {
        ClientePrueba& c = Nuevo();
        EXPECT_TRUE(c.Esperar(Catalogo::ConexionesActuales));
        EXPECT_EQ(Alta(c, color, apodo), 0);
        return c;
    }

    ServidorPrueba servidor;
    std::vector<std::unique_ptr<ClientePrueba>> clientes;
};

} // namespace soporte
