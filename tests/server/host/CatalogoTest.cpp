// The message catalogue: what it accepts, what it refuses and how it builds.
#include "Catalogo.h"
#include "mdlInterfase.h"

#include <gtest/gtest.h>
#include <set>

using namespace Catalogo;

namespace {

// Sorts each definition of Todas() by its direction and compares the resulting sets with the lists
// written out here, so a code added to the table, removed from it or moved to the other direction
// fails until its list is changed too. A code may belong to both directions, as 303 does.
TEST(Catalogo, CubreLosCodigosDeCadaSentido)
{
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

TEST(Catalogo, LecturaDeCampos)
{
    // Must come before the reads below: the 410 rows count on this limit, which lets 50 through
    // and makes 51 FueraDeRango.
    EstablecerCantidadPaises(50);
    struct Caso {
        Sentido sentido;
        int codigo;
        QStringList campos;
        Falla esperada;
    };
    const auto S = Sentido::AlServidor;
    const auto C = Sentido::DelServidor;
    // Each row gives the fields already split. A number that is too big counts as unreadable, not
    // as out of range: for 106, 7 gives FueraDeRango but 40000 gives NoNumerico. Fields that
    // repeat must come in whole groups, so 303 with 1, 3, 12 is Incompleto because 12 lacks its
    // partner.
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
        // Fresh for each row, so that no result or detail of an earlier row shows up in this one.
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
    // Five fields make two groups of two, (1, 3) and (12, R), and a tail of one, 0. Groups and the
    // fields inside them count from 0, so group 1 is the second.
    ASSERT_EQ(Leer(Sentido::DelServidor, 303, {"1", "3", "12", "R", "0"}, l, detalle), Falla::Ninguna);
    ASSERT_EQ(l.Grupos(), 2);
    EXPECT_EQ(l.EnteroGrupo(1, 0), 12);
    EXPECT_EQ(l.TextoGrupo(1, 1), QStringLiteral("R"));
    EXPECT_EQ(l.EnteroCola(0), 0);
    // With two groups the last index is 1; asking for group 2 throws.
    EXPECT_THROW(l.EnteroGrupo(2, 0), mdlInterfase::ErrorEjecucion);
    // Reads into the same Leido, so the two earlier groups must be gone. The empty first field
    // means no groups, and the tail follows it.
    ASSERT_EQ(Leer(Sentido::DelServidor, 303, {"", "-1"}, l, detalle), Falla::Ninguna);
    EXPECT_EQ(l.Grupos(), 0);
    EXPECT_EQ(l.EnteroCola(0), -1);
}

TEST(Catalogo, ArmadoSegunLaTabla)
{
    EXPECT_EQ(AlCliente(ConfirmarAdm), QStringLiteral("#101||"));
    EXPECT_EQ(AlCliente(MostrarError, QStringLiteral("No."), -1), QStringLiteral("#399|No.|-1|"));
    // The reverse of the read above: an empty list still takes one empty field, before the tail.
    EXPECT_EQ(Armar(Sentido::DelServidor, EnviarOpciones, {"-1"}), QStringLiteral("#303||-1|"));
    EXPECT_EQ(Armar(Sentido::DelServidor, PartidasGuardadas, {"0"}), QStringLiteral("#103||0|"));
    EXPECT_EQ(Armar(Sentido::DelServidor, EnviarOpcionesDefault, {}), QStringLiteral("#304||"));
    EXPECT_EQ(AlServidor(AltaJugador, 2, QStringLiteral("Beto")), QStringLiteral("#106|2|Beto|"));
    // Where Leer returns a Falla, building throws.
    EXPECT_THROW(AlCliente(ConfirmarAlta, 0, 9, QStringLiteral("x")), mdlInterfase::ErrorEjecucion);
    EXPECT_THROW(AlCliente(ActualizarTipoRonda), mdlInterfase::ErrorEjecucion);
}

} // namespace
