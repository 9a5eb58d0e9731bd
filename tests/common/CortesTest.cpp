// Messages cut across reads: one of every kind of each direction, cut at every
// byte, through the receive buffer with the catalogue's judge of that
// direction (the server's buffer judges requests, the client's and the
// computer player's judge the server's messages).
#include "Catalogo.h"
#include "Despachados.h"
#include "Impresion.h"
#include "Muestras.h"
#include "Soporte.h"

#include <gtest/gtest.h>
#include <set>

using namespace mdlInterfase;
using Catalogo::Sentido;

namespace {

using prueba::Captura;
using prueba::Recibido;

using soporte::Bytes;
using soporte::Entero;
using soporte::Muestra;
using soporte::Muestras;

// A message of that direction that may follow any other.
QByteArray Siguiente(Sentido sentido)
{
    return sentido == Sentido::AlServidor ? QByteArray("#108||") : QByteArray("#404||");
}

class Cortes : public ::testing::Test {
protected:
    void SetUp() override { Catalogo::EstablecerUltimoPais(50); }
};

TEST_F(Cortes, LasMuestrasCubrenTodosLosMensajes)
{
    std::set<std::pair<Sentido, int>> vistos;
    for (const Muestra& m : Muestras())
        vistos.insert({m.sentido, m.codigo});
    for (const Catalogo::Definicion& d : Catalogo::Todas())
        EXPECT_TRUE(vistos.count({d.sentido, d.codigo})) << d.codigo << " " << d.nombre;
}

// Nothing is handed on before its last byte; once it has come the message is
// whole, at once when the next one follows in the same read, else when the
// held message is released. Before that, only a first piece that could be a
// whole message of its kind is held for the short wait: any other waits for
// its end, and a release hands on nothing.
TEST_F(Cortes, CortadoEnCualquierByteLlegaEntero)
{
    for (const Muestra& m : Muestras()) {
        const QByteArray bytes = Bytes(m);
        const Recibido entero = Entero(bytes);
        for (qsizetype corte = 1; corte < bytes.size(); ++corte)
            for (const bool seguido : {false, true}) {
                soporte::RegistroErrores errores;
                Captura captura;
                BufferRecepcion buffer(Catalogo::JuezDe(m.sentido));
                buffer.Agregar(bytes.left(corte), captura.distribuidor(), "r", "m");
                EXPECT_EQ(buffer.Retenido(), soporte::PodriaSerEntero(m.sentido, bytes.left(corte)))
                    << bytes.toStdString() << " cut at " << corte;
                if (!buffer.Retenido())
                    buffer.Liberar(captura.distribuidor(), "r", "m");
                ASSERT_TRUE(captura.mensajes.empty()) << bytes.toStdString() << " cut at " << corte;
                const QByteArray resto = bytes.mid(corte) + (seguido ? Siguiente(m.sentido) : QByteArray());
                buffer.Agregar(resto, captura.distribuidor(), "r", "m");
                if (seguido) {
                    ASSERT_EQ(captura.mensajes.size(), 2u) << bytes.toStdString() << " cut at " << corte;
                } else {
                    EXPECT_EQ(buffer.Retenido(), m.sinFinVisible) << bytes.toStdString() << " cut at " << corte;
                    buffer.Liberar(captura.distribuidor(), "r", "m");
                    ASSERT_EQ(captura.mensajes.size(), 1u) << bytes.toStdString() << " cut at " << corte;
                }
                EXPECT_EQ(captura.mensajes[0], entero) << " cut at " << corte;
                EXPECT_EQ(errores.size(), 0u);
            }
    }
}

// A message that arrives whole in one read is handed on at once unless
// nothing in it can tell its end.
TEST_F(Cortes, EnteroEnUnaLecturaSoloEsperaSiNadaDiceDondeTermina)
{
    for (const Muestra& m : Muestras()) {
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(m.sentido));
        buffer.Agregar(Bytes(m), captura.distribuidor(), "r", "m");
        EXPECT_EQ(buffer.Retenido(), m.sinFinVisible) << Bytes(m).toStdString();
        EXPECT_EQ(captura.mensajes.size(), m.sinFinVisible ? 0u : 1u) << Bytes(m).toStdString();
    }
}

