/*
 * Connects the virtual player's decision logic to the running program: socket, timers, database
 * and view. Iniciar sets up the player's state, opens and checks the map, and only then connects;
 * from there socket signals and timers drive everything. Every ending handled here goes through
 * Terminar, whose terminado_ flag keeps late close or failure events from ending the program
 * twice.
 */
#include "ProgramaVP.h"

#include "BaseDatos.h"
#include "Errores.h"
#include "mdlVP.h"

#include <QCoreApplication>
#include <cstdio>
#include <thread>

namespace mdlVP {

namespace {
// Flushed at once, because the program often ends right after the message.
void Escribir(const QString& texto)
{
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Needs the database already open. The queries limit the ids to 1 to 6 because they serve as array
// indices. If a query fails, whatever was read before it is kept.
Paleta LeerPaleta()
{
    Paleta paleta;
    try {
        for (mdlInterfase::Recordset rs = mdlInterfase::EjecutarConsulta(
                 QStringLiteral("SELECT Col_Id, Col_Ficha FROM Colores WHERE Col_Id BETWEEN 1 AND 6"));
             !rs.Eof(); rs.MoveNext())
            paleta.fichas[static_cast<size_t>(rs.Valor(0).toInt())] = QColor(rs.Valor(1).toString());
        for (mdlInterfase::Recordset rs = mdlInterfase::EjecutarConsulta(
                 QStringLiteral("SELECT Con_Id, Con_Nombre FROM Continentes WHERE Con_Id BETWEEN 1 AND 6"));
             !rs.Eof(); rs.MoveNext())
            paleta.continentes[static_cast<size_t>(rs.Valor(0).toInt())] = rs.Valor(1).toString();
    } catch (const mdlInterfase::ErrorEjecucion&) {
        // Only the read-outs lose their paint: the player plays from its map alone.
    }
    return paleta;
}
} // namespace

ProgramaVP::ProgramaVP(VistaVP& vista) : vista_(vista)
{
    bool ok = false;
    // Multiplies every thinking pause: 0.5 halves them and 0 removes them. An unset, non-numeric
    // or negative value leaves the default scale.
    const double escala = qEnvironmentVariable("ZENTARNET_VP_PAUSE_SCALE").toDouble(&ok);
    if (ok && escala >= 0.0)
        escalaPausa_ = escala;

    tmr_TimeOut.setInterval(1000);
    tmrPrimerMensaje.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which is 1.5 seconds in 30.
    tmrPrimerMensaje.setTimerType(Qt::PreciseTimer);
    tmrPrimerMensaje.setInterval(30000);
    connect(&tmr_TimeOut, &QTimer::timeout, this, [] { tmr_TimeOut_Timer(); });
    connect(&tmrPrimerMensaje, &QTimer::timeout, this,
            [this] { Abandonar(QStringLiteral("El servidor no envió ningún mensaje en 30 segundos."), SalidaConexion); });
    wskVP.EstablecerDistribuidor([](int codigo, const QStringList& campos) { DistribuirMensaje(codigo, campos); });
    // The first bytes of any kind end the 30-second wait; stopping the timer again later does
    // nothing.
    connect(&wskVP, &ConexionCliente::BytesRecibidos, this, [this](const QByteArray& bytes) {
        tmrPrimerMensaje.stop();
        vista_.MostrarRecibido(bytes);
    });
    connect(&wskVP, &ConexionCliente::Conectada, this, [this] { conectado_ = true; });
    connect(&wskVP, &ConexionCliente::Cerrada, this, &ProgramaVP::AlCerrarse);
    connect(&wskVP, &ConexionCliente::Fallo, this, &ProgramaVP::AlFallar);
}

// Keeps socket signals from reaching this object while it is being destroyed.
ProgramaVP::~ProgramaVP()
{
    wskVP.disconnect(this);
}

// SalidaNormal here means only that connecting has begun; a later failure arrives by signal and
// sets the exit code through Terminar. Inicializar comes first because the profile shown next
// reads the values it sets.
int ProgramaVP::Iniciar(const ParametrosVP& parametros)
{
    intPuerto = parametros.puerto;
    strServidor = parametros.servidor;
    Inicializar(this, parametros.color, parametros.apodo, parametros.agresividad, parametros.actitud);
    vista_.MostrarPerfil(sngUmbralAtaque, sngActitud);

    // Without its map the player could register a colour it cannot play.
    if (!mdlInterfase::conectarBaseDatos(QStringLiteral("Virtual.zorv"), mdlInterfase::ModoBaseDatos::SoloLectura)) {
        Escribir(QStringLiteral("No se pudo abrir Virtual.zorv junto al programa."));
        return SalidaBaseDatos;
    }
    // A map it cannot play on ends it before it takes a colour: a border
    // stored one way only, or a country without a name or a continent, would
    // otherwise show up mid-game as moves the server refuses.
    if (const QString problema = CargarMapa(); !problema.isEmpty()) {
        Escribir(QStringLiteral("Virtual.zorv no contiene un mapa válido: ") + problema);
        return SalidaBaseDatos;
    }
    vista_.Presentar(parametros.apodo, parametros.color, LeerPaleta());

    wskVP.Conectar(strServidor, intPuerto);
    // The wait covers connecting as well as the server's first message.
    tmrPrimerMensaje.start();
    return SalidaNormal;
}

void ProgramaVP::Cerrar()
{
    if (!terminado_)
        Terminar(SalidaNormal);
}

// Throws when the socket refuses the message, so the sending routine cannot carry on as though it
// had gone out.
void ProgramaVP::EnviarTexto(const QString& mensaje)
{
    if (!wskVP.Enviar(mensaje))
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSocketNoConectado, QStringLiteral("El socket no está conectado"), QStringLiteral("wskVP"));
}

Instante ProgramaVP::Ahora()
{
    return std::chrono::steady_clock::now();
}

// The deadline counts from inicio, not from this call. For 1000 ms at scale 0.5 with 200 ms
// already spent, it sleeps about 300 ms; a deadline already past returns at once. Sleeping blocks
// the thread, so timers and socket events wait too.
void ProgramaVP::EsperarHasta(Instante inicio, int milisegundos)
{
    const auto espera = std::chrono::duration<double, std::milli>(milisegundos * escalaPausa_);
    std::this_thread::sleep_until(inicio + std::chrono::duration_cast<std::chrono::steady_clock::duration>(espera));
}

void ProgramaVP::Vigilancia(bool activa)
{
    if (activa)
        tmr_TimeOut.start();
    else
        tmr_TimeOut.stop();
}

// The flag is set and the signals are cut before Abortar, so that aborting the socket does not
// lead back into AlCerrarse. QCoreApplication::exit only asks the event loop to stop, so the
// caller's remaining code still runs.
void ProgramaVP::Terminar(int codigo)
{
    terminado_ = true;
    tmr_TimeOut.stop();
    tmrPrimerMensaje.stop();
    wskVP.disconnect(this);
    wskVP.Abortar();
    vista_.Retirar();
    mdlInterfase::desconectarBaseDatos();
    QCoreApplication::exit(codigo);
}

void ProgramaVP::AlCerrarse()
{
    if (terminado_)
        return;
    // Closed before a registration was accepted: the player never joined.
    const bool registrado = intMiColor != 0;
    // Runs after registrado has been read, so the exit code reflects the state at the moment of
    // closing.
    cDesconectar();
    if (!registrado)
        Escribir(QStringLiteral("El servidor cerró la conexión antes de aceptar el registro."));
    Terminar(registrado ? SalidaNormal : SalidaConexion);
}

// Handles only failures to connect. Once connected, an error is ignored here and the ending is
// left to the close signal.
void ProgramaVP::AlFallar()
{
    if (terminado_ || conectado_)
        return;
    Abandonar(QStringLiteral("No se pudo conectar con %1:%2: %3").arg(strServidor).arg(intPuerto).arg(wskVP.TextoError()),
              SalidaConexion);
}

void ProgramaVP::Abandonar(const QString& motivo, int codigo)
{
    Escribir(motivo);
    Terminar(codigo);
}

} // namespace mdlVP
