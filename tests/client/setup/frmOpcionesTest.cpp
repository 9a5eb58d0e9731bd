// The options dialog on a whole client, with the options a stand-in server
// sends: the check of every number, what Aceptar and the default buttons send,
// the mapping of the choices, the mission controls, the read-only form, when
// its fields are filled, and the rules of its closing.
#include "CajaNumerica.h"
#include "DialogoConectado.h"
#include "frmOpciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace soporte;
using C = cliente::ControlOpcion;
using S = cliente::mdlCliente;

namespace {

// The pairs the server sends, and one id the dialog does not know.
const QString kPares = QStringLiteral("1|3|2|10|10|5|11|3|12| r |20|2|21|6|22|5|23|4|24|8|25|5|26|2|30|x|31|M|32|30|"
                                      "40|1|50|4|51|7|52|10|53|5|99|raro|");

class Opciones : public DialogoConectado {
protected:
    void SetUp() override
    {
        DialogoConectado::SetUp();
        S().SetearAdm(true);
        Llega(QStringLiteral("#304|") + kPares + QStringLiteral("#303|") + kPares + QStringLiteral("-1|"));
        ASSERT_TRUE(EsperarQue([&] { return O().isVisible(); }));
    }
    frmOpciones& O() { return c.Opciones(); }
    QLineEdit* Caja(C control) { return O().cajas.at(control)->txt; }
};

TEST_F(Opciones, LasOpcionesLlegadasEnSusControles)
{
    EXPECT_EQ(O().windowTitle(), "Opciones");
    EXPECT_EQ(O().TabStrip1->count(), 6);
    EXPECT_EQ(O().TabStrip1->currentIndex(), 0);
    EXPECT_EQ(Caja(C::txtDuracion)->text(), "3");
    EXPECT_EQ(Caja(C::txtBonusCanjeIncremento)->text(), "5");
    // The letters are read trimmed and upper-cased; anything else is the other choice.
    EXPECT_TRUE(O().optRotativa->isChecked());
    EXPECT_FALSE(O().chkDestruir->isChecked());
    EXPECT_TRUE(O().optMisiones->isChecked());
    EXPECT_TRUE(O().cmdAceptar->isDefault());
}

// Aceptar sends every pair, the unknown one unchanged and the choices as
// their letters; while the client is only connected it asks for the list too.
TEST_F(Opciones, AceptarEnviaLasOpciones)
{
    for (long estado : {S::Conectado, S::Validado}) {
        SCOPED_TRACE(estado);
        S().lngEstadoCliente = estado;
        S().MostrarFormulario(S().Vista().frmOpciones(), 0);
        Teclear(Caja(C::txtDuracion), QStringLiteral("7"));
        Clic(O().cmdAceptar);
        EXPECT_FALSE(O().isVisible());
        QStringList esperado{
            QStringLiteral("#303|1|7|2|10|10|5|11|3|12|R|20|2|21|6|22|5|23|4|24|8|25|5|26|2|30|N|31|M|32|30|40|1|50|4|"
                           "51|7|52|10|53|5|99|raro|")};
        if (estado == S::Conectado)
            esperado.append(QStringLiteral("#108||"));
        EXPECT_EQ(Enviados(), esperado);
    }
}

// The check: the value each number box takes, on its page. A turn's minutes
// and its tolerance (10 seconds here) must together fit the 32767 seconds the
// server counts, and a longer turn gets the server's own refusal.
TEST_F(Opciones, LosLimitesDeCadaNumero)
{
    struct Caso {
        C control;
        const char* valor;
        bool valido;
        int solapa;
        const char* aviso = "El número ingresado no es válido.";
    };
    const char* const largo = "El pedido contiene un valor fuera de rango.";
    const Caso casos[] = {
        {C::txtDuracion, "0", false, 0},        {C::txtDuracion, "1", true, 0},
        {C::txtDuracion, "545", true, 0},       {C::txtDuracion, "546", false, 0, largo},
        {C::txtDuracion, "999", false, 0, largo}, {C::txtDuracion, "1000", false, 0},
        {C::txtTolerancia, "0", true, 0},       {C::txtTolerancia, "", false, 0},
        {C::txtTolerancia, "999", true, 0},
        {C::txtPrimeraRonda, "99", true, 1},    {C::txtSegundaRonda, "100", false, 1},
        {C::txtTarjetaPropio, "0", true, 2},    {C::txtOceania, "-1", false, 2},
        {C::txtBonusCanje3, "0", true, 3},      {C::txtBonusCanjeIncremento, "", false, 3},
        {C::txtObjetivoComun, "0", false, 4},   {C::txtObjetivoComun, "50", true, 4},
        {C::txtObjetivoComun, "51", false, 4},  {C::txtTropasInicio, "0", false, 5},
        {C::txtTropasInicio, "99", true, 5},
    };
    S().lngEstadoCliente = S::Validado;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(static_cast<int>(caso.control)).arg(caso.valor).toStdString());
        S().MostrarFormulario(S().Vista().frmOpciones(), 0);
        // Put as the server would, kept whole whatever the box's length.
        Caja(caso.control)->setText(QString::fromLatin1(caso.valor));
        EXPECT_EQ(Caja(caso.control)->text(), QString::fromLatin1(caso.valor));
        if (!caso.valido)
            modal.Responder(QString::fromUtf8(caso.aviso), QMessageBox::Ok, P());
        Clic(O().cmdAceptar);
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(O().isVisible(), !caso.valido);
        if (caso.valido) {
            EXPECT_EQ(Enviados().size(), 1);
        } else {
            EXPECT_EQ(O().TabStrip1->currentIndex(), caso.solapa);
            EXPECT_TRUE(Enviados().isEmpty());
            O().cmdCancelar->click();
        }
    }
}

