#pragma once
// The game as one peer sees it, built only from the messages it received, and
// a read-only look into the server's database file to hold it against.
#include "ClientePrueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace soporte {

struct PaisVisto {
    int dueno = 0;
    int tropas = 0;
    bool operator==(const PaisVisto&) const = default;
};

struct Vista {
    std::map<int, PaisVisto> paises;
    std::map<int, QStringList> pools; // colour -> free pool, continents 1..6
    std::map<int, int> cartas;        // colour -> cards held
    std::map<int, QString> mano;      // own cards: country -> figure and "S"/"N"
    std::map<int, int> canjes;        // colour -> exchanges made
    // Fixed troops follow from the messages only once they are known to be
    // zero: from the deal, or from the start of an action round.
    bool fijosConocidos = false;
    std::map<int, int> fijos;         // country -> fixed troops, while known
    bool repeticion = false;          // inside a replay of the game so far
    int tipoRonda = -1;
    int activo = 0;
    int ganador = 0;

    // What every peer can know (its own hand left out), as text for a readable
    // failure. A colour nobody has told about holds no cards.
    QString Tablero() const;
};

// Broadcasts only: messages the catalogue addresses to every connection.
bool EsDifusion(int codigo);
// One message applied to a picture.
void Aplicar(Vista& v, const Recibido& r);
Vista VistaDe(const std::vector<Recibido>& recibidos, size_t desde = 0);

// A read-only connection of the test's own to the server's file.
class Espia {
public:
    explicit Espia(const QString& ruta);
    ~Espia();
    void Leer(const QString& sql, const std::function<void(QSqlQuery&)>& fila);
    // Every row of the per-game tables, one line each.
    QString Volcado();

private:
    QSqlDatabase db_;
};

} // namespace soporte
