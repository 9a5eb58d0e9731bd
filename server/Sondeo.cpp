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
    QEventLoop bucle;
    Espera espera{indice, Host()->Generacion(indice), 0, &bucle};
    esperas.push_back(&espera);
    EnviarMensaje(Catalogo::AlCliente(Catalogo::AYA), indice);
    QTimer tiempo;
    tiempo.setSingleShot(true);
    QObject::connect(&tiempo, &QTimer::timeout, [&] { Resolver(espera, -1); });
    // A connection that closes can no longer answer: the wait ends at once.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!Host() || !Host()->Abierto(indice) || Host()->Generacion(indice) != espera.generacion ||
            Host()->Terminando())
            Resolver(espera, -1);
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
