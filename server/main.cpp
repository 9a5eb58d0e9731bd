#include "mdlInterfase.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    mdlInterfase::TerminarConSenales();
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Servidor ZentarNet"));
    ventana.show();
    return app.exec();
}
