#pragma once
// A small board in a copy of the pristine server database: six countries, two
// players, one running game; the actions run against it in process with a
// recorder in place of the connections.
#include "Acciones.h"
#include "Soporte.h"

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace prueba {

struct Enviado {
    int indice; // 0: every open connection
    QString texto;
};

class Mesa : public ::testing::Test {
public:
    static constexpr int kPartida = 1;

    void SetUp() override;
    void TearDown() override;

    // The board: owner, troops and fixed troops of a country.
    void Pais(int pais, int color, int tropas, int fijos = 0);
    // A pool of a colour: continent 1..6, or 0 for the free pool.
    void Pool(int color, int continente, int cantidad);
    void Turno(int tipoRonda, int estado, int activo = 1);
    void Conquistas(int n);
    void Canjes(int color, int n);
    void Mano(int color, int pais, bool cobrada = false);
    void Figura(int pais, int figura);

    int Tropas(int pais);
    int Fijos(int pais);
    int Dueno(int pais);
    int Libres(int color);
    int DeContinente(int color, int continente);
    int Estado();
    int Valor(const QString& sql, const QVariantList& valores = {});

    // The bytes of the database file once every committed write is in it.
    QByteArray Huella();
    // The messages a connection received, oldest first (broadcasts included).
    QStringList Recibidos(int indice) const;
    void Limpiar() { enviados.clear(); }

    mdlAcciones::Servicios e;
    std::vector<Enviado> enviados;
    QStringList log;
    QMap<int, int> colores{{1, 1}, {2, 2}, {3, 0}}; // connection -> colour
    bool partidaEnCurso = true;
    QTemporaryDir dir;
    std::unique_ptr<soporte::RegistroErrores> errores;
};

} // namespace prueba