// Cuts that used to hand on a message without its end: the first piece
// cannot be whole, so no release hands it on, however long the rest takes.
TEST_F(Cortes, UnMensajeQueNoPuedeEstarEnteroEsperaSuFin)
{
    struct Caso {
        Sentido sentido;
        QByteArray primera, segunda;
        Recibido esperado;
    };
    const Caso casos[] = {
        {Sentido::AlServidor, "#303|1|", "5|2|25|", {303, {"1", "5", "2", "25"}}},
        {Sentido::AlServidor, "#303|1|", "3|12|R|", {303, {"1", "3", "12", "R"}}},
        {Sentido::AlServidor, "#304|21|", "6|", {304, {"21", "6"}}},
        {Sentido::AlServidor, "#410|5|", "7|", {410, {"5", "7"}}},
        {Sentido::AlServidor, "#00000411|3|", "4|", {411, {"3", "4"}}},
        {Sentido::DelServidor, "#405|3|", "77|", {405, {"3", "77"}}},
        {Sentido::DelServidor, "#302|Conquistar|1|", "0|0|N|", {302, {"Conquistar", "1", "0", "0", "N"}}},
        {Sentido::DelServidor, "#303|1|3|12|", "R|0|", {303, {"1", "3", "12", "R", "0"}}},
        {Sentido::DelServidor, "#303||", "0|", {303, {"", "0"}}},
        {Sentido::DelServidor, "#103|2001-12-15a|2001-12-16b|", "0|", {103, {"2001-12-15a", "2001-12-16b", "0"}}},
        {Sentido::DelServidor, "#103|abc|", "def|1|", {103, {"abc", "def", "1"}}},
        {Sentido::DelServidor, "#105|@Ana|||", "|Beto||1|0|0|0|2|0|2|",
         {105, {"@Ana", "", "", "", "Beto", "", "1", "0", "0", "0", "2", "0", "2"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.primera.toStdString());
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(c.sentido));
        buffer.Agregar(c.primera, captura.distribuidor(), "r", "m");
        EXPECT_FALSE(buffer.Retenido());
        buffer.Liberar(captura.distribuidor(), "r", "m");
        EXPECT_TRUE(captura.mensajes.empty());
        buffer.Agregar(c.segunda, captura.distribuidor(), "r", "m");
        buffer.Liberar(captura.distribuidor(), "r", "m");
        EXPECT_EQ(captura.mensajes, std::vector<Recibido>{c.esperado});
        EXPECT_EQ(errores.size(), 0u);
    }
}

// The judge's three answers, and the messages no further bytes could make
// whole, which are handed on at once so that they are reported. The examples
// beside the judge's code are among these. Whatever the reader takes as whole,
// as the parser hands it on, is never made to wait for more.
TEST_F(Cortes, ElJuezDistingueLoEnteroLoPosibleYLoIncompleto)
{
    using mdlInterfase::Juicio;
    struct Caso {
        Sentido sentido;
        const char* mensaje; // after its "#"
        Juicio juicio;
    };
    const Caso casos[] = {
        {Sentido::DelServidor, "405|3|", Juicio::Esperar},
        {Sentido::DelServidor, "405|3|77|", Juicio::Entregar},
        {Sentido::DelServidor, "405|9|", Juicio::Entregar},      // no colour: never whole
        {Sentido::DelServidor, "405|x|", Juicio::Entregar},
        {Sentido::DelServidor, "105|@Ana|", Juicio::Esperar},
        {Sentido::DelServidor, "105|@Ana||||||", Juicio::Esperar},
        {Sentido::DelServidor, "105|@Ana||||||1|0|0|0|0|0|1|", Juicio::Entregar},
        {Sentido::DelServidor, "105|@Ana||||||7|", Juicio::Entregar}, // no connection state
        {Sentido::DelServidor, "999|1|", Juicio::Entregar},
        {Sentido::AlServidor, "303|1|", Juicio::Esperar},         // cut inside a pair
        {Sentido::AlServidor, "303|1|5|", Juicio::Retener},
        {Sentido::AlServidor, "303|x|", Juicio::Entregar},        // no option id, not even as more pairs
        {Sentido::AlServidor, "303||", Juicio::Entregar},
        {Sentido::DelServidor, "303||", Juicio::Esperar},         // an empty group, its flag to come
        {Sentido::DelServidor, "303||0|", Juicio::Entregar},
        {Sentido::DelServidor, "303|1|3|", Juicio::Esperar},
        {Sentido::DelServidor, "303|1|3|5|", Juicio::Esperar},    // 5 is no flag, but may be an option
        {Sentido::DelServidor, "303|1|3|0|", Juicio::Entregar},   // 0 is no option: the flag ends it
        {Sentido::DelServidor, "402|1|2|", Juicio::Retener},
        {Sentido::DelServidor, "402|1|9|", Juicio::Entregar},
        {Sentido::DelServidor, "103|2001-12-15a|", Juicio::Esperar},
        {Sentido::DelServidor, "103|2001-12-15a|2001-12-16b|", Juicio::Esperar}, // no list flag, but a saved game
        // After entries that begin with their date, a short last field is the flag, which ends the list.
        {Sentido::DelServidor, "103|2001-12-15a|0|", Juicio::Entregar},
        {Sentido::DelServidor, "103||1|", Juicio::Entregar},
        {Sentido::DelServidor, "103|          a|2001-12-15b|1|", Juicio::Entregar}, // a game without a date
        {Sentido::DelServidor, "103|2001-12-15a|x|", Juicio::Entregar}, // neither a flag nor a saved game
        {Sentido::DelServidor, "103|2001-12-15P|7|", Juicio::Entregar}, // a flag out of range
        {Sentido::DelServidor, "103||", Juicio::Esperar},
        // Before any entry, or after a bare short name, a short field may be a name.
        {Sentido::DelServidor, "103|1|", Juicio::Retener},
        {Sentido::DelServidor, "103|0|", Juicio::Retener},
        {Sentido::DelServidor, "103|abc|", Juicio::Esperar},
        {Sentido::DelServidor, "103|abc|def|", Juicio::Esperar},
        {Sentido::DelServidor, "103|abc|def|1|", Juicio::Retener},
        {Sentido::DelServidor, "103|abc|2001-12-15a|0|", Juicio::Retener},
        {Sentido::DelServidor, "103|abc|2001-12-15a|x|", Juicio::Esperar},
        {Sentido::DelServidor, "302|Texto|", Juicio::Retener},          // the text alone, or rows to come
        {Sentido::DelServidor, "302|Texto|4|0|", Juicio::Esperar},
        {Sentido::DelServidor, "302|Texto|4|0|0|N|", Juicio::Retener},
        {Sentido::DelServidor, "302|Texto|4|0|0|X|", Juicio::Entregar},
        {Sentido::DelServidor, "302|Texto||", Juicio::Entregar},
        // A repetition that fails fails however many follow it.
        {Sentido::DelServidor, "302|Texto|9|0|0|N|4|0|0|N|", Juicio::Entregar},
        {Sentido::DelServidor, "302|Texto|9|0|", Juicio::Entregar},
        {Sentido::DelServidor, "303|1|3|0|5|", Juicio::Entregar},       // option 0 inside the pairs
        {Sentido::AlServidor, "303|1|3|x|", Juicio::Entregar},
        {Sentido::DelServidor, "303|-1|", Juicio::Entregar},            // no options, their flag
        {Sentido::DelServidor, "399|Texto|", Juicio::Retener},          // the code may be missing
        {Sentido::DelServidor, "399|Texto|x|", Juicio::Entregar},
        // The code alone is read as one empty field, which may still come.
        {Sentido::AlServidor, "108|", Juicio::Retener},
        {Sentido::AlServidor, "407|", Juicio::Retener},
        {Sentido::AlServidor, "104|", Juicio::Retener},
        {Sentido::AlServidor, "303|", Juicio::Retener},                 // the empty group
        {Sentido::AlServidor, "102|", Juicio::Esperar},                 // no game type yet
        {Sentido::AlServidor, "410|", Juicio::Esperar},
        {Sentido::DelServidor, "404|", Juicio::Retener},
        {Sentido::DelServidor, "399|", Juicio::Retener},
        {Sentido::DelServidor, "302|", Juicio::Retener},
        {Sentido::DelServidor, "402|", Juicio::Retener},
        {Sentido::DelServidor, "103|", Juicio::Esperar},                // no flag yet
        {Sentido::DelServidor, "303|", Juicio::Esperar},
        {Sentido::DelServidor, "999|", Juicio::Entregar},
        {Sentido::AlServidor, "108||", Juicio::Entregar},
        {Sentido::AlServidor, "410|5|", Juicio::Esperar},
        {Sentido::AlServidor, "410|5|7|", Juicio::Entregar},
        // The code as the parser reads it, leading zeros and all.
        {Sentido::AlServidor, "00000411|3|", Juicio::Esperar},
        {Sentido::AlServidor, "00000411|3|4|", Juicio::Entregar},
        {Sentido::AlServidor, "0000000000000000000000000411|3|", Juicio::Esperar},
        {Sentido::DelServidor, "000402|1|2|", Juicio::Retener},
        {Sentido::AlServidor, "+410|5|", Juicio::Esperar},
        {Sentido::AlServidor, "4x1|3|", Juicio::Entregar},
        {Sentido::AlServidor, "65946|3|", Juicio::Entregar},            // 411 beyond 16 bits
        {Sentido::AlServidor, "|3|", Juicio::Entregar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const QByteArray mensaje(c.mensaje);
        BufferRecepcion::Avance avance;
        const Juicio juicio = Catalogo::MensajeCompleto(c.sentido, mensaje, mensaje.count('|') - 1, avance);
        EXPECT_EQ(juicio, c.juicio);
        // The reader's view: the message as the parser hands it on.
        soporte::RegistroErrores errores;
        Captura captura;
        SepararMensajes(QStringLiteral("#") + QString::fromUtf8(mensaje), captura.distribuidor(), "r", "m");
        Catalogo::Leido leido;
        QString detalle;
        if (captura.mensajes.size() == 1 &&
            Catalogo::Leer(c.sentido, captura.mensajes[0].codigo, captura.mensajes[0].campos, leido, detalle) ==
                Catalogo::Falla::Ninguna) {
            EXPECT_NE(juicio, Juicio::Esperar) << "the reader takes it as whole";
        }
    }
}

// Reads one after another through the buffer: what is handed on at once
// after the last of them, whether the rest is held for the short wait, and
// what its release then hands on.
TEST_F(Cortes, LecturaTrasLectura)
{
    struct Caso {
        Sentido sentido;
        std::vector<QByteArray> lecturas;
        std::vector<Recibido> enSeguida;
        bool retenido;
        std::vector<Recibido> alLiberar;
    };
    const QByteArray a(200, 'a'), b(300, 'b');
    const Recibido primero{303, {"10", QString::fromLatin1(a)}};
    const Caso casos[] = {
        // The judge's progress belongs to its message: the next one is judged
        // from its own start, so its bad leading field is refused at once,
        // however long or short it is next to the held one.
        {Sentido::AlServidor, {"#303|10|" + a + "|", "#303|x|" + b + "|"},
         {primero, {303, {"x", QString::fromLatin1(b)}}}, false, {}},
        {Sentido::AlServidor, {"#303|10|" + a + "|", "#303|x|1|2|3|"}, {primero, {303, {"x", "1", "2", "3"}}}, false, {}},
        {Sentido::DelServidor, {"#302|Ocupar|4|0|0|N|", "#105|x|"}, {{302, {"Ocupar", "4", "0", "0", "N"}}}, false, {}},
        // The code alone: held as one empty field, whole once its field has come.
        {Sentido::AlServidor, {"#108|"}, {}, true, {{108, {""}}}},
        {Sentido::AlServidor, {"#108|", "|"}, {{108, {""}}}, false, {}},
        {Sentido::DelServidor, {"#404|", "#404||"}, {{404, {""}}, {404, {""}}}, false, {}},
        {Sentido::DelServidor, {"#399|"}, {}, true, {{399, {""}}}},
        {Sentido::AlServidor, {"#410|"}, {}, false, {}},
        // A saved-game list is never handed on cut.
        {Sentido::DelServidor, {"#103|abc|", "def|1|"}, {}, true, {{103, {"abc", "def", "1"}}}},
        {Sentido::DelServidor, {"#103|0|", "1|"}, {}, true, {{103, {"0", "1"}}}},
        {Sentido::DelServidor, {"#103|0|"}, {}, true, {{103, {"0"}}}},
        {Sentido::DelServidor, {"#103|2001-12-15a|", "0|"}, {{103, {"2001-12-15a", "0"}}}, false, {}},
        // A code padded with zeros waits for the fields of the code the parser reads.
        {Sentido::AlServidor, {"#00000411|3|"}, {}, false, {}},
        {Sentido::AlServidor, {"#00000411|3|", "4|"}, {{411, {"3", "4"}}}, false, {}},
    };
    for (const Caso& c : casos) {
        QByteArray nombre;
        for (const QByteArray& lectura : c.lecturas)
            nombre += (nombre.isEmpty() ? "" : " / ") + (lectura.size() > 30 ? lectura.left(20) + "..." : lectura);
        SCOPED_TRACE(nombre.toStdString());
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(c.sentido));
        for (const QByteArray& lectura : c.lecturas)
            ASSERT_TRUE(buffer.Agregar(lectura, captura.distribuidor(), "r", "m"));
        EXPECT_EQ(captura.mensajes, c.enSeguida);
        EXPECT_EQ(buffer.Retenido(), c.retenido);
        captura.mensajes.clear();
        buffer.Liberar(captura.distribuidor(), "r", "m");
        EXPECT_EQ(captura.mensajes, c.alLiberar);
        EXPECT_EQ(errores.size(), 0u);
    }
}

// A saved-game list cut in two at any byte, its rest in the next read, is
// never handed on cut: lists as the server writes them (names after their
// date, or after ten blanks for a game without one, and the empty list),
// which are handed on at once once whole, and lists of bare short names, held
// where nothing tells their end.
TEST_F(Cortes, UnaListaDePartidasNuncaSeEntregaCortada)
{
    struct Caso {
        QStringList campos;
        bool delServidor; // written as the server writes its entries
    };
    const Caso casos[] = {
        {{"2024-05-01Partida1", "2024-05-02@ACTUAL@", "0"}, true},
        {{"          abc", "2024-05-01Partida1", "          0", "          1", "          @ACTUAL@", "1"}, true},
        {{"          ", "0"}, true},
        {{"", "0"}, true},
        {{"1"}, true},
        {{"abc", "def", "1"}, false},
        {{"0", "1"}, false},
        {{"1", "2024-05-01x", "0", "1"}, false},
        {{"abc", "2024-05-01Partida1", "1", "0"}, false},
        {{"ñandú", "0"}, false},
    };
    for (const Caso& c : casos) {
        const QByteArray bytes = Catalogo::Armar(Sentido::DelServidor, Catalogo::PartidasGuardadas, c.campos).toUtf8();
        SCOPED_TRACE(bytes.toStdString());
        soporte::RegistroErrores errores;
        EXPECT_EQ(soporte::CorteQueLoParte(Sentido::DelServidor, bytes), QString());
        EXPECT_EQ(errores.size(), 0u);
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(Sentido::DelServidor));
        buffer.Agregar(bytes, captura.distribuidor(), "r", "m");
        if (c.delServidor) {
            EXPECT_EQ(captura.mensajes.size(), 1u) << "handed on at once";
        }
    }
}

