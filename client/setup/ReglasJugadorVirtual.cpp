/*
 * Takes the decisions behind the computer-player dialog, with no widget and no state kept here
 * between calls. The client's state gives the mode, and the mode gives the title and decides
 * whether a colour can be refused. A profile, from the sliders or at random, then joins port,
 * host, nickname and colour in one text. That last step checks the values itself, so it does not
 * rely on the other functions having run before.
 */
#include "ReglasJugadorVirtual.h"

#include "Aleatorio.h"
#include "EstadosCliente.h"
#include "LineaVisible.h"
#include "Registros.h"
#include "Validacion.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace ReglasJugadorVirtual {

int ModoDeEstado(long estadoCliente)
{
    return estadoCliente == mdlCliente::Validado ? 0 : 1;
}

QString Titulo(int modo)
{
    return modo == 0 ? QStringLiteral("Activar Jugador Virtual") : QStringLiteral("Asignar Jugador Virtual");
}

QString ApodoDeCaption(const QString& caption)
{
    return caption.startsWith(u'@') ? caption.mid(1) : caption;
}

QString RechazoDelServidor(int modo, int color, int miColor, const cliente::RegistroJugador& jugador)
{
    // Mode 0 and a colour whose TipoConexion is not 1 are never refused here.
    if (modo != 1 || jugador.TipoConexion != 1)
        return {};
    // Tested before the general case, so that the user reads about his own colour and not his own
    // name as if it were another player's.
    if (color == miColor)
        return QStringLiteral("Ése es su propio color: el Servidor no lo entrega a un Jugador Virtual mientras usted "
                              "esté conectado.");
    return cliente::NombreAcotado(ApodoDeCaption(jugador.Nombre)) +
           QStringLiteral(" está conectado: el Servidor no entrega su color a un Jugador Virtual mientras su "
                          "conexión responda.");
}

Perfil PerfilDeDeslizadores(int agresividad, int actitud)
{
    // One step is 100 / 6, about 16.67 percent. Aggressiveness rises with the position and
    // attitude falls: position 2 on both sliders gives 33 and 67.
    constexpr double paso = 100.0 / PosicionMaxima;
    return {static_cast<int>(std::nearbyint(paso * agresividad)),
            static_cast<int>(std::nearbyint(100.0 - paso * actitud))};
}

Perfil PerfilAleatorio()
{
    Perfil perfil;
    // Two separate statements fix the order of the draws; swapped, the same random sequence would
    // give another profile.
    perfil.agresividad = mdlInterfase::Aleatorio(0, 90);
    perfil.actitud = mdlInterfase::Aleatorio(0, 100);
    return perfil;
}

std::optional<QString> Argumento(const DatosArgumento& datos, QString& motivo)
{
    // The bar is not among the accepted characters, because it separates the fields of the joined
    // text.
    static const QRegularExpression servidor(QStringLiteral("^[A-Za-z0-9.:\\-]+$"));
    // The first test that fails sets motivo and the later ones are skipped; on success motivo
    // keeps what it held.
    if (datos.puerto == 0)
        motivo = QStringLiteral("No hay un puerto del Servidor al que conectarse.");
    else if (!servidor.match(datos.servidor).hasMatch())
        motivo = QStringLiteral("El nombre del Servidor sólo puede tener letras, números, '.', ':' y '-'.");
    else if (!mdlInterfase::ValidaNombre(datos.apodo))
        motivo = QStringLiteral("El nombre del jugador debe tener de 1 a %1 caracteres, sin ' | # @.")
                     .arg(Reglas::LargoMaximoNombre);
    else if (datos.color < 1 || datos.color > 6)
        motivo = QStringLiteral("Seleccione un color.");
    else if (datos.perfil.agresividad < 0 || datos.perfil.agresividad > 100 || datos.perfil.actitud < 0 ||
             datos.perfil.actitud > 100)
        motivo = QStringLiteral("El perfil del jugador virtual no es válido.");
    else
        return QStringList{QString(), QString::number(datos.puerto), datos.servidor, datos.apodo,
                           QString::number(datos.color), QString::number(datos.perfil.agresividad),
                           QString::number(datos.perfil.actitud)}
            .join(u'|');
    return std::nullopt;
}

} // namespace ReglasJugadorVirtual
