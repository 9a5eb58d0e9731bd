// The lobby's handlers: the administrator role, the connection table,
// registration, reconnection, leaving, chat and the shut-down request. The
// rules over the database are the lobby's rules (sala/Sala.h).
#include "Sala.h"
#include "Validacion.h"
#include "mdlServidor.h"

namespace mdlServidor {

namespace {

const QString kPartidaEnCurso = QStringLiteral(
    "En el servidor se está ejecutando una partida y usted no puede darse de alta con un nuevo jugador. Intente "
    "reconectarse.");
const QString kSinPartida = QStringLiteral("Todavía no se ha creado la partida.");
const QString kApodoInvalido = QStringLiteral("El apodo no es válido.");
const QString kColorSinConexion = QStringLiteral("Ninguna conexión tiene ese color.");
const QString kChatInvalido = QStringLiteral("El mensaje no es válido.");

qlonglong Partida()
{
    return static_cast<qlonglong>(intPartidaActual);
}

// A reconnection for a colour, answered on what holds now, with no probe: a
// connection still there holds it (the requester itself among them); in the
// lobby a holder that closed has left with its close, whose leaving, still
// to be handled, takes his place away.
int RespuestaAlRegreso(int r, int color)
{
    if (!ColorInscripto(Partida(), color))
        return -4;
    const int o = ColorAIndice(color);
    if (o != 0 && (o == r || SocketAbierto(o)))
        return -5;
    if (o != 0 && lngEstadoServidor < EjecutandoPartida)
        return -4;
    return 0;
}

// The colour is the requester's, taken from whoever holds it now.
void Reincorporar(int r, int color)
{
    TomarColor(r, color);
    sConfirmarAlta(r, color, QString(), 0);
    sConexionesActuales(0);
    EnviarMensaje(Catalogo::AlCliente(Catalogo::ConfirmarInicioPartida), r);
    ResincronizarConexion(r);
}

} // namespace

void sConfirmarAdm()
{
    Atrapar(QStringLiteral("sConfirmarAdm"), [] {
        // An administrator who has already registered keeps the lobby open to
        // newcomers; one with no colour yet sets the server up first.
        if (lngEstadoServidor < EjecutandoPartida)
            CambiarEstadoServidor(IndiceAColor(intIndiceAdm) != 0 ? EsperandoJugadores : ConfigurandoServidor);
        EnviarMensaje(Catalogo::AlCliente(Catalogo::ConfirmarAdm), intIndiceAdm);
    });
}

void sTipoPartida(int remitente, int tipo)
{
    Atrapar(QStringLiteral("sTipoPartida"), [&] {
        if (!EsAdministrador(remitente))
            return;
        if (tipo == 1)
            sPartidaNueva(remitente);
        else if (tipo == 2)
            sEnviarPartidasGuardadas(remitente, 0);
    });
}

void sConexionesActuales(int destino)
{
    Atrapar(QStringLiteral("sConexionesActuales"), [&] {
        QStringList campos(13, QString());
        const int colorAdm = IndiceAColor(intIndiceAdm);
        for (const auto& [color, nombre] : ApodosPorColor(Partida()))
            campos[color - 1] = color == colorAdm ? u'@' + nombre : nombre;
        for (int c = 1; c <= 6; ++c) {
            const int s = ColorAIndice(c);
            int estado = 0;
            if (s != 0)
                estado = SocketAbierto(s) ? 1 : 2;
            else if (!campos[c - 1].isEmpty())
                estado = 2;
            campos[6 + c - 1] = QString::number(estado);
        }
        campos[12] = lngEstadoServidor == EjecutandoPartida ? QStringLiteral("2") : QStringLiteral("1");
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::ConexionesActuales, campos), destino);
    });
}

void sAltaJugador(int remitente, int color, const QString& apodo)
{
    Atrapar(QStringLiteral("sAltaJugador"), [&] {
        if (lngEstadoServidor == EjecutandoPartida) {
            sEnviarError(kPartidaEnCurso, remitente, -1);
            CerrarConexion(remitente);
            return;
        }
        if (!mdlInterfase::ValidaNombre(apodo)) {
            sEnviarError(kApodoInvalido, remitente, -1);
            return;
        }
        if (intPartidaActual <= 0) {
            sEnviarError(kSinPartida, remitente, -1);
            return;
        }
        const int resultado = ResultadoAlta(Partida(), color, apodo);
        if (resultado == 0) {
            mdlInterfase::Transaccion t;
            InscribirJugador(Partida(), color, apodo, remitente == intIndiceAdm);
            t.Confirmar();
            AsignarColor(remitente, color);
            GuardarLog(apodo + QStringLiteral(" ha sido validado con el color ") + NombreColor(color));
        }
        sConfirmarAlta(remitente, color, apodo, resultado);
        sConexionesActuales(0);
    });
}

