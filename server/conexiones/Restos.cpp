/*
 * Drains what a closed connection left unread, sorts requests by when they may be done, and keeps
 * the lines that wait in one queue. Guardar adds a connection's text at the back, DespacharUno
 * takes one line from the front entry and sends the rest of that entry to the back, and
 * OlvidarColor removes entries by colour. Stored texts are runs of messages that each start with
 * '#'.
 */
#include "Restos.h"

#include "Catalogo.h"
#include "Mensajes.h"

#include <algorithm>

#include <sys/socket.h>

namespace mdlServidor {

Restos::Destino Restos::DestinoDe(int codigo)
{
    switch (codigo) {
    case Catalogo::MensajeChatSaliente:
    case Catalogo::PedirConexionesActuales:
        return Destino::Despues;
    case Catalogo::AltaJugador:
    case Catalogo::ReconectarJugador:
    case Catalogo::Resincronizar:
    case Catalogo::IAA:
    case Catalogo::PedirPartidasGuardadas:
        return Destino::Nunca;
    default:
        return Destino::AlCierre;
    }
}

Restos::Recogido Restos::Recoger(QTcpSocket& socket, qsizetype cabida)
{
    Recogido r;
    cabida = std::max<qsizetype>(cabida, 0);
    // A peer's reset closes the socket, and its buffer with it.
    if (socket.isOpen())
        r.bytes = socket.read(cabida);
    const int fd = static_cast<int>(socket.socketDescriptor());
    char tramo[16 * 1024];
    // Qt's buffer holds the older bytes, so it is read first and the system's are appended after
    // it; MSG_DONTWAIT keeps a silent peer from blocking the server.
    while (fd >= 0 && r.bytes.size() < cabida) {
        const ssize_t n = ::recv(fd, tramo, static_cast<size_t>(std::min<qsizetype>(sizeof tramo, cabida - r.bytes.size())),
                                 MSG_DONTWAIT);
        if (n <= 0)
            break;
        r.bytes.append(tramo, static_cast<qsizetype>(n));
    }
    char siguiente = 0;
    // One byte is peeked, not taken, only to learn whether more was waiting than `cabida` allowed.
    r.cortado = socket.bytesAvailable() > 0 || (fd >= 0 && ::recv(fd, &siguiente, 1, MSG_DONTWAIT | MSG_PEEK) > 0);
    if (r.cortado)
        r.bytes.truncate(std::max<qsizetype>(r.bytes.lastIndexOf('#'), 0));
    return r;
}

bool Restos::Guardar(const Origen& origen, int color, QByteArray mensajes)
{
    // Nothing to keep counts as kept and takes none of the Maximo places.
    if (mensajes.isEmpty())
        return true;
    if (static_cast<int>(restos_.size()) >= Maximo)
        return false;
    restos_.push_back({origen, color, std::move(mensajes)});
    return true;
}

std::vector<Restos::Origen> Restos::OlvidarColor(int color)
{
    std::vector<Origen> olvidados;
    // Colour 0 matches no entry here, so lines kept under it stay queued.
    if (color == 0)
        return olvidados;
    std::erase_if(restos_, [&](const Resto& r) {
        if (r.color != color)
            return false;
        olvidados.push_back(r.origen);
        return true;
    });
    return olvidados;
}

void Restos::DespacharUno(const std::function<void(int, int, const QStringList&)>& distribuir)
{
    if (restos_.empty())
        return;
    // The entry leaves the queue before anything is delivered, and goes back before `distribuir`
    // runs, so the callback may change the queue without touching an entry in use.
    Resto r = std::move(restos_.front());
    restos_.pop_front();
    // Each line is one whole message, kept as its wire text.
    qsizetype fin = r.mensajes.indexOf('#', r.siguiente + 1);
    if (fin < 0)
        fin = r.mensajes.size();
    // `siguiente` points at a line's '#', which is skipped. For "#a#b" the first call takes "a"
    // and leaves `siguiente` at 2; the second finds no further '#', takes "b" up to the end, and
    // the entry is not queued again.
    const QString texto = QString::fromUtf8(r.mensajes.sliced(r.siguiente + 1, fin - r.siguiente - 1));
    r.siguiente = fin;
    const int color = r.color;
    if (r.siguiente < r.mensajes.size())
        restos_.push_back(std::move(r));
    mdlInterfase::InterpretarMensaje(texto, [&](int codigo, const QStringList& campos) { distribuir(color, codigo, campos); });
}

} // namespace mdlServidor
