// Before and around the play: the administrator, the connected players, the
// registration, the game start and the chat.
#include "mdlCliente.h"

#include "LineaVisible.h"
#include "Reglas.h"

namespace cliente {

namespace {

// caja is the text for the message box and estado the one for the lobby's status bar; a null
// estado leaves the bar as it was.
struct Rechazo {
    const char* caja;
    const char* estado;
};

// The server's refusals of a registration or a reconnection, by result.
Rechazo TextosRechazo(long resultado)
{
    // Any result outside -1 to -5 falls to the default: an empty box text and no status text.
    switch (resultado) {
    case -1:
        return {"El color seleccionado ya ha sido asignado a otro usuario.", "Seleccione un nuevo color."};
    case -2:
        return {"El nombre seleccionado ya ha sido asignado a otro usuario.", "Ingrese un nuevo nombre."};
    case -3:
        return {"El nombre y el color seleccionados ya han sido asignados a otro/s usuario/s",
                "Seleccione un nuevo color e ingrese un nuevo nombre."};
    case -4:
        return {"El color seleccionado no corresponde a ningún jugador de la partida.", "Seleccione un nuevo color."};
    case -5:
        return {"El color seleccionado ya está siendo utilizado por otro jugador.", "Ingrese un nuevo color."};
    default:
        return {"", nullptr};
    }
}

} // namespace

// Takes on the administrator role, moves the lobby on if it is open, and shows the notice before
// sending the game type.
void mdlCliente::cConfirmarAdm()
{
    Atrapar("cConfirmarAdm", [&] {
        SetearAdm(true);
        if (vista_.frmSeleccionColor().Visible())
            vista_.frmSeleccionColor().CambiarEstadoPantalla(1);
        vista_.Cuadros().MsgBox(QStringLiteral("Usted ha sido designado Administrador de la Partida."),
                                EstiloMsg::vbInformation, QStringLiteral("Administración"));
        // Only a client that has not registered yet tells the server what to prepare.
        if (lngEstadoCliente < Validado)
            cTipoPartida();
    });
}

void mdlCliente::cRefrescarConexiones(const Catalogo::Aviso::ConexionesActuales& campos)
{
    Atrapar("cRefrescarConexiones", [&] {
        const long modo = campos.partida;
        // The saved games are listed to the administrator only: a connection
        // list to anybody else says they will not come.
        if (esperandoPartidas_ && !blnAdministrador)
            EsperarPartidasGuardadas(false);
        // Colours count from 1 and the message's arrays from 0: colour 1 reads position 0. The
        // windows are refreshed after the loop, when every colour's name and connection type are
        // in place.
        for (long c = 1; c <= Reglas::CantidadColores; ++c) {
            vecJugadores(c).Nombre = campos.apodo[static_cast<size_t>(c - 1)];
            vecJugadores(c).TipoConexion = campos.estado[static_cast<size_t>(c - 1)];
        }
        vista_.frmSeleccionColor().Actualizar(modo);
        vista_.frmJugadores().Actualizar();
    });
}

// Result 0 seats the player: it records colour and name, puts the wizard away and clears the hand
// and the players' counters. Any other result is a refusal, which leaves the client's state,
// colour and name untouched and reports the reason.
void mdlCliente::cConfirmarAlta(std::int16_t color, const QString& nombre, long resultado)
{
    Atrapar("cConfirmarAlta", [&] {
        VistaSeleccionColor& lobby = vista_.frmSeleccionColor();
        if (resultado == 0) {
            ActualizarEstadoCliente(EvAltaAceptada);
            intMiColor = color;
            strMiNombre = nombre;
            vista_.mdifrmPrincipal().PanelImagen(2, color);
            // Seated, by whichever path: the wizard that made the connection
            // has done its part, and must not stand over the game.
            if (vista_.frmComienzo().Visible())
                vista_.frmComienzo().Ocultar();
            lobby.CambiarEstadoPantalla(1);
            VistaTarjetas& tarjetas = vista_.frmTarjetas();
            // Cards count from 1 but the window's selection marks from 0, so card 1 hides mark 0.
            // The window is redrawn once, after every card's Pais is 0.
            for (long k = 1; k <= Reglas::TarjetasPorMano; ++k) {
                vecTarjetas(k).Pais = 0;
                tarjetas.OcultarSeleccion(static_cast<int>(k - 1));
            }
            tarjetas.Actualizar();
            // Clears names and counters but not TipoConexion, which cRefrescarConexiones fills.
            // The names stay empty until something such as the next connection list sets them.
            for (long c = 1; c <= Reglas::CantidadColores; ++c) {
                RegistroJugador& j = vecJugadores(c);
                j.Canjes = 0;
                j.CantTarjetas = 0;
                j.TropasDisponibles = 0;
                j.Nombre.clear();
            }
            vista_.frmJugadores().Actualizar();
            return;
        }
        const Rechazo rechazo = TextosRechazo(resultado);
        // The null test matters: an unlisted result has no status text to convert.
        if (rechazo.estado)
            lobby.StatusBar1(QString::fromUtf8(rechazo.estado));
        lobby.cmdAceptar(true);
        // The colour is unmarked on every refusal, even when only the name was taken (-2).
        lobby.DesmarcarColor(color);
        vista_.Cuadros().MsgBox(QString::fromUtf8(rechazo.caja), EstiloMsg::vbExclamation,
                                QStringLiteral("Resultado de la Selección"));
    });
}

void mdlCliente::cConfirmarBajaAdm()
{
    Atrapar("cConfirmarBajaAdm", [&] {
        SetearAdm(false);
        vista_.Cuadros().MsgBox(QStringLiteral("Usted ha dejado de ser Administrador"), EstiloMsg::vbInformation,
                                QStringLiteral("Administración"));
    });
}

// The state moves first, then the old game is cleared, and only then is the map shown and the
// lobby unloaded, so the map does not appear with the previous game on it.
void mdlCliente::cConfirmarInicioPartida()
{
    Atrapar("cConfirmarInicioPartida", [&] {
        ActualizarEstadoCliente(EvInicioPartida);
        // What follows deals the game (or replays it to a player coming back) on a board that shows no other.
        LimpiarPartida();
        VisibilidadMapa(true);
        vista_.frmSeleccionColor().Descargar();
    });
}

// color picks both the sender's name, from the players' table, and the colour of the line. The
// text comes from another player, so it passes through LineaVisible before it is shown.
void mdlCliente::cMensajeChatEntrante(std::int16_t color, const QString& texto)
{
    Atrapar("cMensajeChatEntrante", [&] {
        vista_.frmChat().AgregarLinea(vecJugadores(color).Nombre, vecColores(color), LineaVisible(texto));
    });
}

// Sends the game type held in lngTipoPartida; cConfirmarAdm calls it for an administrator who is
// not yet registered.
void mdlCliente::cTipoPartida()
{
    Atrapar("cTipoPartida", [&] { Enviar(Catalogo::TipoPartida, lngTipoPartida); });
}

// Only asks: the client's own colour and name are not set here but in cConfirmarAlta, once the
// result is 0.
void mdlCliente::cAltaJugador(std::int16_t color, const QString& apodo)
{
    Atrapar("cAltaJugador", [&] { Enviar(Catalogo::AltaJugador, color, apodo); });
}

void mdlCliente::cPedirConexionesActuales()
{
    Atrapar("cPedirConexionesActuales", [&] { Enviar(Catalogo::PedirConexionesActuales); });
}

void mdlCliente::cBajarServidor()
{
    Atrapar("cBajarServidor", [&] { Enviar(Catalogo::BajarServidor); });
}

// Changes nothing locally. A client gives up the role in cConfirmarBajaAdm and takes it on in
// cConfirmarAdm, when the server says so.
void mdlCliente::cCambiarAdm(std::int16_t color)
{
    Atrapar("cCambiarAdm", [&] { Enviar(Catalogo::CambiarAdm, color); });
}

// The board is not touched here; it is cleared and shown in cConfirmarInicioPartida, when the
// start is confirmed.
void mdlCliente::cIniciarPartida()
{
    Atrapar("cIniciarPartida", [&] { Enviar(Catalogo::IniciarPartida); });
}

// The text is sent as given and is not added to the chat window here; lines are added by
// cMensajeChatEntrante.
void mdlCliente::cMensajeChatSaliente(const QString& texto)
{
    Atrapar("cMensajeChatSaliente", [&] { Enviar(Catalogo::MensajeChatSaliente, texto); });
}

} // namespace cliente
