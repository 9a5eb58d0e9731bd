/*
 * Brings up the server and two clients, and scripts A's way to the waiting room. OrganizaA only
 * queues its steps, so it comes before Jugar, which connects A and waits for them; the options
 * must have arrived before A can send them back.
 */
#include "Pareja.h"

#include <gtest/gtest.h>

namespace soporte {

Pareja::Pareja()
{
    EXPECT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    a.Iniciar();
    b.Iniciar();
}

void Pareja::OrganizaA(const QString& apodo, std::function<void()> enLaSala)
{
    modal.Responder(QStringLiteral("Usted ha sido designado Administrador"), QMessageBox::Ok, &a.Principal());
    modal.Cuando(QStringLiteral("A's options"), [this] { return a.Sesion().vecOpciones.Cantidad() > 0; }, [this, apodo] {
        a.Sesion().cEnviarOpciones(a.Sesion().vecOpciones);
        a.Sesion().cAltaJugador(1, apodo);
    });
    modal.Actuar(QStringLiteral("Jugadores Conectados"), [enLaSala](QWidget*) { enLaSala(); }, &a.Principal());
}

bool Pareja::Jugar(int msEspera)
{
    a.Sesion().lngTipoPartida = 1;
    a.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.Puerto());
    return modal.EsperarRespuestas(msEspera);
}

} // namespace soporte
