#pragma once
// A sweep of messages cut across two reads, against a real program: every
// case sends a message's first piece, waits, and sends the rest, and many
// connections run their cases at once so that the waits overlap.
#include "Muestras.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace soporte {

struct CasoCorte {
    Muestra muestra;
    qsizetype corte;  // bytes in the first piece
    int espera;       // ms before the rest
    QByteArray Primera() const { return Bytes(muestra).left(corte); }
    QByteArray Resto() const { return Bytes(muestra).mid(corte); }
    // Whether the first piece could be a whole message of its kind: the
    // receiver hands it on as it stands when the rest is not there within
    // its short wait.
    bool PrimeraPodriaSerEntera() const;
    QString Nombre() const;
};

// Every sample cut at those places, the rest after each of the waits; a cut
// whose first piece could be a whole message of its kind is only waited on
// for less than the receiver's short wait (after it, the receiver hands that
// piece on as it stands).
std::vector<CasoCorte> CasosDeCorte(const std::vector<Muestra>& muestras, Cortes cortes, const std::vector<int>& esperas);

// The waits before the rest that every sweep tries, in ms: within the
// receiver's short wait, past it, and far past it.
inline const std::vector<int> EsperasDeCorte = {100, 300, 1000};

// The usual end of a case: once what its rest draws has come (llego), the
// mark is written; once the mark's answer has come (marcado), the case is
// checked (comprobar, which also forgets what came) and then hecho. Each wait
// gives up after three seconds, and the check then tells what went wrong.
struct ConMarca {
    std::function<bool()> llego;
    std::function<void()> escribirMarca;
    std::function<bool()> marcado;
    std::function<void()> comprobar;
    void operator()(QObject* contexto, std::function<void()> hecho) const;
};

class Barrido {
public:
    // One connection of the sweep: how to write on it, what to do once a
    // case's rest has been written (check it, calling hecho when it is
    // settled), and which cases it takes (all when not given).
    struct Canal {
        std::function<void(const QByteArray&)> escribir;
        std::function<void(const CasoCorte&, std::function<void()> hecho)> despues;
        std::function<bool(const CasoCorte&)> toma;
    };

    // What the channels' checks wait in, and the names of the cases they found wrong.
    QObject contexto;
    QStringList fallas;
    std::vector<Canal> canales;

    // Runs every case, each channel taking the next one it takes as soon as
    // it is free; expects all of them to end within the wait, and none wrong.
    void Correr(const std::vector<CasoCorte>& casos, int msEspera);
    // A case whose check could not tell (its rest reached the receiver only
    // after the receiver's short wait was over) is run once more, later.
    void Repetir(const CasoCorte& caso);

private:
    // What the sweep still has to run; a late check may still reach it after
    // a sweep that ran out of time.
    struct Estado {
        std::deque<CasoCorte> pendientes;
        size_t porTerminar = 0;
        bool vivo = true;
    };
    // False when they did not all end within the wait.
    bool CorrerCasos(const std::vector<CasoCorte>& casos, int msEspera);
    std::shared_ptr<Estado> estado_;
};

} // namespace soporte
