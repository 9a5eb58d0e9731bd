/*
 * Runs the database helpers against a real SQLite file in a temporary directory. The fixture
 * creates the table through a named connection of its own, then opens the file with
 * conectarBaseDatos; the queries take no connection argument, so they work on whatever that call
 * opened. Helpers that run SQL raise ErrorEjecucion, while conectarBaseDatos and RecordsetAVector
 * record their failures, which RegistroErrores collects. The BaseDatosAusente tests skip the
 * fixture because they need a connection that fails.
 */
#include "Soporte.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mdlInterfase;

namespace {

class BaseDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "preparar");
            db.setDatabaseName(dir.filePath("Prueba.zorv"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // NOCASE is what lets the upper-cased search in BoundValuesNeverChangeTheStatement
            // find its row.
            ASSERT_TRUE(q.exec("CREATE TABLE Partidas (Par_Id INTEGER PRIMARY KEY, Par_Nombre TEXT COLLATE NOCASE)"));
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed; the
        // block above ends their lives first.
        QSqlDatabase::removeDatabase("preparar");
        ASSERT_TRUE(conectarBaseDatos("Prueba.zorv", ModoBaseDatos::Escritura, dir.path()));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no connection to close.
        if (BaseDatosConectada())
            desconectarBaseDatos();
    }
    QTemporaryDir dir;
};

TEST_F(BaseDatos, RecordsetAVectorOnEmptyAndThreeRows)
{
    QStringList v{"viejo"};
    Recordset vacio = EjecutarConsulta("SELECT Par_Nombre FROM Partidas", adOpenKeyset);
    RecordsetAVector(vacio, 0, v);
    // No rows still leave one empty string in the list, and the old content is gone.
    EXPECT_EQ(v, QStringList{QString()});

    for (const char* nombre : {"beta", "Alfa", "gamma"})
        EjecutarComando("INSERT INTO Partidas (Par_Nombre) VALUES (?)", {QString::fromUtf8(nombre)});
    Recordset rs = EjecutarConsulta("SELECT Par_Nombre, Par_Id FROM Partidas ORDER BY Par_Nombre", adOpenKeyset);
    EXPECT_EQ(rs.RecordCount(), 3);
    RecordsetAVector(rs, 0, v);
    EXPECT_EQ(v, (QStringList{"Alfa", "beta", "gamma"}));
    EXPECT_TRUE(rs.Eof());
}

TEST_F(BaseDatos, RecordsetAVectorReportsNullAndKeepsWhatItFilled)
{
    soporte::RegistroErrores errores;
    EjecutarComando("INSERT INTO Partidas (Par_Id, Par_Nombre) VALUES (1, 'a'), (2, NULL), (3, 'c')");
    Recordset rs = EjecutarConsulta("SELECT Par_Nombre FROM Partidas ORDER BY Par_Id");
    QStringList v;
    RecordsetAVector(rs, 0, v);
    // The NULL in the second row ends the copy, so "c" never arrives, yet the list keeps one entry
    // for each of the three rows.
    EXPECT_EQ(v, (QStringList{"a", "", ""}));
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].rutina, "RecordsetAVector");
    EXPECT_EQ(errores.errores()[0].modulo, "mdlInterfase");
}

TEST_F(BaseDatos, SingleValueIsNullForNoRowAndForNullRow)
{
    // MAX over an empty table yields one row holding NULL, while the next query yields no row; the
    // caller sees a null value in both cases.
    EXPECT_TRUE(EjecutarConsultaValor("SELECT MAX(Par_Id) FROM Partidas").isNull());
    EXPECT_TRUE(EjecutarConsultaValor("SELECT Par_Id FROM Partidas WHERE Par_Id = ?", {7}).isNull());
    EjecutarComando("INSERT INTO Partidas (Par_Id, Par_Nombre) VALUES (?, ?)", {4, "x"});
    EXPECT_EQ(EjecutarConsultaValor("SELECT MAX(Par_Id) FROM Partidas").toInt(), 4);
}

TEST_F(BaseDatos, UpdateMatchingNothingSucceedsSilently)
{
    soporte::RegistroErrores errores;
    EXPECT_EQ(EjecutarComando("UPDATE Partidas SET Par_Nombre = ? WHERE Par_Id = ?", {"z", 99}), 0);
    EXPECT_EQ(errores.size(), 0u);
}

TEST_F(BaseDatos, BoundValuesNeverChangeTheStatement)
{
    const QString hostil = "x'); DROP TABLE Partidas; --";
    EjecutarComando("INSERT INTO Partidas (Par_Nombre) VALUES (?)", {hostil});
    EXPECT_EQ(EjecutarConsultaValor("SELECT Par_Nombre FROM Partidas").toString(), hostil);
    EXPECT_EQ(EjecutarConsultaValor("SELECT COUNT(*) FROM Partidas WHERE Par_Nombre = ?", {hostil.toUpper()}).toInt(), 1);
}

TEST_F(BaseDatos, BadStatementRaisesForTheCallersTrap)
{
    EXPECT_THROW(EjecutarConsulta("SELECT Nada FROM Ninguna"), ErrorEjecucion);
    // This one is valid SQL that fails only when run, on the repeated primary key; it raises the
    // same exception as the unknown table above.
    EXPECT_THROW(EjecutarComando("INSERT INTO Partidas (Par_Id) VALUES (1), (1)"), ErrorEjecucion);
}

TEST_F(BaseDatos, TransactionRollsBackUnlessConfirmed)
{
    {
        // Leaving the block without Confirmar undoes the insert, so the count has to be read after
        // the closing brace.
        Transaccion t;
        EjecutarComando("INSERT INTO Partidas (Par_Nombre) VALUES ('tmp')");
    }
    EXPECT_EQ(EjecutarConsultaValor("SELECT COUNT(*) FROM Partidas").toInt(), 0);
    {
        Transaccion t;
        EjecutarComando("INSERT INTO Partidas (Par_Nombre) VALUES ('ok')");
        t.Confirmar();
    }
    EXPECT_EQ(EjecutarConsultaValor("SELECT COUNT(*) FROM Partidas").toInt(), 1);
}

TEST(BaseDatosAusente, MissingFileIsReportedOnceAndTheProgramGoesOn)
{
    QTemporaryDir dir;
    soporte::RegistroErrores errores;
    EXPECT_FALSE(conectarBaseDatos("NoExiste.zorv", ModoBaseDatos::Escritura, dir.path()));
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].rutina, "conectarBaseDatos");
    EXPECT_EQ(errores.errores()[0].modulo, "mdlInterfase");
    // SQLite by default creates a missing file when opening it for writing, which would hide a
    // wrong path behind an empty database.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("NoExiste.zorv"))) << "no empty database may be created";
    EXPECT_FALSE(BaseDatosConectada());
    EXPECT_THROW(EjecutarConsultaValor("SELECT 1"), ErrorEjecucion);
}

TEST(BaseDatosAusente, FileThatIsNotADatabaseIsReported)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("Basura.zorv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite does not look at the header until the first read, so opening alone would succeed
    // here; conectarBaseDatos has to touch the content to return false.
    f.write(QByteArray(4096, 'x'));
    f.close();
    soporte::RegistroErrores errores;
    EXPECT_FALSE(conectarBaseDatos("Basura.zorv", ModoBaseDatos::SoloLectura, dir.path()));
    EXPECT_EQ(errores.size(), 1u);
    EXPECT_FALSE(BaseDatosConectada());
}

} // namespace
