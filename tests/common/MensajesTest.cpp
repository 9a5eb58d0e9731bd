/*
 * Builds protocol messages of the form #code|field|...| and splits reads back into a code and its
 * fields, which go to a handler in order. SepararMensajes takes its text as a whole read, while
 * BufferRecepcion gathers successive reads as bytes and keeps back what is not complete; a judge
 * from the catalogue, when given, decides whether a message that ends in a bar is whole. Captura
 * records what was handed on, and a RegistroErrores declared before the calls collects what they
 * report, so a test can compare both.
 */
#include "Catalogo.h"
#include "Despachados.h"
#include "Soporte.h"

#include <gtest/gtest.h>

using namespace mdlInterfase;

namespace {

using prueba::Captura;
using prueba::Recibido;

TEST(ArmarMensaje, BuildsEachValueInOrder)
{
    // With no values the message still carries one empty field, which is why the parsing table
    // below expects {""} and not an empty list for it.
    EXPECT_EQ(ArmarMensaje(201), "#201||");
    EXPECT_EQ(ArmarMensaje(303, 1, 5, QString()), "#303|1|5||");
    EXPECT_EQ(ArmarMensaje(301, 12, 3, 5, 0), "#301|12|3|5|0|");
    EXPECT_EQ(ArmarMensaje(399, "Texto con ñ", -1), "#399|Texto con ñ|-1|");
    EXPECT_EQ(ArmarMensaje(106, QVariant(4), QVariant(QStringLiteral("Ana"))), "#106|4|Ana|");
    EXPECT_EQ(ArmarMensajeVector(103, {"a", "b", "1"}), "#103|a|b|1|");
}

TEST(ArmarMensaje, NullValueIsARuntimeError)
{
    // A null value is refused, unlike the null QString above, which travels as an empty field.
    EXPECT_THROW(ArmarMensaje(105, QVariant()), ErrorEjecucion);
}

// One read, the messages it must yield and how many errors it must report; nombre becomes the
// test's suffix.
struct CasoSeparar {
    const char* nombre;
    QString lectura;
    std::vector<Recibido> esperado;
    size_t errores;
};

class SepararMensajesTabla : public ::testing::TestWithParam<CasoSeparar> {};

TEST_P(SepararMensajesTabla, DispatchesInOrderAndReportsMalformed)
{
    const CasoSeparar& caso = GetParam();
    // It is never passed to the parser: it has to exist before the call to collect what is
    // reported meanwhile.
    soporte::RegistroErrores errores;
    Captura captura;
    SepararMensajes(caso.lectura, captura.distribuidor(), "wskServidor_DataArrival", "frmServer");
    EXPECT_EQ(captura.mensajes, caso.esperado);
    // The count is asserted first, then each error must name the routine and module given by the
    // caller and carry a number other than zero.
    ASSERT_EQ(errores.size(), caso.errores);
    for (const auto& e : errores.errores()) {
        EXPECT_EQ(e.rutina, "wskServidor_DataArrival");
        EXPECT_EQ(e.modulo, "frmServer");
        EXPECT_NE(e.numero, 0);
    }
}

// A bad piece costs one error and the messages around it still arrive, but an empty read is an
// error too. Each piece between numerals loses its last character, taken as the closing bar
// whatever it is: "#301|5|2|3|0" loses the 0 and ends in an empty field, and "#202" becomes code
// 20. A numeral inside a field splits it: "#502|a#b|" gives "502|a", cut to "502|" with one empty
// field, and "b|", which has no valid code and is reported.
INSTANTIATE_TEST_SUITE_P(
    Lecturas, SepararMensajesTabla,
    ::testing::Values(
        CasoSeparar{"sin_campos", "#201||", {{201, {""}}}, 0},
        CasoSeparar{"campo_vacio", "#303|1|5||", {{303, {"1", "5", ""}}}, 0},
        CasoSeparar{"dos_mensajes", "#101||#105|a|b|", {{101, {""}}, {105, {"a", "b"}}}, 0},
        CasoSeparar{"texto_antes", "abc#101||", {{101, {""}}}, 1},
        CasoSeparar{"sin_numeral", "101||", {}, 1},
        CasoSeparar{"vacia", "", {}, 1},
        CasoSeparar{"codigo_malo_en_medio", "#101||#x||#202||", {{101, {""}}, {202, {""}}}, 1},
        CasoSeparar{"codigo_desborda", "#99999|a|#202||", {{202, {""}}}, 1},
        CasoSeparar{"sin_barra_final", "#301|5|2|3|0", {{301, {"5", "2", "3", ""}}}, 0},
        CasoSeparar{"sin_barra_alguna", "#202", {{20, {""}}}, 0},
        CasoSeparar{"negativo", "#399|No|-1|", {{399, {"No", "-1"}}}, 0},
        CasoSeparar{"barra_en_campo", "#502|a|b|c|", {{502, {"a", "b", "c"}}}, 0},
        CasoSeparar{"numeral_en_campo", "#502|a#b|", {{502, {""}}}, 1},
        CasoSeparar{"acentos", "#106|3|Muñoz Ávila|", {{106, {"3", "Muñoz Ávila"}}}, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(SepararMensajes, BuildAndParseAreInverse)
{
    // Empty values in the middle and at the end must survive: the text is "#417|12||Último
    // país|-7||", and dropping empty parts would shift or lose fields.
    const QStringList valores{"12", "", "Último país", "-7", ""};
    Captura captura;
    SepararMensajes(ArmarMensajeVector(417, valores), captura.distribuidor(), "r", "m");
    ASSERT_EQ(captura.mensajes.size(), 1u);
    EXPECT_EQ(captura.mensajes[0], (Recibido{417, valores}));
}

// The third field carries the running index, so any lost, repeated or reordered message shows up
// as a mismatch at its position.
TEST(SepararMensajes, HundredThousandMessagesInOneReadKeepTheirOrder)
{
    QString lectura;
    constexpr int n = 100000;
    for (int i = 0; i < n; ++i)
        lectura += ArmarMensaje(301, i % 50 + 1, i % 6 + 1, i);
    std::vector<int> terceros;
    terceros.reserve(n);
    SepararMensajes(lectura, [&](int, const QStringList& f) { terceros.push_back(f[2].toInt()); }, "r", "m");
    ASSERT_EQ(terceros.size(), size_t(n));
    // ASSERT stops at the first mismatch; a single lost message would otherwise report a failure
    // for nearly every later index.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(terceros[i], i);
}

// An exception thrown by the handler for 102 is caught inside the parser and reported once, and
// 103 is still handed on.
TEST(SepararMensajes, FailingHandlerDoesNotStopLaterMessages)
{
    soporte::RegistroErrores errores;
    std::vector<int> vistos;
    SepararMensajes("#101||#102||#103||", [&](int c, const QStringList&) {
        vistos.push_back(c);
        if (c == 102)
            throw ErrorEjecucion(ErrSubindice, "falla");
    }, "r", "m");
    EXPECT_EQ(vistos, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(errores.size(), 1u);
}

TEST(BufferRecepcion, KeepsAnIncompleteMessageForTheNextRead)
{
    soporte::RegistroErrores errores;
    Captura captura;
    // Without a judge, text that ends in a bar counts as complete. The first read ends in "3", so
    // 301 waits; the second completes it and leaves "#40", which the third turns into "#405|7|".
    BufferRecepcion buffer;
    EXPECT_TRUE(buffer.Agregar("#101||#301|12|3", captura.distribuidor(), "r", "m"));
    EXPECT_EQ(captura.mensajes, (std::vector<Recibido>{{101, {""}}}));
    EXPECT_TRUE(buffer.Agregar("|5|0|#40", captura.distribuidor(), "r", "m"));
    EXPECT_EQ(captura.mensajes.size(), 2u);
    EXPECT_EQ(captura.mensajes[1], (Recibido{301, {"12", "3", "5", "0"}}));
    EXPECT_TRUE(buffer.Agregar("5|7|", captura.distribuidor(), "r", "m"));
    EXPECT_EQ(captura.mensajes.back(), (Recibido{405, {"7"}}));
    EXPECT_EQ(buffer.Pendiente(), 0);
    EXPECT_EQ(errores.size(), 0u);
}

TEST(BufferRecepcion, ReadEndingInsideACharacterIsHarmless)
{
    const QByteArray bytes = ArmarMensaje(502, "Ñandú").toUtf8();
    // Decoding each read by itself would spoil both halves of the character, so the bytes must be
    // joined before they become text.
    const qsizetype corte = bytes.indexOf("\xc3\x91") + 1; // inside the two bytes of "Ñ"
    Captura captura;
    BufferRecepcion buffer;
    buffer.Agregar(bytes.left(corte), captura.distribuidor(), "r", "m");
    EXPECT_TRUE(captura.mensajes.empty());
    buffer.Agregar(bytes.mid(corte), captura.distribuidor(), "r", "m");
    ASSERT_EQ(captura.mensajes.size(), 1u);
    EXPECT_EQ(captura.mensajes[0].campos[0], QStringLiteral("Ñandú"));
}

TEST(BufferRecepcion, MoreThanTheLimitWithoutACompleteMessageFails)
{
    soporte::RegistroErrores errores;
    Captura captura;
    BufferRecepcion buffer;
    // Five bytes of header plus Limite - 5 letters make exactly Limite bytes, which are still
    // accepted; the next ten go over, and the buffer is emptied and one error reported.
    EXPECT_TRUE(buffer.Agregar("#502|" + QByteArray(BufferRecepcion::Limite - 5, 'a'), captura.distribuidor(), "r", "m"));
    EXPECT_FALSE(buffer.Agregar("aaaaaaaaaa", captura.distribuidor(), "r", "m"));
    EXPECT_EQ(buffer.Pendiente(), 0);
    EXPECT_EQ(errores.size(), 1u);
    EXPECT_TRUE(captura.mensajes.empty());
    // The buffer is usable again afterwards.
    EXPECT_TRUE(buffer.Agregar("#101||", captura.distribuidor(), "r", "m"));
    EXPECT_EQ(captura.mensajes.size(), 1u);
}

TEST(BufferRecepcion, ReadEndingAfterAFieldWaitsForTheRestOfItsMessage)
{
    // 301 carries four fields: a read that ends after the second "|" keeps it,
    // and no release by time hands it on short.
    soporte::RegistroErrores errores;
    Captura captura;
    BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::DelServidor));
    EXPECT_TRUE(buffer.Agregar("#101||#301|12|", captura.distribuidor(), "r", "m"));
    // Retenido is true only for a message that could already be handed on, so here Liberar has
    // nothing to release and the bytes stay pending.
    EXPECT_FALSE(buffer.Retenido());
    buffer.Liberar(captura.distribuidor(), "r", "m");
    EXPECT_GT(buffer.Pendiente(), 0);
    EXPECT_EQ(captura.mensajes, (std::vector<Recibido>{{101, {""}}}));
    EXPECT_TRUE(buffer.Agregar("3|5|0|", captura.distribuidor(), "r", "m"));
    EXPECT_FALSE(buffer.Retenido());
    ASSERT_EQ(captura.mensajes.size(), 2u);
    EXPECT_EQ(captura.mensajes[1], (Recibido{301, {"12", "3", "5", "0"}}));
    EXPECT_EQ(errores.size(), 0u);
}

TEST(BufferRecepcion, HeldMessageIsHandedOnAsItIsWhenNothingMoreComes)
{
    // Whole as it stands, though another pair of options could follow.
    Captura captura;
    BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::AlServidor));
    EXPECT_TRUE(buffer.Agregar("#303|1|5|", captura.distribuidor(), "r", "m"));
    // Agregar hands nothing on by itself in this case; the caller has to see Retenido and call
    // Liberar once it stops waiting.
    EXPECT_TRUE(buffer.Retenido());
    EXPECT_TRUE(captura.mensajes.empty());
    buffer.Liberar(captura.distribuidor(), "r", "m");
    EXPECT_EQ(captura.mensajes, (std::vector<Recibido>{{303, {"1", "5"}}}));
    EXPECT_EQ(buffer.Pendiente(), 0);
}

// A message over the limit is refused the same way whether it came in one
// read or in many: the messages before it are handed on, it is reported
// once, and the connection must close.
TEST(BufferRecepcion, MessageOverTheLimitIsRefusedHoweverItWasCut)
{
    const QByteArray largo = "#501|3|" + QByteArray(70000, 'x') + '|';
    const QByteArray lectura = "#409|1|" + largo + "#409|2|";
    // The cuts cover a single read (0), three places inside the long message, and one inside the
    // "#409|2|" after it, when the long message has already arrived whole.
    for (const qsizetype corte : {qsizetype(0), qsizetype(20), qsizetype(40000), qsizetype(69990), lectura.size() - 3}) {
        SCOPED_TRACE(corte);
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::DelServidor));
        // Once Agregar returns false no more is fed, as when the connection closes; otherwise the
        // rest of the long message would enter an emptied buffer as new text.
        bool cabe = true;
        for (const QByteArray& trozo : {lectura.left(corte), lectura.mid(corte)})
            if (cabe && !trozo.isEmpty())
                cabe = buffer.Agregar(trozo, captura.distribuidor(), "r", "m");
        EXPECT_FALSE(cabe);
        // The second 409 must not appear even when it came in the same read as the refused
        // message.
        EXPECT_EQ(captura.mensajes, (std::vector<Recibido>{{409, {"1"}}}));
        ASSERT_EQ(errores.size(), 1u);
        EXPECT_EQ(errores.errores()[0].numero, ErrMensajeDemasiadoLargo);
        EXPECT_EQ(buffer.Pendiente(), 0);
    }
    // One just within the limit passes however it is cut.
    const QByteArray justo = "#501|3|" + QByteArray(BufferRecepcion::Limite - 8, 'x') + '|';
    // Seven bytes of header, Limite - 8 letters and the closing bar add up to exactly Limite.
    for (const qsizetype corte : {qsizetype(0), qsizetype(30000)}) {
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::DelServidor));
        // With a cut at 0 this read is empty, and the buffer must accept it and go on.
        EXPECT_TRUE(buffer.Agregar(justo.left(corte), captura.distribuidor(), "r", "m"));
        EXPECT_TRUE(buffer.Agregar(justo.mid(corte), captura.distribuidor(), "r", "m"));
        EXPECT_EQ(captura.mensajes.size(), 1u);
    }
}

