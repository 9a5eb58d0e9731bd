#pragma once
// Records every program the client starts; when asked it really starts them,
// and whatever it started ends with the test. A server it did not really
// start listens at once, as far as the client can tell.
#include "Lanzador.h"

#include <QPointer>
#include <QProcess>
#include <memory>
#include <vector>

namespace soporte {

struct ProgramaIniciado {
    QString programa;
    QStringList argumentos;
    QString carpeta;
};

class LanzadorPrueba : public cliente::Lanzador {
public:
    ~LanzadorPrueba() override;
    std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                  const QString& carpeta) override;
    cliente::ServidorIniciado* IniciarServidor(const QString& programa, const QStringList& argumentos,
                                               const QString& carpeta) override;
    // Ends every program it started that still runs.
    void TerminarIniciados();

    std::vector<ProgramaIniciado> iniciados;
    // The process ids of the real starts, in order.
    std::vector<qint64> pids;
    // The servers it gave the client, while they run.
    std::vector<QPointer<cliente::ServidorIniciado>> servidores;
    // False: only records, as if the start had failed when falla is set.
    bool iniciarDeVerdad = false;
    bool falla = false;

    // With comoHijos a real start makes the program a child of the test, so
    // its exit code and its standard error can be read once it has ended.
    bool comoHijos = false;
    struct Hijo {
        ProgramaIniciado inicio;
        std::unique_ptr<QProcess> proceso;
        // Everything it has written to its standard error so far.
        const QString& Errores();
        QString errores;
    };
    std::vector<Hijo> hijos;
    // Handles events until every child has ended; false when one still runs.
    bool EsperarFinHijos(int msEspera);

private:
    // A child of the test, told the channel to say it listens on when it is the server.
    QProcess* IniciarHijo(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                          int canal = -1);
    cliente::ServidorIniciado* Dado(cliente::ServidorIniciado* servidor);
    // The client's own launcher, for the real starts that are not children of the test.
    cliente::LanzadorSistema& Sistema();

    std::unique_ptr<cliente::LanzadorSistema> sistema_;
    // The computer players it really started that way.
    std::vector<qint64> sueltos_;
    QObject propios_;
};

} // namespace soporte
