// zorvgen: builds the game databases from the text sources in data/.
//   zorvgen --datos <sources> --salida <folder>      writes the three pristine files
//   zorvgen --stage-servidor <pristine> <staged>     refreshes a staged server file
//                                                    unless players' data is in it
#include "Bases.h"
#include "Etapa.h"
#include "Fuentes.h"
#include "Comprobaciones.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

namespace {

int Uso()
{
    QTextStream(stderr) << "usage: zorvgen --datos <sources> --salida <folder>\n"
                           "       zorvgen --stage-servidor <pristine> <staged>\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    try {
        if (args.size() == 4 && args[0] == QStringLiteral("--datos") && args[2] == QStringLiteral("--salida")) {
            const zorvgen::Mundo mundo = zorvgen::LeerMundo(args[1]);
            const zorvgen::Derivado derivado = zorvgen::Validar(mundo);
            zorvgen::EscribirBases(mundo, derivado, args[1], args[3]);
            return 0;
        }
        if (args.size() == 3 && args[0] == QStringLiteral("--stage-servidor")) {
            QString motivo;
            switch (zorvgen::EtaparServidor(args[1], args[2], motivo)) {
            case zorvgen::ResultadoEtapa::Conservada:
                QTextStream(stdout) << "zorvgen: " << args[2] << " left as it is: " << motivo << "\n";
                break;
            case zorvgen::ResultadoEtapa::Copiada:
                QTextStream(stdout) << "zorvgen: " << args[2] << " written\n";
                break;
            case zorvgen::ResultadoEtapa::AlDia:
                break;
            }
            return 0;
        }
        return Uso();
    } catch (const std::exception& e) {
        err << "zorvgen: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
