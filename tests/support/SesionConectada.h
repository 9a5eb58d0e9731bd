#pragma once
// A started client session connected to a stand-in server, whose end of the
// connection the test drives: what the client sends arrives there.
#include "ServidorFalso.h"
#include "SesionCliente.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

// Starts the session and connects it to the stand-in server, forgetting what
// it showed on the way; the server's end of the connection, null when either
// the connection or its acceptance did not come.
ParServidor* ConectarSesion(SesionCliente& s, ServidorFalso& falso);

class SesionConectada : public ::testing::Test {
protected:
    void SetUp() override
    {
        par = ConectarSesion(s, falso);
        ASSERT_NE(par, nullptr);
    }

    QString Enviado(int codigo, int msEspera = 2000) { return par->Enviado(codigo, msEspera); }
    QStringList Enviados()
    {
        return par->Enviados([this] { s.sesion.cEnviarIAA(); });
    }

    SesionCliente s;
    ServidorFalso falso;
    ParServidor* par = nullptr;
};

} // namespace soporte
