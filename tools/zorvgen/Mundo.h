#pragma once
// The game's world as the text sources in data/ describe it, before any check.
#include "Reglas.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zorvgen {

constexpr int kColumnas = 100;
constexpr int kFilas = 50;
constexpr int kPaises = Reglas::MaximoPaises;
constexpr QChar kMar = u'.';

// A source that breaks a rule; the text names the rule and where it broke.
class ErrorDatos : public std::runtime_error {
public:
    explicit ErrorDatos(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

struct Territorio {
    int id = 0;
    QChar caracter;
    QString nombre;
    int continente = 0;
    int figura = 0; // of the country's card
    int fichaColumna = 0;
    int fichaFila = 0;
};

struct EnlaceMaritimo {
    int desde = 0;
    int hasta = 0;
};

struct Nombrado {
    int id = 0;
    QString nombre;
};

// A player colour with how the boards paint its tokens: fill and text, "#RRGGBB".
struct Color : Nombrado {
    QString ficha;
    QString texto;
};

struct Objetivo {
    int id = 0;
    int mision = 0;
    std::optional<int> continente;
    std::optional<int> color;
    std::optional<int> cantidad;
    std::optional<QString> limitrofes;
};

struct Opcion {
    int id = 0;
    QString valor;
    QString descripcion;
};

struct Mundo {
    QStringList grilla; // kFilas rows of kColumnas cells
    std::vector<Territorio> territorios;
    std::vector<EnlaceMaritimo> enlaces;
    std::vector<Nombrado> continentes;
    std::vector<Color> colores;
    std::vector<Nombrado> misiones;
    std::vector<Objetivo> objetivos;
    std::vector<Opcion> opciones;
};

} // namespace zorvgen
