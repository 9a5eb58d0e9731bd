// The session's construction, its error trap and report, and the counters
// over the client's records.
#include "mdlCliente.h"

#include <cstdio>

namespace cliente {

mdlCliente::mdlCliente(VistaCliente& vista, Reloj& reloj, Lanzador& lanzador, QString carpetaPrograma,
                       QObject* parent)
    : QObject(parent), vista_(vista), reloj_(reloj), lanzador_(lanzador), carpetaPrograma_(std::move(carpetaPrograma))
{
    Winsock1.EstablecerAnidados(ConexionCliente::Anidados::Dentro);
    // A message the server's close cut short is that close to the player,
    // who is told of it once, as of any close.
    Winsock1.EstablecerCortado(ConexionCliente::Cortado::ParteDelCierre);
    Winsock1.EstablecerReportador(ReportadorSesion());
    // The keep-alive probe is answered at once, whatever else is being handled.
    Winsock1.EstablecerInmediata([this](int codigo, const QStringList& campos) {
        // True tells the connection that the message is dealt with; false leaves any other code to
        // the distributor set below.
        if (codigo != Catalogo::AYA)
            return false;
        DistribuirMensaje(codigo, campos);
        return true;
    });
    Winsock1.EstablecerDistribuidor([this](int codigo, const QStringList& campos) {
        Actividad(true);
        DistribuirMensaje(codigo, campos);
        Actividad(false);
    });
    connect(&Winsock1, &ConexionCliente::Conectada, this, &mdlCliente::Winsock1_Connect);
    connect(&Winsock1, &ConexionCliente::Fallo, this, &mdlCliente::Winsock1_Error);
    // What the server sent before it closed is handled first.
    connect(&Winsock1, &ConexionCliente::Cerrada, this,
            [this] { QMetaObject::invokeMethod(this, &mdlCliente::Winsock1_Close, Qt::QueuedConnection); });
}

mdlCliente::~mdlCliente()
{
    // Winsock1 is a member and outlives this body, so its signals are cut first; otherwise one
    // raised during its own destruction could call into a session already being torn down.
    Winsock1.disconnect(this);
    // A server still awaited when the client ends would listen with nobody in it.
    if (servidorEsperado_)
        servidorEsperado_->Terminar();
}

// The inner trap wins when routines nest: if centring fails inside Mensaje, CentrarFormulario
// reports it and Mensaje goes on to show the window. Callers that need to know of a failure must
// look at the result.
bool mdlCliente::Atrapar(const char* rutina, const std::function<void()>& cuerpo, const char* modulo)
{
    try {
        cuerpo();
        return true;
    } catch (const mdlInterfase::ErrorEjecucion& e) {
        // A run-time error keeps its own number and origin; the other standard exceptions carry
        // none, so they are reported below as ErrArgumentoInvalido.
        ReportErr(QString::fromLatin1(rutina), QString::fromLatin1(modulo), e.descripcion(), e.numero(), e.origen());
    } catch (const std::exception& e) {
        ReportErr(QString::fromLatin1(rutina), QString::fromLatin1(modulo), QString::fromLocal8Bit(e.what()),
                  mdlInterfase::ErrArgumentoInvalido, QStringLiteral("ZentarNet"));
    }
    return false;
}

void mdlCliente::ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
                           const QString& origen)
{
    // Number 0 means that there is no error to report.
    if (numero == 0)
        return;
    // The grouping object calls EscribirInforme back with the number of repeats.
    informe_.Informar({rutina, modulo, descripcion, numero, origen});
}

void mdlCliente::EscribirInforme(const mdlInterfase::ErrorSistema& error, long repeticiones)
{
    // Written before the box is tried, so the report survives a box that fails.
    mdlInterfase::EscribirError(error, repeticiones);
    try {
        vista_.Cuadros().ErrorSistema(mdlInterfase::TituloError(error.numero),
                                      mdlInterfase::TextoError(error, repeticiones));
    } catch (const std::exception& e) {
        // Goes straight to standard error, because ReportErr would lead back to this same box.
        std::fprintf(stderr, "Error en rutina ReportErr\nDescripción: %s\n", e.what());
    }
}

void mdlCliente::InicializarJugadores()
{
    Atrapar("InicializarJugadores", [&] {
        // Everything but the pools.
        for (RegistroJugador& j : vecJugadores) {
            // The reset below clears the whole record, so the pools are set aside first and put
            // back after it.
            const auto pools = j.TropasPorPool;
            j = {};
            j.TropasPorPool = pools;
        }
    });
}

std::pair<int, int> mdlCliente::PaisesDe(std::int16_t color)
{
    // An empty table raises an error instead of counting as zero; CantidadTropas and
    // CantidadPaises trap it, report it and return 0.
    if (vecPaises.Vacia())
        ErrorSubindice();
    int paises = 0;
    int tropas = 0;
    // Starts at 1 because element 0 stands for no country. Two countries of the colour with 3 and
    // 5 troops give {2, 8}.
    for (long p = 1; p <= vecPaises.UBound(); ++p)
        if (vecPaises(p).Color == color) {
            ++paises;
            tropas += vecPaises(p).Tropas;
        }
    return {paises, tropas};
}

std::int16_t mdlCliente::CantidadTropas(std::int16_t color)
{
    std::int16_t total = 0;
    Atrapar("CantidadTropas", [&] {
        const int suma = PaisesDe(color).second;
        // The sum is made in int and checked before it is narrowed to 16 bits: 20000 and 15000
        // troops make 35000, which is reported as an overflow, and the caller gets 0 rather than a
        // negative count.
        if (suma > 32767)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        total = static_cast<std::int16_t>(suma);
    });
    return total;
}

std::int16_t mdlCliente::CantidadPaises(std::int16_t color)
{
    std::int16_t cantidad = 0;
    Atrapar("CantidadPaises", [&] { cantidad = static_cast<std::int16_t>(PaisesDe(color).first); });
    return cantidad;
}

QString NombreTipoRonda(long tipo)
{
    switch (tipo) {
    case 0:
        return QStringLiteral("Ronda de Inicio");
    case 1:
        return QStringLiteral("Ronda de Acción");
    case 2:
        return QStringLiteral("Ronda de Recuento");
    default:
        return QString();
    }
}

} // namespace cliente