TEST(BufferRecepcion, ReplayCutAnywhereArrivesWhole)
{
    // A resynchronisation-sized burst cut into reads at every possible place.
    QString texto = ArmarMensaje(105, "Ana", "", "", "", "", "", 1, 0, 0, 0, 0, 0);
    for (int p = 1; p <= 50; ++p)
        texto += Catalogo::AlCliente(Catalogo::ActualizarPais, p, p % 6 + 1, p % 9 + 1, 0);
    texto += Catalogo::AlCliente(Catalogo::ActualizarEstadoTurno, 5);
    const QByteArray bytes = texto.toUtf8();
    // Starting at 1 and stopping before the size keeps both reads non-empty. Many cuts fall right
    // after a bar, as in "#105|Ana|", where only the judge can tell that fields are still to come.
    for (qsizetype corte = 1; corte < bytes.size(); ++corte) {
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(Catalogo::Sentido::DelServidor));
        buffer.Agregar(bytes.left(corte), captura.distribuidor(), "r", "m");
        buffer.Agregar(bytes.mid(corte), captura.distribuidor(), "r", "m");
        // One 105, fifty countries and one turn state make 52. Liberar is never called, so even
        // the last message must come out as soon as it is whole.
        ASSERT_EQ(captura.mensajes.size(), 52u) << "cut at " << corte;
        ASSERT_EQ(errores.size(), 0u) << "cut at " << corte;
        ASSERT_EQ(captura.mensajes[51], (Recibido{307, {"5"}}));
    }
}

} // namespace
