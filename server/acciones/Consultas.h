#pragma once
// Reads of the current game that several actions share. Every value is bound;
// a missing row or a Null where a number is needed raises a run-time error.
#include <QString>
#include <QVariant>
#include <map>

namespace mdlAcciones {

// A database value as a 16-bit number; Null or out of range is a run-time error.
int Entero16(const QVariant& valor);

bool PaisEnRango(int pais);                   // 1..N, the board's countries
// A country's row of Tropas in the game, with its name; a missing row is a
// run-time error.
struct EstadoPais {
    int dueno = 0;
    int tropas = 0;
    int fijos = 0;
    QString nombre;
};
// The rows of an action's two countries, read together. Each is taken only
// when asked for, and its missing row or bad number raised then, so the
// checks keep their order.
class DosPaises {
public:
    DosPaises(int partida, int uno, int otro);
    EstadoPais De(int pais) const;

private:
    std::map<int, QVariantList> filas_; // owner, troops, fixed troops and name of each country read
};
// One country's row, read as DosPaises reads two.
EstadoPais LeerPais(int partida, int pais);
bool Limitrofes(int desde, int hasta);
int ColorActivo(int partida);                 // 0 when none can be read
// The turn as the game's row stores it, read once for an action's checks.
class TurnoGuardado {
public:
    explicit TurnoGuardado(int partida);
    int Activo() const; // the active colour, 0 when none can be read
    int Tipo() const;   // the round type, 0 when none can be read
    const QVariant& Estado() const { return estado_; } // the turn state as stored

private:
    QVariant activo_, tipo_, estado_;
};
QString NombrePais(int pais);

} // namespace mdlAcciones
