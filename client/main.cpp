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
    mdlInterfase::AtenderSenalesDeFin();
    mdlInterfase::TraducirTextosQt();
    // The dice of the animations differ from one run to the next.
    mdlInterfase::Randomize(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    cliente::RelojSistema reloj;
    cliente::LanzadorSistema lanzador;
    Cliente cliente(reloj, lanzador, QCoreApplication::applicationDirPath());
    cliente.Iniciar();
    return mdlInterfase::EjecutarHastaElFin();
}
