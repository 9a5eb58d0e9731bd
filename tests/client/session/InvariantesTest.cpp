// Messages whose every field is in its range but that break what the session
// holds true together (each colour seated once, the own seat a row of the
// players window, the own colour never 0), sent by a stand-in server over a
// real connection: each is reported like any other bad message, or handled
// without a row or a colour that is not there.
#include "SesionConectada.h"

#include <gtest/gtest.h>

using namespace soporte;
namespace {

class Invariantes : public SesionConectada {
protected:
    // The server sends it, and the client has handled it.
    void Llega(const QString& texto) { ASSERT_TRUE(par->EnviarYEsperarEco(texto)) << texto.toStdString(); }
    // The one error report since the last look, which must come from that
    // routine with that number and detail.
    void UnInforme(const char* rutina, long numero, const QString& detalle)
    {
        ASSERT_EQ(s.vista.errores.size(), 1) << s.vista.errores.join(u'\n').toStdString();
        const QString& informe = s.vista.errores[0];
        EXPECT_TRUE(informe.startsWith(QStringLiteral("Error en sistema #%1|").arg(numero))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("Rutina: ") + QString::fromLatin1(rutina) + u'\n'))
            << informe.toStdString();
        EXPECT_TRUE(informe.contains(detalle)) << informe.toStdString();
        s.vista.errores.clear();
    }
    std::array<std::int16_t, 7> Asientos() const
    {
        std::array<std::int16_t, 7> asientos{};
        for (int c = 0; c <= 6; ++c)
            asientos[static_cast<size_t>(c)] = s.sesion.vecJugadores(c).Orden;
        return asientos;
    }
};

TEST_F(Invariantes, UnaRondaQueSientaUnColorDosVecesSeRechaza)
{
    Llega(QStringLiteral("#402|3|1|"));
    const auto antes = Asientos();
    ASSERT_EQ(antes[3], 1);
    ASSERT_EQ(antes[1], 2);
    struct Caso {
        const char* mensaje;
        const char* detalle;
    };
    const Caso casos[] = {
        {"#402|1|2|3|4|5|6|1|", "402 ActualizarRonda: más de seis asientos"},
        {"#402|4|2|4|", "402 ActualizarRonda.color: repetido"},
        {"#402|1|7|", "402 ActualizarRonda.color: fuera de rango"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        s.vista.Olvidar();
        Llega(QString::fromUtf8(caso.mensaje));
        UnInforme("cActualizarRonda", mdlInterfase::ErrDesbordamiento, QString::fromUtf8(caso.detalle));
        EXPECT_EQ(Asientos(), antes);
        EXPECT_FALSE(s.vista.Hubo("frmJugadores.ActualizarRonda"));
    }
    // Six colours, each once, are a whole ring.
    Llega(QStringLiteral("#402|6|5|4|3|2|1|"));
    EXPECT_TRUE(s.vista.errores.isEmpty());
    EXPECT_EQ(Asientos(), (std::array<std::int16_t, 7>{0, 6, 5, 4, 3, 2, 1}));
}

// The own colour without a seat has no row in the players window: troops
// reserved for a continent still fill and show the panel, from the own pools.
TEST_F(Invariantes, LasTropasPropiasSinAsientoNoPidenUnaFilaQueNoHay)
{
    Llega(QStringLiteral("#107|0|5|Yo|#402||"));
    ASSERT_EQ(s.sesion.intMiColor, 5);
    ASSERT_EQ(s.sesion.vecJugadores(5).Orden, 0);
    s.vista.Olvidar();
    s.vista.errores.clear();
    Llega(QStringLiteral("#406|5||21||||||"));
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n').toStdString();
    EXPECT_TRUE(s.vista.Empiezan("frmJugadores.RepetirDetalle").isEmpty()) << s.vista.llamadas.join(u'\n').toStdString();
    EXPECT_EQ(s.vista.Empiezan("frmTropasDisponibles.lblTDI"),
              (QStringList{"frmTropasDisponibles.lblTDI(0,0)", "frmTropasDisponibles.lblTDI(1,21)",
                           "frmTropasDisponibles.lblTDI(2,0)", "frmTropasDisponibles.lblTDI(3,0)",
                           "frmTropasDisponibles.lblTDI(4,0)", "frmTropasDisponibles.lblTDI(5,0)",
                           "frmTropasDisponibles.lblTDI(6,0)"}));
    EXPECT_TRUE(s.vista.Hubo("frmTropasDisponibles.Mostrar(0)"));
    EXPECT_EQ(s.sesion.vecJugadores(5).TropasDisponibles, 21);
    // Seated, the own row is chosen again as before.
    Llega(QStringLiteral("#402|2|5|#406|5||21||||||"));
    EXPECT_TRUE(s.vista.Hubo("frmJugadores.RepetirDetalle(1)"));
}

// An accepted registration names the own colour: 0 is out of the range
// there, and is reported as the catalogue reports any value out of range.
// A refusal may name colour 0: it is shown as any refusal.
TEST_F(Invariantes, UnAltaAceptadaSinColorSeRechaza)
{
    s.vista.errores.clear();
    const long estado = s.sesion.lngEstadoCliente;
    Llega(QStringLiteral("#107|0|0||5|"));
    UnInforme("DistribuirMensaje", mdlInterfase::ErrDesbordamiento,
              QStringLiteral("107 ConfirmarAlta.color: fuera de rango"));
    EXPECT_EQ(s.sesion.intMiColor, 0);
    EXPECT_EQ(s.sesion.lngEstadoCliente, estado);
    EXPECT_TRUE(s.vista.Empiezan("frmSeleccionColor").isEmpty()) << s.vista.llamadas.join(u'\n').toStdString();

    Llega(QStringLiteral("#107|-1|0||"));
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n').toStdString();
    EXPECT_TRUE(s.vista.Hubo("MsgBox(Resultado de la Selección|El color seleccionado ya ha sido asignado a otro usuario.)"));
    EXPECT_EQ(s.sesion.intMiColor, 0);
}

} // namespace
