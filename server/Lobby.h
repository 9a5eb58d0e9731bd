#pragma once
// The lobby: the administrator, the game type, registration and reconnection,
// the connection list, the chat, leaving and the administrator's role.
#include <QString>

namespace mdlServidor {

void sConfirmarAdm();
void sTipoPartida(int remitente, int tipo);
void sConexionesActuales(int destino);
void sAltaJugador(int remitente, int color, const QString& apodo);
void sConfirmarAlta(int remitente, int color, const QString& nombre, int resultado);
void sReconectarJugador(int remitente, int color);
void sEnviarMensajeChat(int remitente, const QString& texto);
// The line to everybody, said by that colour; false, with nothing sent, when
// it is no valid line.
bool DifundirChat(int color, const QString& texto);
void sBajaJugador(int indice);
void sCambiarAdm(int remitente, int color);
void sTraspasarAdm(int nuevoIndice);
void sBajarServidor(int remitente);

} // namespace mdlServidor