// Two numbers out of range: two boxes in the check's order; the window
// ends on the last one's page with the focus in it, and sends nothing.
TEST_F(Opciones, DosNumerosFueraDeRango)
{
    Caja(C::txtDuracion)->setText(QStringLiteral("0"));
    Caja(C::txtObjetivoComun)->setText(QStringLiteral("60"));
    O().TabStrip1->setCurrentIndex(2);
    modal.Responder("El número ingresado no es válido.", QMessageBox::Ok, P());
    modal.Cuando("on the first page", [&] { return O().TabStrip1->currentIndex() == 0; });
    modal.Responder("El número ingresado no es válido.", QMessageBox::Ok, P());
    Clic(O().cmdAceptar);
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_EQ(O().TabStrip1->currentIndex(), 4);
    EXPECT_EQ(O().focusWidget(), Caja(C::txtObjetivoComun));
    EXPECT_TRUE(O().isVisible());
    EXPECT_TRUE(Enviados().isEmpty());
}

TEST_F(Opciones, LoQueSePuedeTeclear)
{
    QLineEdit* duracion = Caja(C::txtDuracion);
    Teclear(duracion, QStringLiteral("1x2"));
    EXPECT_EQ(duracion->text(), "12");
    QTest::keyClick(duracion, Qt::Key_Backspace);
    EXPECT_EQ(duracion->text(), "1");
    // Three characters at most; the up-down steps within the range.
    Teclear(duracion, QStringLiteral("9999"));
    EXPECT_EQ(duracion->text(), "999");
    QTest::keyClick(duracion, Qt::Key_Up);
    EXPECT_EQ(duracion->text(), "999");
    Clic(O().cajas.at(C::txtDuracion)->upd->abajo);
    EXPECT_EQ(duracion->text(), "998");
}

TEST_F(Opciones, ElModoDeJuegoYLasMisiones)
{
    const std::vector<QWidget*> deMisiones = {O().cajas.at(C::txtObjetivoComun), O().lblObjetivoComun,
                                              O().lblObjetivoComun2, O().chkDestruir};
    O().TabStrip1->setCurrentIndex(4);
    Clic(O().optConquistarMundo);
    for (QWidget* w : deMisiones)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Clic(O().optMisiones);
    for (QWidget* w : deMisiones)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The server's choice does the same.
    S().lngEstadoCliente = S::Validado;
    O().cmdCancelar->click();
    Llega(QStringLiteral("#303|31|c|32|30|0|"));
    S().SetearAdm(false);
    ASSERT_TRUE(EsperarQue([&] { return O().isVisible(); }));
    EXPECT_TRUE(O().optConquistarMundo->isChecked());
    EXPECT_FALSE(O().cajas.at(C::txtObjetivoComun)->isEnabled());
}

