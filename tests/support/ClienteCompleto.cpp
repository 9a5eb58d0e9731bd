#include "ClienteCompleto.h"

#include "SesionCliente.h"
#include "Soporte.h"
#include "frmComienzo.h"
#include "frmOpciones.h"

#include <QPushButton>
#include <QTimer>
#include <memory>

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

void ClienteCompleto::Iniciar(Asistente asistente)
{
    cliente->Iniciar();
    if (frmInicio* inicio = Principal().Inicio())
        inicio->close();
    if (asistente == Asistente::Conducir)
        return;
    // Posted after the wizard's own opening, so it runs inside the wizard's wait.
    auto atendido = std::make_shared<bool>(false);
    QTimer::singleShot(0, &Principal(), [this, atendido] {
        if (frmComienzo* a = Dialogo<frmComienzo>(); a && a->isVisible())
            CancelarAsistente(a);
        *atendido = true;
    });
    EsperarQue([&] { return *atendido && !Dialogo<frmComienzo>(); }, 5000);
}

bool ClienteCompleto::Unirse(quint16 puerto, int msEspera)
{
    return ConectarEn(Sesion(), puerto, msEspera);
}

frmOpciones& ClienteCompleto::Opciones() const
{
    return *Dialogo<frmOpciones>();
}

void CancelarAsistente(QWidget* asistente)
{
    auto* a = qobject_cast<frmComienzo*>(asistente);
    if (a)
        a->cmdCancelar[static_cast<size_t>(a->Etapa())]->click();
}

} // namespace soporte