// A value each kind of field takes.
QString Valido(const Catalogo::Campo& c)
{
    using Catalogo::Tipo;
    switch (c.tipo) {
    case Tipo::Entero:
    case Tipo::EnteroOpcional:
        return QString::number(std::clamp(1, c.minimo, c.tope == Catalogo::Tope::Paises ? 1 : c.maximo));
    case Tipo::Marca:
        return QStringLiteral("S");
    case Tipo::Partida:
        return QStringLiteral("2001-12-15Final");
    case Tipo::Texto:
    case Tipo::Libre:
        return QStringLiteral("texto");
    }
    return QString();
}

// Every shape of every message the reader takes as whole: an empty group as
// one empty field and as nothing, one and three repetitions, a last field
// that may be missing there and not. Alone in the buffer, none waits for more
// than the short wait, and each arrives as it was sent.
TEST_F(Cortes, NingunaFormaQueElLectorTomaEsperaSinFin)
{
    for (const Catalogo::Definicion& d : Catalogo::Todas()) {
        QStringList cabeza, cola;
        for (const Catalogo::Campo& c : d.campos)
            cabeza << Valido(c);
        for (const Catalogo::Campo& c : d.cola)
            cola << Valido(c);
        QStringList fila;
        for (const Catalogo::Campo& c : d.grupo)
            fila << Valido(c);
        std::vector<QStringList> formas;
        if (d.grupo.empty()) {
            formas.push_back(cabeza + cola);
            if (!cabeza.isEmpty() && d.campos.back().tipo == Catalogo::Tipo::Libre)
                formas.push_back(cabeza.mid(0, cabeza.size() - 1));
        } else {
            formas.push_back(cabeza + QStringList{QString()} + cola);
            if (!cabeza.isEmpty() || !cola.isEmpty())
                formas.push_back(cabeza + cola);
            formas.push_back(cabeza + fila + cola);
            formas.push_back(cabeza + fila + fila + fila + cola);
        }
        for (QStringList campos : formas) {
            if (campos.isEmpty())
                campos << QString();
            const QByteArray bytes = ArmarMensajeVector(d.codigo, campos).toUtf8();
            SCOPED_TRACE(bytes.toStdString());
            Catalogo::Leido leido;
            QString detalle;
            ASSERT_EQ(Catalogo::Leer(d.sentido, d.codigo, campos, leido, detalle), Catalogo::Falla::Ninguna)
                << detalle.toStdString();
            BufferRecepcion::Avance avance;
            EXPECT_NE(Catalogo::MensajeCompleto(d.sentido, bytes.sliced(1), campos.size(), avance), Juicio::Esperar);
            soporte::RegistroErrores errores;
            Captura captura;
            BufferRecepcion buffer(Catalogo::JuezDe(d.sentido));
            buffer.Agregar(bytes, captura.distribuidor(), "r", "m");
            buffer.Liberar(captura.distribuidor(), "r", "m");
            EXPECT_EQ(captura.mensajes, std::vector<Recibido>{Entero(bytes)});
            EXPECT_EQ(errores.size(), 0u);
        }
    }
}