// The players who do not administer only look: every page disabled (the tabs
// still switch), no Aceptar, Cerrar, the default buttons disabled.
TEST_F(Opciones, LaFormaDeSoloLectura)
{
    S().SetearAdm(false);
    for (QWidget* pagina : O().fraSolapas)
        EXPECT_FALSE(pagina->isEnabled());
    EXPECT_FALSE(O().cmdAceptar->isVisible());
    EXPECT_EQ(O().cmdCancelar->text(), "&Cerrar");
    EXPECT_FALSE(O().cmdGuardarDefault->isEnabled());
    EXPECT_FALSE(O().cmdRecuperarDefault->isEnabled());
    O().TabStrip1->setCurrentIndex(3);
    EXPECT_TRUE(O().fraSolapas[3]->isVisible());
    S().SetearAdm(true);
    EXPECT_TRUE(O().fraSolapas[3]->isEnabled());
    EXPECT_EQ(O().cmdCancelar->text(), "&Cancelar");
}

// The fields are filled when the window is shown, on its first page, not
// when it becomes active again: an edit survives a look at the main window.
TEST_F(Opciones, SeLlenaAlMostrarseNoAlActivarse)
{
    S().lngEstadoCliente = S::Validado;
    Teclear(Caja(C::txtTolerancia), QStringLiteral("45"));
    O().TabStrip1->setCurrentIndex(5);
    c.Principal().activateWindow();
    QApplication::setActiveWindow(&c.Principal());
    QApplication::setActiveWindow(&O());
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&O(), &activa);
    EXPECT_EQ(Caja(C::txtTolerancia)->text(), "45");
    EXPECT_EQ(O().TabStrip1->currentIndex(), 5);
    // Closed without accepting and shown again: the game's options, on tab 1.
    O().cmdCancelar->click();
    EXPECT_FALSE(O().isVisible());
    modal.Actuar("Opciones", [&](QWidget*) {
        EXPECT_EQ(Caja(C::txtTolerancia)->text(), "10");
        EXPECT_EQ(O().TabStrip1->currentIndex(), 0);
        O().cmdCancelar->click();
    });
    S().lngEstadoCliente = S::EsperandoTurno;
    S().ActualizarControles();
    c.Principal().Menu("MnuOpciones")->trigger();
    EXPECT_TRUE(modal.EsperarRespuestas());
}

TEST_F(Opciones, LosValoresPorDefecto)
{
    S().lngEstadoCliente = S::Validado;
    Teclear(Caja(C::txtAfrica), QStringLiteral("9"));
    Clic(O().cmdGuardarDefault);
    EXPECT_TRUE(O().isVisible());
    EXPECT_EQ(Enviados(), QStringList{QStringLiteral(
                              "#304|1|3|2|10|10|5|11|3|12|R|20|2|21|9|22|5|23|4|24|8|25|5|26|2|30|N|31|M|32|30|40|1|50|"
                              "4|51|7|52|10|53|5|99|raro|")});
    // Recovering the defaults shows them; cancelling keeps the game's options.
    S().vecOpcionesDefault(0).Valor = QStringLiteral("42");
    Clic(O().cmdRecuperarDefault);
    EXPECT_EQ(Caja(C::txtDuracion)->text(), "42");
    O().cmdCancelar->click();
    EXPECT_EQ(S().vecOpciones(0).Valor, "3");
    EXPECT_TRUE(Enviados().isEmpty());
}

// Closing without accepting while the game is being organised asks first;
// the administrator's Yes shuts the server down.
TEST_F(Opciones, CerrarAlOrganizarPregunta)
{
    S().lngEstadoCliente = S::Conectado;
    modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::No, P());
    O().close();
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_TRUE(O().isVisible());
    EXPECT_TRUE(Enviados().isEmpty());
    modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::Yes, P());
    Clic(O().cmdCancelar);
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_FALSE(O().isVisible());
    EXPECT_EQ(Enviados(), QStringList{"#201||"});
    // Later in the game it only hides, as after Aceptar.
    S().lngEstadoCliente = S::Validado;
    S().MostrarFormulario(S().Vista().frmOpciones(), 0);
    O().close();
    EXPECT_FALSE(O().isVisible());
}

} // namespace
