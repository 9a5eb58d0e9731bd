// The lobby's and the games' rules on their own, over a copy of the pristine
// server database.
#include "Catalogo.h"
#include "Muestras.h"
#include "Sala.h"
#include "Soporte.h"
#include "mdlInterfase.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace mdlServidor;
using mdlInterfase::EjecutarConsultaValor;

class Sala : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), dir_.path());
        ASSERT_TRUE(mdlInterfase::conectarBaseDatos(QStringLiteral("Servidor.zorv"), mdlInterfase::ModoBaseDatos::Escritura,
                                                    dir_.path()));
        partida_ = CrearPartidaActual();
    }
    void TearDown() override { mdlInterfase::desconectarBaseDatos(); }
    int Contar(const QString& sql) { return EjecutarConsultaValor(sql, {partida_}).toInt(); }

    QTemporaryDir dir_;
    qlonglong partida_ = 0;
};

TEST_F(Sala, UnaPartidaNuevaTomaLasOpcionesPorDefectoYReemplazaALaAnterior)
{
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Par_Id = ?")),
              EjecutarConsultaValor(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Par_Id = 0")).toInt());
    const qlonglong otra = CrearPartidaActual();
    EXPECT_EQ(IdPartidaActual().toLongLong(), otra);
    EXPECT_TRUE(IdDePartida(QString::number(partida_)).isNull());
    EXPECT_EQ(ParesDeOpciones(otra), ParesDeOpciones(0));
}

TEST_F(Sala, ElAltaComparaApodosRecortadosSinMayusculasYLiteralmente)
{
    EXPECT_EQ(ResultadoAlta(partida_, 1, QStringLiteral("a%b")), 0);
    InscribirJugador(partida_, 1, QStringLiteral(" a%b "), true);
    EXPECT_EQ(ApodosPorColor(partida_), (std::map<int, QString>{{1, QStringLiteral("a%b")}}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Tropas_Disponibles WHERE Par_Id = ?")), 7);
    struct Caso {
        int color;
        const char* apodo;
        int resultado;
    };
    for (const Caso& c : {Caso{2, "A%B", -2}, Caso{2, "axb", 0}, Caso{1, "otro", -1}, Caso{1, " a%b", -3}})
        EXPECT_EQ(ResultadoAlta(partida_, c.color, QString::fromUtf8(c.apodo)), c.resultado) << c.apodo;
    BorrarJugador(partida_, 1);
    EXPECT_FALSE(ColorInscripto(partida_, 1));
}

TEST_F(Sala, GuardarConElNombreDeLaPartidaActualNoLaBorra)
{
    ASSERT_TRUE(GuardarPartidaComo(partida_, QStringLiteral("Lunes")));
    ASSERT_TRUE(GuardarPartidaComo(partida_, QStringLiteral(" lunes ")));  // replaces the first save
    EXPECT_EQ(EntradasPartidas().filter(QStringLiteral("unes"), Qt::CaseInsensitive).size(), 1);
    const qlonglong guardada = IdDePartida(QStringLiteral(" lunes ")).toLongLong();
    EXPECT_TRUE(PartidaSeLlama(guardada, QStringLiteral("LUNES")));
    // Saving the saved game under its own name keeps it, as the working game.
    ASSERT_TRUE(GuardarPartidaComo(guardada, QStringLiteral("Lunes")));
    EXPECT_EQ(IdPartidaActual().toLongLong(), guardada);
    EliminarPartidas(QStringLiteral("lunes"));
    EXPECT_TRUE(IdDePartida(QStringLiteral("Lunes")).isNull());
}

// Every game the server writes is dated; one without a date (or with one of
// another length) can only come from a file written by something else. Each
// is listed with ten characters of date, blanks when it has none, so its name
// stands from the eleventh on and no entry is as short as the list's flag:
// the list, cut at any byte, is never handed on cut, and once whole it is
// handed on at once.
TEST_F(Sala, CadaPartidaSeListaConSuFechaEnDiezCaracteres)
{
    ASSERT_TRUE(GuardarPartidaComo(partida_, QStringLiteral("Lunes")));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(EntradasPartidas(), (QStringList{hoy + QStringLiteral("@ACTUAL@"), hoy + QStringLiteral("Lunes")}));
    struct Fila {
        QVariant fecha, nombre;
        QString entrada;
    };
    const Fila filas[] = {
        {QVariant(), QStringLiteral("abc"), QStringLiteral("          abc")},
        {QVariant(), QStringLiteral("0"), QStringLiteral("          0")},
        {QStringLiteral("2001-1-5"), QStringLiteral("b"), QStringLiteral("2001-1-5  b")},
        {QStringLiteral("2001-12-15 10:20:30"), QStringLiteral("c"), QStringLiteral("2001-12-15c")},
        {QVariant(), QVariant(), QStringLiteral("          ")},
    };
    int id = 100;
    for (const Fila& f : filas)
        mdlInterfase::EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Actu) VALUES (?, ?, ?)"),
                                      {id++, f.nombre, f.fecha});
    QStringList entradas = EntradasPartidas();
    for (const Fila& f : filas)
        EXPECT_TRUE(entradas.contains(f.entrada)) << f.entrada.toStdString() << " in " << entradas.join(u',').toStdString();
    entradas << QStringLiteral("0");
    const QByteArray lista = Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::PartidasGuardadas, entradas).toUtf8();
    EXPECT_EQ(soporte::CorteQueLoParte(Catalogo::Sentido::DelServidor, lista), QString());
    mdlInterfase::BufferRecepcion::Avance avance;
    EXPECT_EQ(Catalogo::MensajeCompleto(Catalogo::Sentido::DelServidor, lista.sliced(1), entradas.size(), avance),
              mdlInterfase::Juicio::Entregar);
}

} // namespace
