#pragma once
// The computer player as a running program: its start-up (database, map,
// connection), its connection to the server, the watchdog and first-message
// timers, the thinking pauses and its ending. What it shows goes to its view.
#include "ConexionCliente.h"
#include "EntornoVP.h"
#include "Parametros.h"
#include "VistaVP.h"

#include <QObject>
#include <QTimer>

namespace mdlVP {

class ProgramaVP : public QObject, public EntornoVP {
    Q_OBJECT
public:
    explicit ProgramaVP(VistaVP& vista);
    ~ProgramaVP() override;

    // The start-up sequence; the exit code when the program cannot go on, else 0.
    int Iniciar(const ParametrosVP& parametros);
    // The window was closed: the program ends normally.
    void Cerrar();

    // EntornoVP
    void EnviarTexto(const QString& mensaje) override;
    Instante Ahora() override;
    void EsperarHasta(Instante inicio, int milisegundos) override;
    void Vigilancia(bool activa) override;
    void Parpadeo(bool activo) override { vista_.Parpadeo(activo); }
    void Terminar(int codigo) override;
    void MostrarEstado(const QString& estado) override { vista_.MostrarEstado(estado); }
    void MostrarEnviado(const QString& mensaje) override { vista_.MostrarEnviado(mensaje); }
    void MostrarErrorServidor(const QString& texto) override { vista_.MostrarErrorServidor(texto); }
    void MostrarMision(const QString& texto) override { vista_.MostrarMision(texto); }
    void MostrarPais(std::uint8_t pais, int color, int tropas) override { vista_.MostrarPais(pais, color, tropas); }

private:
    void AlCerrarse();
    void AlFallar();
    void Abandonar(const QString& motivo, int codigo);

    VistaVP& vista_;
    ConexionCliente wskVP{QStringLiteral("wskVP_DataArrival"), QStringLiteral("frmPrincipal")};
    QTimer tmr_TimeOut;
    QTimer tmrPrimerMensaje;
    double escalaPausa_ = 1.0;
    bool terminado_ = false;
    bool conectado_ = false;
};

} // namespace mdlVP