void sConfirmarAlta(int remitente, int color, const QString& nombre, int resultado)
{
    Atrapar(QStringLiteral("sConfirmarAlta"), [&] {
        if (remitente == intIndiceAdm && lngEstadoServidor < EjecutandoPartida)
            CambiarEstadoServidor(EsperandoJugadores);
        EnviarMensaje(Catalogo::AlCliente(Catalogo::ConfirmarAlta, resultado, color, nombre), remitente);
    });
}

void sReconectarJugador(int remitente, int color)
{
    Atrapar(QStringLiteral("sReconectarJugador"), [&] {
        const int r = remitente;
        const quint64 generacion = GeneracionConexion(r);
        // Another connection still there holds the colour: it is probed.
        const int o = ColorAIndice(color);
        if (RespuestaAlRegreso(r, color) == -5 && o != r) {
            const quint64 deO = GeneracionConexion(o);
            const bool vivo = estaVivo(o);
            // The requester may have gone while the probe waited: there is
            // nobody to answer, nor an administrator's answer to change the state.
            if (!SocketAbierto(r) || GeneracionConexion(r) != generacion)
                return;
            // A holder that stayed silent, still there and still the holder,
            // is let go and its colour taken. Whatever else the wait changed
            // (the holder closed its side, the colour moved) is judged as it
            // stands now.
            if (!vivo && ColorAIndice(color) == o && GeneracionConexion(o) == deO && SocketAbierto(o)) {
                CerrarConexion(o);
                Reincorporar(r, color);
                return;
            }
        }
        const int codigo = RespuestaAlRegreso(r, color);
        if (codigo != 0)
            sConfirmarAlta(r, color, QString(), codigo);
        else
            Reincorporar(r, color);
    });
}

bool DifundirChat(int color, const QString& texto)
{
    if (!mdlInterfase::ValidaTextoDeJugador(texto, Reglas::LargoMaximoChat))
        return false;
    EnviarMensaje(Catalogo::AlCliente(Catalogo::MensajeChatEntrante, color, texto), 0);
    return true;
}

void sEnviarMensajeChat(int remitente, const QString& texto)
{
    Atrapar(QStringLiteral("sEnviarMensajeChat"), [&] {
        if (!DifundirChat(IndiceAColor(remitente), texto))
            sEnviarError(kChatInvalido, remitente, -1);
    });
}

void sBajaJugador(int indice)
{
    Atrapar(QStringLiteral("sBajaJugador"), [&] {
        const int c = IndiceAColor(indice);
        if (lngEstadoServidor < EjecutandoPartida) {
            if (c != 0)
                BorrarJugador(Partida(), c);
            AsignarColor(indice, 0);
        }
        sConexionesActuales(0);
        GuardarLog(QStringLiteral("El jugador ") + NombreColor(c) + QStringLiteral(" se ha desconectado."));
    });
}

void sTraspasarAdm(int nuevoIndice)
{
    intIndiceAdm = nuevoIndice;
    sConfirmarAdm();
    sConexionesActuales(0);
    sEnviarOpcionesDefault(intIndiceAdm);
}

void sCambiarAdm(int remitente, int color)
{
    Atrapar(QStringLiteral("sCambiarAdm"), [&] {
        if (!EsAdministrador(remitente))
            return;
        // The role goes only to a connection that is there to take it.
        const int nuevo = ColorAIndice(color);
        if (nuevo == 0 || !SocketAbierto(nuevo)) {
            sEnviarError(kColorSinConexion, remitente, -1);
            return;
        }
        EnviarMensaje(Catalogo::AlCliente(Catalogo::ConfirmarBajaAdm), remitente);
        sTraspasarAdm(nuevo);
    });
}

void sBajarServidor(int remitente)
{
    Atrapar(QStringLiteral("sBajarServidor"), [&] {
        if (!EsAdministrador(remitente))
            return;
        CerrarPrograma();
    });
}

} // namespace mdlServidor
