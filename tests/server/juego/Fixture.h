#pragma once
// A copy of the pristine server database with one game (id 1) whose players,
// ownership and options each test sets by hand.
#include "Salida.h"
#include "mdlInterfase.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "Impresion.h"

#include <initializer_list>

namespace prueba {

inline constexpr int kPartida = 1;

class PartidaFija : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Players with their 7 pools (inserted out of order), joined in a ring in
    // the order given; the first opens the round and is on turn.
    void Jugadores(const QList<int>& anillo);
    void Opcion(int id, const QString& valor);
    // Every country to one colour, then some to others.
    void TodoA(int color);
    void Dar(int color, std::initializer_list<int> paises);
    void DarRango(int color, int desde, int hasta);
    void Ronda(int numero, int tipo, int estado);
    void Mision(int color, int mision);
    // Another game in the same file, saved under a name: colours 1 to 4 with
    // every pool at 9, every country held by that colour.
    void OtraPartida(int id, int color);
    int Valor(const QString& sql, const QVariantList& valores = {});

private:
    QTemporaryDir dir_;
};

// Each message of a Salida as "*" (everybody), "iN" (socket N) or "cN" (colour
// N), ":" and the wire text without its leading "#", e.g. "c3:408|0|".
QStringList Trazas(const mdlServidor::Salida& s);
// Only the entries of one code.
QStringList DeCodigo(const QStringList& trazas, int codigo);
int Posicion(const QStringList& trazas, const QString& traza);

} // namespace prueba
