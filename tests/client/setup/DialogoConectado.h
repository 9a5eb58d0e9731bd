#pragma once
// What the dialogs' tests share: a whole client connected to a stand-in
// server whose end the test drives (what it sends arrives through the real
// connection and is handled as the server's messages are, modal windows
// included; what the client sends arrives there), and the modal driver.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Manos.h"
#include "ServidorFalso.h"
#include "SesionCliente.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

class DialogoConectado : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.Iniciar();
        ASSERT_TRUE(c.Unirse(falso.Puerto()));
        par = falso.Aceptar();
        ASSERT_NE(par, nullptr);
    }

    // The server sends it.
    void Llega(const QString& texto) { par->Enviar(texto); }
    QString Enviado(int codigo, int msEspera = 2000) { return par->Enviado(codigo, msEspera); }
    QStringList Enviados()
    {
        return par->Enviados([this] { S().cEnviarIAA(); });
    }
    cliente::mdlCliente& S() { return c.Sesion(); }
    const QWidget* P() { return &c.Principal(); }
    template <class Ventana> Ventana* Dialogo() { return c.Dialogo<Ventana>(); }

    ClienteCompleto c;
    ServidorFalso falso;
    ParServidor* par = nullptr;
    ConductorModal modal;
};

} // namespace soporte
