#pragma once
// One message of every kind of each direction, as a game sends it, and the
// places where a test cuts a message across two reads.
#include "Buzon.h"
#include "Catalogo.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace soporte {

struct Muestra {
    Catalogo::Sentido sentido;
    Catalogo::Codigo codigo;
    QStringList campos;
    // Alone in a read it is held: another repetition of its group could still
    // follow, and nothing in it tells that none does.
    bool sinFinVisible = false;
};

// Two for the kinds whose group may be empty.
const std::vector<Muestra>& Muestras();
// Those of one direction.
std::vector<Muestra> MuestrasHacia(Catalogo::Sentido sentido);
QByteArray Bytes(const Muestra& m);
// One whole message's bytes as the parser hands them on, read by themselves.
Recibido Entero(const QByteArray& bytes);

// Where a message's bytes are cut (the length of the first piece): after
// every byte, or one cut of each class: right after "#", inside the code,
// after each "|" and inside each field (before its "|" when it has one
// byte). Every cut leaves bytes on both sides.
enum class Cortes { CadaByte, PorClase };
std::vector<qsizetype> PuntosDeCorte(const QByteArray& bytes, Cortes cortes);

// The ones whose first piece could be a whole message of its kind (a group
// that ends at a whole repetition or before its first, a last field that may
// be missing): the receiver hands it on after its short wait when the rest
// comes later than that.
bool PodriaSerEntero(Catalogo::Sentido sentido, const QByteArray& primera);

// The message cut in two after every byte, its rest in the next read, through
// a buffer with the judge of that direction; a held first piece is not
// released, its rest coming within the short wait. What the first cut that
// hands on anything before the rest has come, or anything but the whole
// message once it has, handed on; empty when no cut does.
QString CorteQueLoParte(Catalogo::Sentido sentido, const QByteArray& bytes);

} // namespace soporte
