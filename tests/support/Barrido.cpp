/*
 * Builds the cut cases and runs them over many channels on a single event loop. A channel writes
 * the first piece, lets a timer run, writes the rest, and takes its next case only when the check
 * calls hecho. The count of unfinished cases ends the sweep, and it lives in a shared state so
 * that a check finishing late can see that the sweep is over.
 */
#include "Barrido.h"

#include "Impresion.h"
#include "Mensajes.h"
#include "Soporte.h"

#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace soporte {

namespace {

// Polls the condition every few milliseconds from the event loop, then calls
// luego with whether it held within the wait. Only the pending timer holds
// the step, so it is freed once the last one has run.
void CuandoSe(QObject* contexto, std::function<bool()> condicion, int msEspera, std::function<void(bool)> luego)
{
    const QDeadlineTimer limite(msEspera);
    // The function keeps only a weak pointer to itself, since a strong one would be a cycle and
    // never be freed. The timer running it holds a strong one, so the lock succeeds.
    const auto paso = std::make_shared<std::function<void()>>();
    *paso = [=, propio = std::weak_ptr(paso)] {
        if (condicion()) {
            luego(true);
        } else if (limite.hasExpired()) {
            luego(false);
        } else {
            QTimer::singleShot(5, contexto, [siguiente = propio.lock()] { (*siguiente)(); });
        }
    };
    QTimer::singleShot(0, contexto, [paso] { (*paso)(); });
}

} // namespace

bool CasoCorte::PrimeraPodriaSerEntera() const
{
    return PodriaSerEntero(muestra.sentido, Primera());
}

QString CasoCorte::Nombre() const
{
    return QString::fromUtf8(Primera()) + QStringLiteral(" ~%1ms~ ").arg(espera) + QString::fromUtf8(Resto());
}

std::vector<CasoCorte> CasosDeCorte(const std::vector<Muestra>& muestras, Cortes cortes, const std::vector<int>& esperas)
{
    std::vector<CasoCorte> casos;
    for (const Muestra& m : muestras) {
        const QByteArray bytes = Bytes(m);
        // With the usual waits a cut gives three cases, or just the 100 ms one when its first
        // piece could pass for a whole message.
        for (const qsizetype corte : PuntosDeCorte(bytes, cortes))
            for (const int espera : esperas)
                if (espera < mdlInterfase::BufferRecepcion::EsperaRetenido || !PodriaSerEntero(m.sentido, bytes.left(corte)))
                    casos.push_back({m, corte, espera});
    }
    return casos;
}

void ConMarca::operator()(QObject* contexto, std::function<void()> hecho) const
{
    // The timers run after this call has returned, so they work on a copy and not on an object
    // that may be gone.
    const ConMarca pasos = *this;
    CuandoSe(contexto, pasos.llego, 3000, [=](bool) {
        pasos.escribirMarca();
        CuandoSe(contexto, pasos.marcado, 3000, [=](bool) {
            pasos.comprobar();
            hecho();
        });
    });
}

void Barrido::Correr(const std::vector<CasoCorte>& casos, int msEspera)
{
    EXPECT_TRUE(CorrerCasos(casos, msEspera)) << casos.size() << " cases";
    EXPECT_TRUE(fallas.isEmpty()) << fallas.size() << " of " << casos.size() << ":\n" << fallas.mid(0, 20).join(u'\n');
}

void Barrido::Repetir(const CasoCorte& caso)
{
    if (!estado_ || !estado_->vivo)
        return;
    estado_->pendientes.push_back(caso);
    // Must come before the case's own hecho: on the last case the count then goes 1, 2, 1 and the
    // sweep stays open for the repeat.
    ++estado_->porTerminar;
}

bool Barrido::CorrerCasos(const std::vector<CasoCorte>& casos, int msEspera)
{
    const auto estado = std::make_shared<Estado>();
    estado_ = estado;
    estado->pendientes.assign(casos.begin(), casos.end());
    estado->porTerminar = casos.size();
    // Hides the member of the same name. Its end on return drops the timers that still refer to
    // this call's locals.
    QObject contexto;
    std::function<void(Canal&)> tomar = [&](Canal& canal) {
        const auto it = std::find_if(estado->pendientes.begin(), estado->pendientes.end(),
                                     [&](const CasoCorte& c) { return !canal.toma || canal.toma(c); });
        if (it == estado->pendientes.end())
            return;
        const CasoCorte caso = *it;
        estado->pendientes.erase(it);
        canal.escribir(caso.Primera());
        QTimer::singleShot(caso.espera, Qt::PreciseTimer, &contexto, [&, caso, canal = &canal] {
            canal->escribir(caso.Resto());
            canal->despues(caso, [&, estado, canal] {
                // After a sweep that ran out of time, the locals used below no longer exist; only
                // the shared state may be read.
                if (!estado->vivo)
                    return;
                --estado->porTerminar;
                QTimer::singleShot(0, &contexto, [&, canal] { tomar(*canal); });
            });
        });
    };
    // Timers keep the address of each channel, so the list must not change during a sweep.
    for (Canal& canal : canales)
        tomar(canal);
    // The event loop sleeps between the cases' own timers; a slow beat bounds the wait.
    QTimer latido;
    latido.start(50);
    const QDeadlineTimer limite(msEspera);
    while (estado->porTerminar > 0 && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const bool hecho = estado->porTerminar == 0;
    estado->vivo = false;
    return hecho;
}

} // namespace soporte
