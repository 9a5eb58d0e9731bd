/*
 * Reads the command line, builds the window and the program that uses it, and enters the event
 * loop only if both the arguments and the start succeed.
 */
#include "Parametros.h"
#include "ProgramaVP.h"
#include "Senales.h"
#include "Traduccion.h"
#include "frmPrincipal.h"
#include "mdlVP.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    mdlInterfase::AtenderSenalesDeFin();
    mdlInterfase::TraducirTextosQt();

    // The argument text is everything after the program path.
    QString motivo;
    // Joining with single spaces drops the shell's grouping: "a" and "b c" arrive as a b c.
    const auto parametros = mdlVP::LeerParametros(QCoreApplication::arguments().mid(1).join(u' '), motivo);
    if (!parametros) {
        std::fprintf(stderr, "%s\n%s\n", mdlVP::LineaUso().toLocal8Bit().constData(),
                     ("Argumento inválido: " + motivo).toLocal8Bit().constData());
        return mdlVP::SalidaArgumentos;
    }
    // Declared before programa, which is built on it, so that it is destroyed after it.
    frmPrincipal ventana;
    mdlVP::ProgramaVP programa(ventana);
    QObject::connect(&ventana, &frmPrincipal::Cerrada, &programa, &mdlVP::ProgramaVP::Cerrar);
    if (const int codigo = programa.Iniciar(*parametros); codigo != mdlVP::SalidaNormal)
        return codigo;
    return mdlInterfase::EjecutarHastaElFin();
}
