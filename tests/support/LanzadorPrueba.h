#pragma once
// Records every program the client starts; when asked it really starts them,
// and whatever it started ends with the test.
#include "Lanzador.h"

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
};

} // namespace soporte
