#pragma once
// A started client session connected to a stand-in server, whose end of the
// connection the test drives: what the client sends arrives there.
#include "ServidorFalso.h"
#include "SesionCliente.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

class SesionConectada : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.Iniciar();
        ASSERT_TRUE(s.Conectar(falso.Puerto()));
        par = falso.Aceptar();
        ASSERT_NE(par, nullptr);
        s.vista.Olvidar();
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
