#pragma once
// Records every program the client starts; when asked it really starts them,
// and whatever it started ends with the test. What a program it did not
// really start is doing it answers as a server that listens at once would.
#include "Lanzador.h"

#include <QProcess>
#include <functional>
#include <map>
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
    Estado EstadoDe(qint64 pid, quint16 puerto) const override;
    // Ends every program it started that still runs (SIGKILL).
    void TerminarIniciados();

    std::vector<ProgramaIniciado> iniciados;
    std::vector<qint64> pids;
    // False: only records, as if the start had failed when falla is set.
    bool iniciarDeVerdad = false;
    bool falla = false;
    // A real start that happens this much later, as a slow machine would start
    // it, or only once Soltar is called when retener is set: until then the
    // program counts as starting.
    int retrasoMs = 0;
    bool retener = false;
    void Soltar();
    // How many times the client has asked what a program it started is doing.
    mutable int consultas = 0;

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
    // The process id of each real start by what Iniciar gave for it; none
    // yet for a late start that has not happened.
    std::map<qint64, std::optional<qint64>> reales_;
    qint64 ultimoRetrasado_ = 0;
    std::vector<std::function<void()>> retenidos_;
};

} // namespace soporte
