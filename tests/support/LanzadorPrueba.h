#pragma once
// Records every program the client starts; when asked it really starts them
// (a server it hands back once it listens), and whatever it started ends
// with the test.
#include "Lanzador.h"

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
    // Ends every program it started that still runs (SIGKILL).
    void TerminarIniciados();

    std::vector<ProgramaIniciado> iniciados;
    std::vector<qint64> pids;
    // False: only records, as if the start had failed when falla is set.
    bool iniciarDeVerdad = false;
    bool falla = false;
    // A real start that happens this much later, as a slow machine would start it.
    int retrasoMs = 0;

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
};

} // namespace soporte
