// The server program: its window starts the server; closing it ends the program.
#include "frmServer.h"
#include "mdlServidor.h"

#include "Senales.h"
#include "Traduccion.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    mdlInterfase::AtenderSenalesDeFin();
    mdlInterfase::TraducirTextosQt();
    mdlInterfase::EstablecerReportador([](const mdlInterfase::ErrorSistema& e) {
        mdlServidor::ReportErr(e.rutina, e.modulo, e.descripcion, e.numero, e.origen);
    });
    mdlServidor::frmServer ventana;
    if (!ventana.Arrancar(app.arguments().mid(1)))
        return 1;
    const int codigo = mdlInterfase::EjecutarHastaElFin();
    mdlInterfase::desconectarBaseDatos();
    return codigo;
}
