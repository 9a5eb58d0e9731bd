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

    // The text of the next message of that code the client sent, "" when none came.
    QString Enviado(int codigo, int msEspera = 2000)
    {
        const auto m = par->Esperar(codigo, msEspera);
        return m ? mdlInterfase::ArmarMensajeVector(codigo, *m) : QString();
    }

    // Everything the client sent since the last look, as wire texts in order.
    // A keep-alive answer marks the end, so nothing is waited for by time.
    QStringList Enviados()
    {
        s.sesion.cEnviarIAA();
        par->Esperar(Catalogo::IAA);
        QStringList textos;
        for (const Recibido& r : par->Recibidos()) {
            if (r.codigo == Catalogo::IAA)
                break;
            textos.append(mdlInterfase::ArmarMensajeVector(r.codigo, r.campos));
        }
        par->Olvidar();
        return textos;
    }

    SesionCliente s;
    ServidorFalso falso;
    ParServidor* par = nullptr;
};

} // namespace soporte
