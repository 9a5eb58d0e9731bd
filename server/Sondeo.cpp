#include "Sondeo.h"

#include "Anfitrion.h"
#include "Catalogo.h"
#include "Conexiones.h"
#include "mdlServidor.h"

#include <QEventLoop>
#include <QTimer>
#include <list>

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
    // What is sent during the wait, the probe included, is nobody's request.
    const Anfitrion::EsperaAnidada anidada(*Host());
    QEventLoop bucle;
    Espera espera{indice, Host()->Generacion(indice), 0, &bucle};
    esperas.push_back(&espera);
    // What the system takes from now on without asking the peer says nothing
    // of it: it is handed all it can take before the probe begins.
    VaciarEnvios();
    const Anfitrion::Actividad antes = Host()->ActividadDe(indice);
    EnviarMensaje(Catalogo::AlCliente(Catalogo::AYA), indice);
    QTimer tiempo;
    tiempo.setSingleShot(true);
    QObject::connect(&tiempo, &QTimer::timeout, [&] { Resolver(espera, -1); });
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // A connection that closes can no longer answer: the wait ends at once.
        if (!Host() || !Host()->Abierto(indice) || Host()->Generacion(indice) != espera.generacion ||
            Host()->Terminando()) {
            Resolver(espera, -1);
            return;
        }
        // Its 203 may stay unread while the connection is held, and may come
        // late when the 202 waits behind what it is owed: anything it sends,
        // and anything it takes of what the 202 waits behind, is an answer.
        const Anfitrion::Actividad ahora = Host()->ActividadDe(indice);
        if (ahora.recibido > antes.recibido || (antes.enCola > 0 && ahora.entregado > antes.entregado))
            Resolver(espera, 1);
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
