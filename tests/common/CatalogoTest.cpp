// The message catalogue: what it accepts, what it refuses and how it builds.
#include "Catalogo.h"
#include "Despacho.h"
#include "mdlInterfase.h"

#include <gtest/gtest.h>
#include <set>

using namespace Catalogo;

namespace {

// The expected codes are written out by hand, so adding or removing a message in the catalogue
// means changing these lists too.
TEST(Catalogo, CubreLosCodigosDeCadaSentido)
{
    // 303 and 304 are in both lists: a code identifies a message only together with its direction.
    const std::set<int> pedidos = {102, 104, 106, 108, 201, 203, 303, 304, 305, 308, 309, 310,
                                   311, 312, 401, 407, 410, 411, 413, 415, 418, 420, 502};
    const std::set<int> delServidor = {101, 103, 105, 107, 202, 301, 302, 303, 304, 306, 307, 313, 399, 402, 403,
                                       404, 405, 406, 408, 409, 412, 414, 416, 417, 419, 421, 422, 423, 424, 501};
    std::set<int> a, b;
    for (const Definicion& d : Todas())
        (d.sentido == Sentido::AlServidor ? a : b).insert(d.codigo);
    EXPECT_EQ(a, pedidos);
    EXPECT_EQ(b, delServidor);
}

// Leer returns the kind of fault instead of throwing and explains it in detalle. The cases pin
// which fault wins when several could apply, and how blanks, empty lists and incomplete groups are
// read.
TEST(Catalogo, LecturaDeCampos)
{
    // The highest country number is set at run time and kept outside the call to Leer; with 50,
    // country 50 passes and 51 is out of range.
    EstablecerUltimoPais(50);
    struct Caso {
        Sentido sentido;
        int codigo;
        QStringList campos;
        Falla esperada;
    };
    const auto S = Sentido::AlServidor;
    const auto C = Sentido::DelServidor;
    // Numbers may carry blanks, as " 3 " shows. 40000 counts as not numeric, not as out of range,
    // even for a colour, where 7 is out of range. The repeated 2 in message 413 is a range fault
    // although each number is acceptable alone. For 303 to the server, fields go in pairs: four
    // make two pairs, three are incomplete, and a single empty field means no pairs.
    const Caso casos[] = {
        {S, 106, {"3", "Ana"}, Falla::Ninguna},
        {S, 106, {" 3 ", "Ana"}, Falla::Ninguna},
        {S, 106, {"7", "Ana"}, Falla::FueraDeRango},
        {S, 106, {"0", "Ana"}, Falla::FueraDeRango},
        {S, 106, {"x", "Ana"}, Falla::NoNumerico},
        {S, 106, {"40000", "Ana"}, Falla::NoNumerico},
        {S, 106, {"3"}, Falla::Incompleto},
        {S, 410, {"50", "1"}, Falla::Ninguna},
        {S, 410, {"51", "1"}, Falla::FueraDeRango},
        {S, 410, {"5", "0"}, Falla::Ninguna}, // the placing rule refuses it with its own text
        {S, 410, {"5", "40000"}, Falla::NoNumerico},
        {S, 413, {"1", "2", "3", "2"}, Falla::FueraDeRango},
        {S, 413, {"1", "x", "3", "7"}, Falla::NoNumerico},  // a number fault outranks a range fault
        {S, 303, {""}, Falla::Ninguna},
        {S, 303, {"1", "3", "12", "R"}, Falla::Ninguna},
        {S, 303, {"1", "3", "12"}, Falla::Incompleto},
        {S, 303, {"x", "3"}, Falla::NoNumerico},
        {S, 108, {""}, Falla::Ninguna},
        {S, 999, {""}, Falla::Desconocido},
        {C, 303, {"", "-1"}, Falla::Ninguna},
        {C, 103, {"", "0"}, Falla::Ninguna},
        {C, 417, {"5", "4", " s "}, Falla::Ninguna},
        {C, 417, {"5", "4", "X"}, Falla::FueraDeRango},
        {C, 406, {"2", "5", "", "", "", "", "", ""}, Falla::Ninguna},
        {C, 302, {"Conquistar", "1", "0", "0", "N", "0", "3", "0", "N"}, Falla::Ninguna},
        {C, 302, {"Conquistar", "1", "0", "0"}, Falla::Incompleto},
    };
    for (const Caso& c : casos) {
        Leido l;
        QString detalle;
        EXPECT_EQ(Leer(c.sentido, c.codigo, c.campos, l, detalle), c.esperada)
            << c.codigo << " " << c.campos.join(u'|').toStdString() << " " << detalle.toStdString();
    }
}

TEST(Catalogo, AccesoAGruposYCola)
{
    Leido l;
    QString detalle;
    // From the server, 303 has a tail after its pairs: 1/3 and 12/R form the group and the last
    // field, 0, is indicador, so five fields give (5 - 1) / 2 = 2 entries.
    ASSERT_EQ(Leer(Sentido::DelServidor, 303, {"1", "3", "12", "R", "0"}, l, detalle), Falla::Ninguna);
    const auto opciones = l.Como<Aviso::EnviarOpciones>();
    ASSERT_EQ(opciones.grupo.size(), 2);
    EXPECT_EQ(opciones.grupo[1].opcion, 12);
    EXPECT_EQ(opciones.grupo[1].valor, QStringLiteral("R"));
    EXPECT_EQ(opciones.indicador, 0);
    // With two entries the valid indexes are 0 and 1; going past the end raises instead of reading
    // a neighbouring field.
    EXPECT_THROW(opciones.grupo[2], mdlInterfase::ErrorEjecucion);
    // The empty field holds the place of the empty list, so -1 is read as the tail and not as an
    // option.
    ASSERT_EQ(Leer(Sentido::DelServidor, 303, {"", "-1"}, l, detalle), Falla::Ninguna);
    EXPECT_EQ(l.Como<Aviso::EnviarOpciones>().grupo.size(), 0);
    EXPECT_EQ(l.Como<Aviso::EnviarOpciones>().indicador, -1);
    // Fields read as another message's are a fault of the reading program.
    EXPECT_THROW(l.Como<Pedido::EnviarOpciones>(), mdlInterfase::ErrorEjecucion);
}

TEST(Catalogo, CamposConNombre)
{
    EstablecerUltimoPais(50);
    Leido l;
    QString detalle;
    // Values are bound by position: 6 is the first field, 12 the seventh and 1 the last.
    // Reordering the fields in the catalogue would therefore change what each name returns.
    ASSERT_EQ(Leer(Sentido::DelServidor, 412, {"6", "5", "0", "4", "4", "0", "12", "3", "7", "13", "2", "1"}, l, detalle),
              Falla::Ninguna);
    const auto ataque = l.Como<Aviso::AckAtacar>();
    EXPECT_EQ(ataque.atacante1, 6);
    EXPECT_EQ(ataque.defensor2, 4);
    EXPECT_EQ(ataque.atacante, 12);
    EXPECT_EQ(ataque.tropasAtacado, 1);
    ASSERT_EQ(Leer(Sentido::DelServidor, 406, {"2", "5", "", " 3 ", "", "", "", "1"}, l, detalle), Falla::Ninguna);
    const auto tropas = l.Como<Aviso::InformarTropasDisponibles>();
    EXPECT_EQ(tropas.libres, 5);
    // An empty field is kept apart from zero: it reads as nullopt, while " 3 " reads as 3.
    EXPECT_EQ(tropas.continente[0], std::nullopt);
    EXPECT_EQ(tropas.continente[1], 3);
    EXPECT_EQ(tropas.continente[5], 1);
    ASSERT_EQ(Leer(Sentido::DelServidor, 417, {"5", "4", " s "}, l, detalle), Falla::Ninguna);
    // The flag is read without regard to blanks or case, so " s " is true.
    EXPECT_TRUE(l.Como<Aviso::MostrarTarjeta>().cobrada);
    // A series reports its field by its own name.
    ASSERT_EQ(Leer(Sentido::DelServidor, 105, {"a", "b", "", "", "", "", "1", "0", "3", "0", "0", "0", "1"}, l, detalle),
              Falla::FueraDeRango);
    // Six names come first, then the states 1, 0, 3: the faulty one is the third, and the series
    // is numbered from one.
    EXPECT_EQ(detalle, QStringLiteral("105 ConexionesActuales.estado3: fuera de rango"));
}

TEST(Catalogo, DespachoComparadoConElCatalogo)
{
    // Atender takes the message from the type of the handler's parameter. Registering twice, or
    // ignoring a code the catalogue lacks, raises nothing here; Desacuerdos lists such conflicts
    // afterwards, along with the messages left without a handler.
    Despacho<Sentido::AlServidor> d;
    d.Atender([](const Pedido::AgregarTropas&) {}).Atender([](const Pedido::AgregarTropas&) {}).Ignorar({Codigo(999)});
    const QStringList desacuerdos = d.Desacuerdos();
    EXPECT_TRUE(desacuerdos.contains(QStringLiteral("410 AgregarTropas figura 2 veces")));
    EXPECT_TRUE(desacuerdos.contains(QStringLiteral("411 Atacar no tiene manejador")));
    EXPECT_TRUE(desacuerdos.contains(QStringLiteral("999 no se recibe en este sentido")));
}

TEST(Catalogo, SoloLoDirigidoATodosSeDifunde)
{
    // ParaTodos is given the finished text, not the definition, and text that is no message counts
    // as not for everyone.
    EXPECT_TRUE(ParaTodos(AlCliente(ActualizarTipoRonda, 1)));
    EXPECT_FALSE(ParaTodos(AlCliente(MostrarError, QStringLiteral("No."), -1)));
    EXPECT_FALSE(ParaTodos(AlCliente(ConfirmarAdm)));
    EXPECT_FALSE(ParaTodos(QStringLiteral("basura")));
}

TEST(Catalogo, ArmadoSegunLaTabla)
{
    EXPECT_EQ(AlCliente(ConfirmarAdm), QStringLiteral("#101||"));
    EXPECT_EQ(AlCliente(MostrarError, QStringLiteral("No."), -1), QStringLiteral("#399|No.|-1|"));
    // Only the tail is given, and the empty list is still written as an empty field; this is the
    // form Leer reads back as zero entries.
    EXPECT_EQ(Armar(Sentido::DelServidor, EnviarOpciones, {"-1"}), QStringLiteral("#303||-1|"));
    EXPECT_EQ(Armar(Sentido::DelServidor, PartidasGuardadas, {"0"}), QStringLiteral("#103||0|"));
    EXPECT_EQ(Armar(Sentido::DelServidor, EnviarOpcionesDefault, {}), QStringLiteral("#304||"));
    EXPECT_EQ(AlServidor(AltaJugador, 2, QStringLiteral("Beto")), QStringLiteral("#106|2|Beto|"));
    // Building checks the values as well, but raises where Leer would return a fault: here for the
    // 9, which is out of range, and below for the missing field.
    EXPECT_THROW(AlCliente(ConfirmarAlta, 0, 9, QStringLiteral("x")), mdlInterfase::ErrorEjecucion);
    EXPECT_THROW(AlCliente(ActualizarTipoRonda), mdlInterfase::ErrorEjecucion);
}

} // namespace