// The peer's close ends what the buffer holds: a message that could be whole
// is handed on, one that cannot is handed on for its reader to refuse, and a
// field cut short is reported, never read as a whole one.
TEST_F(Cortes, AlCerrarseElParLoPendienteTermina)
{
    struct Caso {
        Sentido sentido;
        QByteArray bytes;
        std::vector<Recibido> entregados;
        size_t errores;
    };
    const Caso casos[] = {
        {Sentido::AlServidor, "#303|1|9|", {{303, {"1", "9"}}}, 0},
        {Sentido::DelServidor, "#302|Conquistar|", {{302, {"Conquistar"}}}, 0},
        {Sentido::AlServidor, "#108||#410|5|", {{108, {""}}, {410, {"5"}}}, 0},
        {Sentido::AlServidor, "#108||#303|1|9", {{108, {""}}}, 1},
        {Sentido::AlServidor, "#50", {}, 1},
        {Sentido::AlServidor, "", {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(c.sentido));
        buffer.Agregar(c.bytes, captura.distribuidor(), "r", "m");
        buffer.EntregarAlCierre(captura.distribuidor(), "r", "m");
        EXPECT_EQ(captura.mensajes, c.entregados);
        EXPECT_EQ(errores.size(), c.errores);
        EXPECT_EQ(buffer.Pendiente(), 0);
        EXPECT_FALSE(buffer.Retenido());
    }
}

// Every message of a direction back to back, one byte per read.
TEST_F(Cortes, TodoDeAUnByte)
{
    for (const Sentido sentido : {Sentido::AlServidor, Sentido::DelServidor}) {
        QByteArray flujo;
        std::vector<Recibido> esperados;
        for (const Muestra& m : Muestras())
            if (m.sentido == sentido) {
                flujo += Bytes(m);
                esperados.push_back(Entero(Bytes(m)));
            }
        // And a chat line as long as the buffer takes.
        const QString texto(32000, u'ñ');
        const QByteArray largo = (sentido == Sentido::AlServidor
                                      ? Catalogo::AlServidor(Catalogo::MensajeChatSaliente, texto)
                                      : Catalogo::AlCliente(Catalogo::MensajeChatEntrante, 3, texto))
                                     .toUtf8();
        flujo += largo;
        esperados.push_back(Entero(largo));
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(sentido));
        for (const char b : flujo)
            ASSERT_TRUE(buffer.Agregar(QByteArray(1, b), captura.distribuidor(), "r", "m"));
        buffer.Liberar(captura.distribuidor(), "r", "m");
        EXPECT_EQ(captura.mensajes, esperados);
        EXPECT_EQ(errores.size(), 0u);
    }
}

} // namespace
