#pragma once
// A small map database for the virtual player's tests, and a recorder of
// everything the player does through its window.
#include "EntornoVP.h"
#include "Tablero.h"
#include "Impresion.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace prueba {

// Countries 1..8: 1 and 2 in continent 1, 3 and 4 in continent 2, then one
// country in each of continents 3..6. Borders 1-2 1-8 2-3 2-4 3-4 4-5 5-6 6-7 7-8.
constexpr int CantidadPaises = 8;
// That map, its tables without a row, or the map with one fault.
enum class Mapa { Completo, SinPaises, FronteraDeUnSentido, PaisSinNombre };
// Writes Virtual.zorv with that map into the folder.
void CrearMapa(const QString& carpeta, Mapa mapa = Mapa::Completo);

// Opens that map read only as the player's database and loads it.
bool AbrirMapa(const QString& carpeta);

// The connection list: nicknames of colours 1..6, their status, and 1 before
// the game or 2 during it.
QString Conexiones(const QStringList& apodos, const QList<int>& estados, int partida);

struct Grabador : mdlVP::EntornoVP, mdlVP::VistaTablero {
    QStringList salida;     // messages sent and "pausa N" for each thinking pause
    std::map<int, std::pair<int, int>> fichas;  // the read-out's owner and troops by country
    std::map<int, float> valores;               // the read-out's country values
    std::map<int, double> porcentajes;          // the read-out's own share by continent
    bool vigilancia = false;
    int armados = 0;        // times the watchdog was started
    bool parpadeo = false;
    int codigoSalida = -1;

    void EnviarTexto(const QString& m) override { salida << m; }
    mdlVP::Instante Ahora() override { return {}; }
    void EsperarHasta(mdlVP::Instante, int ms) override { salida << QStringLiteral("pausa %1").arg(ms); }
    void Vigilancia(bool activa) override
    {
        vigilancia = activa;
        armados += activa ? 1 : 0;
    }
    void Parpadeo(bool activo) override { parpadeo = activo; }
    void Terminar(int codigo) override { codigoSalida = codigo; }
    void MostrarPais(std::uint8_t pais, int color, int tropas) override { fichas[pais] = {color, tropas}; }
    void PrepararFicha(std::uint8_t pais) override { fichas[pais] = {0, 0}; }
    void MostrarValor(std::uint8_t pais, float valor) override { valores[pais] = valor; }
    void MostrarPorcentajeContinente(int continente, double porcentaje) override { porcentajes[continente] = porcentaje; }

    QStringList Tomar()
    {
        QStringList s = salida;
        salida.clear();
        return s;
    }
};

} // namespace prueba
