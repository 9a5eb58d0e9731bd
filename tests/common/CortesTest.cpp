// Messages cut across reads: one of every kind of each direction, cut at every
// byte, through the receive buffer with the catalogue's judge of that
// direction (the server's buffer judges requests, the client's and the
// computer player's judge the server's messages).
#include "Catalogo.h"
#include "Despachados.h"
#include "Impresion.h"
#include "Soporte.h"

#include <gtest/gtest.h>
#include <set>

using namespace mdlInterfase;
using Catalogo::Sentido;

namespace {

using prueba::Captura;
using prueba::Recibido;

struct Muestra {
    Sentido sentido;
    Catalogo::Codigo codigo;
    QStringList campos;
    // Alone in a read it is held: another repetition of its group could still
    // follow, and nothing in it tells that none does.
    bool sinFinVisible = false;
};

// What a game sends, one message of every kind (two for the kinds whose
// group may be empty).
const std::vector<Muestra>& Muestras()
{
    using namespace Catalogo;
    static const std::vector<Muestra> m = {
        {Sentido::AlServidor, TipoPartida, {"1"}},
        {Sentido::AlServidor, PartidaGuardada, {"@ACTUAL@"}},
        {Sentido::AlServidor, AltaJugador, {"3", "Ana"}},
        {Sentido::AlServidor, PedirConexionesActuales, {}},
        {Sentido::AlServidor, BajarServidor, {}},
        {Sentido::AlServidor, IAA, {}},
        {Sentido::AlServidor, EnviarOpciones, {"1", "3", "2", "10", "12", "R", "31", "M"}, true},
        {Sentido::AlServidor, EnviarOpcionesDefault, {"1", "3", "21", "6"}, true},
        {Sentido::AlServidor, CambiarAdm, {"2"}},
        {Sentido::AlServidor, Resincronizar, {}},
        {Sentido::AlServidor, ReconectarJugador, {"3"}},
        {Sentido::AlServidor, PedirPartidasGuardadas, {}},
        {Sentido::AlServidor, EliminarPartida, {"Partida1"}},
        {Sentido::AlServidor, GuardarPartida, {"Partida1"}},
        {Sentido::AlServidor, IniciarPartida, {}},
        {Sentido::AlServidor, FinTurno, {}},
        {Sentido::AlServidor, AgregarTropas, {"12", "5"}},
        {Sentido::AlServidor, Atacar, {"12", "13"}},
        {Sentido::AlServidor, Mover, {"12", "13", "3", "1"}},
        {Sentido::AlServidor, TomarTarjeta, {}},
        {Sentido::AlServidor, CobrarTarjeta, {"12"}},
        {Sentido::AlServidor, CanjearTarjeta, {"12", "13", "14"}},
        {Sentido::AlServidor, MensajeChatSaliente, {"Buen ataque, ¿seguimos mañana?"}},

        {Sentido::DelServidor, ConfirmarAdm, {}},
        {Sentido::DelServidor, PartidasGuardadas, {"2024-05-01Partida1", "2024-05-02@ACTUAL@", "0"}, true},
        {Sentido::DelServidor, PartidasGuardadas, {"1"}, true},
        {Sentido::DelServidor, ConexionesActuales, {"@Ana", "", "", "", "Beto", "", "1", "0", "0", "0", "2", "0", "2"}},
        {Sentido::DelServidor, ConfirmarAlta, {"0", "3", "Ana"}},
        {Sentido::DelServidor, AYA, {}},
        {Sentido::DelServidor, ActualizarPais, {"12", "3", "5", "0"}},
        {Sentido::DelServidor, MostrarMision, {"Ocupar Asia y 2 países de Oceanía", "4", "0", "0", "N", "6", "0", "2", "N"}, true},
        {Sentido::DelServidor, MostrarMision, {"Conquistar el mundo"}},
        {Sentido::DelServidor, EnviarOpciones, {"1", "3", "2", "10", "12", "R", "20", "0", "-1"}},
        {Sentido::DelServidor, EnviarOpciones, {"0"}},
        {Sentido::DelServidor, EnviarOpcionesDefault, {"1", "3", "2", "10", "40", "1"}, true},
        {Sentido::DelServidor, EnviarOpcionesDefault, {}},
        {Sentido::DelServidor, ConfirmarBajaAdm, {}},
        {Sentido::DelServidor, ActualizarEstadoTurno, {"5"}},
        {Sentido::DelServidor, AckGuardarPartida, {"-99"}},
        {Sentido::DelServidor, MostrarError, {"No es su turno.", "-1"}},
        {Sentido::DelServidor, ActualizarRonda, {"3", "1", "5", "2"}, true},
        {Sentido::DelServidor, InicioTurno, {"3", "180"}},
        {Sentido::DelServidor, ConfirmarInicioPartida, {}},
        {Sentido::DelServidor, InformarInicioTurno, {"3", "180"}},
        {Sentido::DelServidor, InformarTropasDisponibles, {"3", "5", "", "", "3", "", "", ""}},
        {Sentido::DelServidor, ConfirmarFinTurno, {"-1"}},
        {Sentido::DelServidor, ActualizarTipoRonda, {"1"}},
        {Sentido::DelServidor, AckAtacar, {"6", "3", "0", "4", "0", "0", "12", "3", "5", "13", "2", "1"}},
        {Sentido::DelServidor, AckMover, {"12", "3", "4", "13", "3", "2", "1"}},
        {Sentido::DelServidor, ActualizarTarjetasJugadores, {"3", "2"}},
        {Sentido::DelServidor, MostrarTarjeta, {"12", "1", "N"}},
        {Sentido::DelServidor, AckCobrarTarjeta, {"12", "3", "7"}},
        {Sentido::DelServidor, AckCanjearTarjeta, {"12", "13", "14"}},
        {Sentido::DelServidor, MisionCumplida, {"3", "Conquistar 30 países correspondientes al objetivo común."}},
        {Sentido::DelServidor, AckAgregarTropas, {"0"}},
        {Sentido::DelServidor, ActualizarCanjesJugador, {"3", "2"}},
        {Sentido::DelServidor, MensajeChatEntrante, {"3", "Buen ataque, ¿seguimos mañana?"}},
    };
    return m;
}

QByteArray Bytes(const Muestra& m)
{
    return Catalogo::Armar(m.sentido, m.codigo, m.campos).toUtf8();
}

// The message as it stands whole, parsed by itself.
Recibido Entero(const QByteArray& bytes)
{
    Captura c;
    SepararMensajes(QString::fromUtf8(bytes), c.distribuidor(), "r", "m");
    return c.mensajes.at(0);
}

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
// held message is released.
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

// Cuts that used to hand on a message without the rest of its group.
TEST_F(Cortes, GruposCortadosEntreLecturas)
{
    struct Caso {
        Sentido sentido;
        QByteArray primera, segunda;
        Recibido esperado;
    };
    const Caso casos[] = {
        {Sentido::AlServidor, "#303|1|", "3|12|R|", {303, {"1", "3", "12", "R"}}},
        {Sentido::AlServidor, "#304|21|", "6|", {304, {"21", "6"}}},
        {Sentido::DelServidor, "#302|Conquistar|1|", "0|0|N|", {302, {"Conquistar", "1", "0", "0", "N"}}},
        {Sentido::DelServidor, "#303|1|3|12|", "R|0|", {303, {"1", "3", "12", "R", "0"}}},
        {Sentido::DelServidor, "#103|a|b|", "0|", {103, {"a", "b", "0"}}},
    };
    for (const Caso& c : casos) {
        soporte::RegistroErrores errores;
        Captura captura;
        BufferRecepcion buffer(Catalogo::JuezDe(c.sentido));
        buffer.Agregar(c.primera, captura.distribuidor(), "r", "m");
        EXPECT_TRUE(captura.mensajes.empty()) << c.primera.toStdString();
        EXPECT_TRUE(buffer.Retenido()) << c.primera.toStdString();
        buffer.Agregar(c.segunda, captura.distribuidor(), "r", "m");
        buffer.Liberar(captura.distribuidor(), "r", "m");
        EXPECT_EQ(captura.mensajes, std::vector<Recibido>{c.esperado}) << c.primera.toStdString();
        EXPECT_EQ(errores.size(), 0u);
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
