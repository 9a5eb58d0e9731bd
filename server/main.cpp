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
    const mdlServidor::Inicio inicio = ventana.Arrancar(app.arguments().mid(1));
    if (inicio == mdlServidor::Inicio::Fallido)
        return 1;
    // Abandoned, it ends at once: nobody came to it, and nothing was played.
    const int codigo = inicio == mdlServidor::Inicio::Escuchando ? mdlInterfase::EjecutarHastaElFin() : 0;
    mdlInterfase::desconectarBaseDatos();
    return codigo;
}
