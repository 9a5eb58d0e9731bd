#include "ClienteCompleto.h"

#include "Soporte.h"

namespace soporte {

ClienteCompleto::ClienteCompleto(bool conMapa)
    : instalacion(conMapa), cliente(std::make_unique<Cliente>(reloj, lanzador, instalacion.Cliente()))
{
}

ClienteCompleto::~ClienteCompleto()
{
    cliente.reset();
    lanzador.TerminarIniciados();
}

void ClienteCompleto::Iniciar()
{
    cliente->Iniciar();
    if (frmInicio* inicio = Principal().Inicio())
        inicio->close();
    EsperarQue([] { return false; }, 20);
}

bool ClienteCompleto::Unirse(quint16 puerto, int msEspera)
{
    Sesion().cConectar(QStringLiteral("127.0.0.1"), puerto);
    return EsperarQue([this] { return Sesion().Winsock1.Estado() == QAbstractSocket::ConnectedState; }, msEspera);
}

} // namespace soporte
