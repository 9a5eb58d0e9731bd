/*
 * Asks the kernel, over a netlink diagnosis socket, for the TCP sockets in the listening state and
 * looks for the port among them. PuertoConOyente runs the query for IPv4 and then, if that finds
 * nothing, for IPv6. A query that cannot be made or read counts as no listener found.
 */
#include "Oyentes.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cliente {

namespace {

// Whether a listener of that address family holds the port.
bool OyenteDeFamilia(int familia, quint16 puerto)
{
    const int diagnostico = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostico < 0)
        return false;
    struct {
        nlmsghdr cabecera;
        inet_diag_req_v2 pedido;
    } mensaje{};
    mensaje.cabecera.nlmsg_len = sizeof mensaje;
    mensaje.cabecera.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    mensaje.cabecera.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    mensaje.pedido.sdiag_family = static_cast<__u8>(familia);
    mensaje.pedido.sdiag_protocol = IPPROTO_TCP;
    // The field is a mask with one bit per TCP state: TCP_LISTEN is 10, so this sets bit 10
    // (0x400) and leaves out connections in other states.
    mensaje.pedido.idiag_states = 1u << TCP_LISTEN;
    sockaddr_nl nucleo{};
    nucleo.nl_family = AF_NETLINK;
    bool oyente = false;
    if (::sendto(diagnostico, &mensaje, sizeof mensaje, 0, reinterpret_cast<const sockaddr*>(&nucleo), sizeof nucleo) ==
        static_cast<ssize_t>(sizeof mensaje)) {
        alignas(nlmsghdr) char respuesta[16384];
        bool fin = false;
        // A dump may span several datagrams, each holding several messages, so reading goes on
        // until the closing message, an error or a failed recv.
        while (!fin) {
            int largo = static_cast<int>(::recv(diagnostico, respuesta, sizeof respuesta, 0));
            if (largo <= 0)
                break;
            for (auto* h = reinterpret_cast<nlmsghdr*>(respuesta); NLMSG_OK(h, largo); h = NLMSG_NEXT(h, largo)) {
                if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                    fin = true;
                    break;
                }
                const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
                // The kernel gives the port in network byte order, hence ntohs before comparing.
                oyente = oyente || ntohs(socket->id.idiag_sport) == puerto;
            }
        }
    }
    ::close(diagnostico);
    return oyente;
}

} // namespace

bool PuertoConOyente(quint16 puerto)
{
    return OyenteDeFamilia(AF_INET, puerto) || OyenteDeFamilia(AF_INET6, puerto);
}

} // namespace cliente
