#include "Aleatorio.h"
#include "Cliente.h"
#include "Senales.h"
#include "Traduccion.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZentarNet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZN_VERSION));
    // A termination the system asks for ends the client as a Yes to the
    // leaving question does, without asking. One that comes while the client
    // is still being built is asked for again once the loop runs.
    Cliente* activo = nullptr;
    mdlInterfase::AtenderSenalesDeFin([&activo] {
        if (activo)
            activo->Principal().Terminar();
    });
    mdlInterfase::TraducirTextosQt();
    // The dice of the animations differ from one run to the next.
    mdlInterfase::Randomize(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    cliente::RelojSistema reloj;
    cliente::LanzadorSistema lanzador;
    Cliente cliente(reloj, lanzador, QCoreApplication::applicationDirPath());
    activo = &cliente;
    cliente.Iniciar();
    return mdlInterfase::EjecutarHastaElFin();
}
