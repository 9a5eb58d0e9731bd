/*
 * Forwards the routines' calls to the current host, looked up again at each use, so no connection
 * state is kept here. Without a host, queries answer 0 or false and the host's part of an action
 * is skipped. Refusals and texts for a colour both go out through EnviarMensaje, which encodes the
 * text and passes it to the host socket by socket.
 */
#include "Conexiones.h"

#include "Anfitrion.h"
#include "VistaServidor.h"
#include "Bitacora.h"
#include "Catalogo.h"
#include "mdlServidor.h"

#include <QCoreApplication>

namespace mdlServidor {

namespace {

Anfitrion* Host()
{
    return Anfitrion::Actual();
}

} // namespace

int intCantConexiones()
{
    return Host() ? Host()->Cantidad() : 0;
}

bool SocketAbierto(int indice)
{
    return Host() && Host()->Presente(indice);
}

int IndiceAColor(int indice)
{
    // Index 0 passes this check: with 3 connections 0 to 3 reach the host, while -1 or 4 is
    // reported and answered with 0, as is a missing host.
    if (!Host() || indice < 0 || indice > Host()->Cantidad()) {
        ReportErr(QStringLiteral("IndiceAColor"), kModulo, QStringLiteral("Subíndice fuera del intervalo"),
                  mdlInterfase::ErrSubindice, QStringLiteral("ZentarNet_Server"));
        return 0;
    }
    return Host()->Color(indice);
}

int ColorAIndice(int color)
{
    return Host() ? Host()->IndiceDeColor(color) : 0;
}

void AsignarColor(int indice, int color)
{
    if (Host())
        Host()->AsignarColor(indice, color);
}

void TomarColor(int indice, int color)
{
    if (Host())
        Host()->TomarColor(indice, color);
}

quint64 GeneracionConexion(int indice)
{
    return Host() ? Host()->Generacion(indice) : 0;
}

void CerrarPrograma()
{
    if (Host())
        Host()->MarcarTerminando();
    // With no view there is nothing to unload, so the application's loop is told to quit directly.
    if (VistaActual())
        VistaActual()->Descargar();
    else
        QCoreApplication::quit();
}

void CerrarConexion(int indice)
{
    if (Host())
        Host()->Cerrar(indice);
}

void EnviarMensaje(const QString& texto, int indice)
{
    Atrapar(QStringLiteral("EnviarMensaje"), [&] {
        // Leaves only the lambda: the view below is still given the text.
        if (!Host())
            return;
        if (indice < 0 || indice > Host()->Cantidad())
            throw mdlInterfase::ErrorEjecucion(340, QStringLiteral("El elemento de la matriz de controles no existe"));
        const QByteArray datos = texto.toUtf8();
        // A connection that cannot carry the text is closed; the others still get it.
        if (indice != 0) {
            Host()->Enviar(indice, datos);
        } else {
            // Only a message the catalogue addresses to everybody may go to
            // everybody: a mission, a card or a refusal never does.
            if (!Catalogo::ParaTodos(texto))
                throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                                   QStringLiteral("Mensaje dirigido a una sola conexión enviado a todas"));
            // The count is read again on each pass, so the loop follows it if a send changes it.
            for (int i = 1; i <= Host()->Cantidad(); ++i)
                Host()->Enviar(i, datos);
        }
    });
    if (VistaActual())
        VistaActual()->MostrarEnviado(texto);
}

void VaciarEnvios()
{
    if (Host())
        Host()->VaciarSalidas();
}

void EnviarAColor(const QString& texto, int color)
{
    const int indice = ColorAIndice(color);
    // An index of 0 means nobody holds the colour, but EnviarMensaje would take it as a broadcast.
    if (color >= 1 && indice != 0)
        EnviarMensaje(texto, indice);
}

void sEnviarError(const QString& texto, int indice, int codigo)
{
    Atrapar(QStringLiteral("sEnviarError"),
            [&] { EnviarMensaje(Catalogo::AlCliente(Catalogo::MostrarError, texto, codigo), indice); });
}

bool EsAdministrador(int remitente)
{
    // While intIndiceAdm is 0, a sender of 0 would match it, hence the second test.
    if (remitente == intIndiceAdm && remitente != 0)
        return true;
    sEnviarError(kNoEsAdministrador, remitente, -1);
    return false;
}

} // namespace mdlServidor
