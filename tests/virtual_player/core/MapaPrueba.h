#pragma once
// A small map database in a temporary folder, opened as the program's one
// connection, and the virtual player's tables reset around each test.
#include "Tablero.h"
#include "mdlInterfase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace prueba {

struct FilaPais {
    int id;
    QString nombre;
    int continente;
};

inline void CrearMapa(const QString& ruta, const std::vector<FilaPais>& paises,
                      const std::vector<std::pair<int, int>>& limites)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("creacion"));
        db.setDatabaseName(ruta);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // No index on Limites: rows come back in the order they were written.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Paises (Pas_Id INTEGER, Pas_Nombre TEXT, Con_Id INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Limites (Pas_Id_Desde INTEGER, Pas_Id_Hasta INTEGER)")));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Paises VALUES (?, ?, ?)"));
        for (const FilaPais& p : paises) {
            q.addBindValue(p.id);
            q.addBindValue(p.nombre);
            q.addBindValue(p.continente);
            ASSERT_TRUE(q.exec());
        }
        q.prepare(QStringLiteral("INSERT INTO Limites VALUES (?, ?)"));
        for (const auto& [desde, hasta] : limites) {
            q.addBindValue(desde);
            q.addBindValue(hasta);
            ASSERT_TRUE(q.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("creacion"));
}

inline void Desconectar()
{
    if (mdlInterfase::BaseDatosConectada())
        mdlInterfase::desconectarBaseDatos();
}

// Puts the tables back as a program finds them at start-up.
inline void ReiniciarTablas()
{
    using namespace mdlVP;
    vecPaises.clear();
    vecContinentes.assign(7, RegistroContinente{});
    vecObjetivos.clear();
    blnMisionSinObjetivos = false;
    vecTarjetas.assign(6, RegistroTarjetaVP{});
    intMiColor = 0;
    EstablecerVista(nullptr);
}

class ConMapa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ReiniciarTablas();
    }
    void TearDown() override
    {
        Desconectar();
        ReiniciarTablas();
    }
    // Writes the map and opens it as the virtual player does.
    void Abrir(const std::vector<FilaPais>& paises, const std::vector<std::pair<int, int>>& limites)
    {
        CrearMapa(dir_.filePath(QStringLiteral("Virtual.zorv")), paises, limites);
        ASSERT_TRUE(mdlInterfase::conectarBaseDatos(QStringLiteral("Virtual.zorv"),
                                                    mdlInterfase::ModoBaseDatos::SoloLectura, dir_.path()));
    }

    QTemporaryDir dir_;
};

} // namespace prueba
