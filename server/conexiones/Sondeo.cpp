#include "Sondeo.h"

#include "Anfitrion.h"
#include "Catalogo.h"
#include "Conexiones.h"
#include "mdlServidor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <list>
#include <optional>

namespace mdlServidor {

namespace {

// One record per probe, so that a probe started inside another's wait keeps
// its own answer.
struct Espera {
    int indice;
    quint64 generacion;
    int respuesta = 0;  // 0 waiting, 1 answered, -1 no answer
    QEventLoop* bucle = nullptr;
};
std::list<Espera*> esperas;

// ms after which what a peer's system has not acknowledged is held up by the
// peer, not merely on its way.
constexpr int kAsentamiento = 500;

// Whether what the probed connection did since the 202 answers it: anything
// it sent; anything it sent that waits unread while the server holds the
// connection back (its 203 may be there; the peer is still there, for the
// probe ends as soon as it closes); or, once the 202 is seen to wait behind
// what it was owed before (`asentado`: what its system had acknowledged then),
// some of that taken.
bool Respondio(const Anfitrion::Actividad& antes, const Anfitrion::Actividad& ahora, std::optional<qint64> asentado)
{
    return ahora.recibido > antes.recibido || (ahora.sinLeer > 0 && ahora.frenada) ||
           (asentado && *asentado < antes.escrito && ahora.tomado > *asentado);
}

// The probe's outcome, once: a late answer or timeout changes nothing.
void Resolver(Espera& e, int respuesta)
{
    if (e.respuesta == 0) {
        e.respuesta = respuesta;
        e.bucle->quit();
    }
}

Anfitrion* Host()
{
    return Anfitrion::Actual();
}

} // namespace

bool estaVivo(int indice)
{
    const int remitente = intIndiceActual;
    if (!Host() || Host()->Terminando())
        return false;
    // What this routine sends while it waits, the probe included, is charged to nobody.
    const Anfitrion::EsperaAnidada anidada(*Host());
    QEventLoop bucle;
    Espera espera{indice, Host()->Generacion(indice), 0, &bucle};
    esperas.push_back(&espera);
    const Anfitrion::Actividad antes = Host()->ActividadDe(indice);
    EnviarMensaje(Catalogo::AlCliente(Catalogo::AYA), indice);
    QTimer tiempo;
    tiempo.setSingleShot(true);
    QObject::connect(&tiempo, &QTimer::timeout, [&] { Resolver(espera, -1); });
    // What its system had not acknowledged of what it was sent before the
    // 202, once what was merely on its way has arrived.
    QElapsedTimer desde;
    desde.start();
    std::optional<qint64> asentado;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // A connection that closes can no longer answer: the wait ends at once.
        if (!Host() || !Host()->Presente(indice) || Host()->Generacion(indice) != espera.generacion ||
            Host()->Terminando()) {
            Resolver(espera, -1);
            return;
        }
        const Anfitrion::Actividad ahora = Host()->ActividadDe(indice);
        if (Respondio(antes, ahora, asentado)) {
            Resolver(espera, 1);
        } else if (!asentado && desde.elapsed() >= kAsentamiento) {
            asentado = ahora.tomado;
            // The 202 cannot reach it before what it waits behind: the peer is
            // given as long to take something as the server gives any peer.
            if (*asentado < antes.escrito)
                tiempo.start(Anfitrion::EsperaSinLectura - kAsentamiento);
        }
    });
    tiempo.start(kTiempoEsperaAYA);
    vigia.start(50);
    if (espera.respuesta == 0)
        bucle.exec();
    esperas.remove(&espera);
    // The events handled during the wait changed the sender; it is this routine's again.
    intIndiceActual = remitente;
    return espera.respuesta == 1 && !(Host() && Host()->Terminando());
}

void sRecibirIAA(int indice)
{
    for (Espera* e : esperas)
        if (e->indice == indice && Host() && Host()->Generacion(indice) == e->generacion)
            Resolver(*e, 1);
}

} // namespace mdlServidor
