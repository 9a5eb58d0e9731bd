// The board's pointer, selection and pop-ups and the side windows, on the
// real windows of a whole client: tables of cases (client state, selection,
// the country under the pointer and its owner) with the cursor, highlight,
// selection and pop-up a player must get; the cards window's selection and
// hover; the information, players, mission and chat windows.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "SesionCliente.h"
#include "VentanasPrueba.h"
#include "frmChat.h"
#include "frmJugadores.h"
#include "frmMision.h"
#include "frmPropiedades.h"
#include "frmSeleccion.h"
#include "frmTarjetas.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// Drives the windows of a whole client with server messages and mouse events, then compares what
// the player sees with tables of expected results. SetUp deals a small fixed position whose
// countries have roles (A, E, O, B, F), so a table row can name a role instead of a country
// number. Recibir and Estado put the client in a state, Seleccion makes a selection through real
// clicks, and Mover or ClicEnPais performs the action under test. The rows of a table share one
// client, so Seleccion clears what the row before left.
class Puntero : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client must be running first, because the roles below are picked from the neighbours
        // its own map window reports.
        c.Iniciar();
        frmMapa& m = Mapa();
        // A: own, 5 troops; E and O border it (enemy with 3, own with 2);
        // B (own, 1 troop) and F (enemy) do not.
        for (int p = 1; p <= 50 && !A; ++p)
            if (m.Limitrofes(static_cast<std::uint8_t>(p)).size() >= 2)
                A = p;
        // The loop above stopped at the first country with at least two neighbours, so both
        // indexes exist. Bordering A comes from the map; being enemy or own comes only from the
        // owners dealt below.
        const auto vecinos = m.Limitrofes(static_cast<std::uint8_t>(A));
        E = vecinos[0];
        O = vecinos[1];
        // Fills B with the first country that is neither A nor its neighbour, and F with the
        // second. While B is 0 the assignment goes to B; after that it goes to F, which keeps its
        // value once set. If 7, 9 and 12 qualify, B becomes 7, F becomes 9, and 12 changes
        // nothing.
        for (int p = 1; p <= 50; ++p)
            if (p != A && std::find(vecinos.begin(), vecinos.end(), p) == vecinos.end())
                (B ? F : B) = F ? F : p;
        // The connection list after the start: before it, it would open the lobby and wait there.
        QString t = QStringLiteral("#107|0|1|@Ana|#404||#105|@Ana|Bea|||||1|1|0|0|0|0|2|#402|1|2|#409|1|");
        // Every country gets an owner and troops: colour 1 holds A, O and B with 5 + 2 + 1 = 8
        // troops, colour 2 the other 47 with 3 each. The players test counts on these totals.
        for (int p = 1; p <= 50; ++p) {
            const bool propio = p == A || p == O || p == B;
            const int tropas = p == A ? 5 : p == O ? 2 : p == B ? 1 : 3;
            t += QStringLiteral("#301|%1|%2|%3|0|").arg(p).arg(propio ? 1 : 2).arg(tropas);
        }
        // All goes in one batch, with the countries ahead of the closing message, after which the
        // client must be attacking. If it is not, the fatal failure in SetUp keeps the test body
        // from running.
        Recibir(t + QStringLiteral("#405|1|150|"));
        ASSERT_EQ(c.Sesion().lngEstadoCliente, S::Atacando);
    }

    frmMapa& Mapa() { return c.Principal().Mapa(); }
    void Recibir(const QString& t) { RecibirEn(c.Sesion(), t); }
    void Estado(long e) { Recibir(QStringLiteral("#307|%1|").arg(e)); }
    // Country 0 stands for a point with no country, so Mover(0) takes the pointer off the land.
    void Mover(int pais) { MoverA(Mapa(), PuntoDe(Mapa(), pais)); }
    // A selection made by clicks while attacking, kept into the state wanted.
    void Seleccion(long estado, int origen, int destino)
    {
        // Attacking is the state in which clicks can choose both an own and an enemy neighbour as
        // destination, so each selection is built here whatever state is wanted. The click on no
        // country first drops the selection of the previous case.
        Estado(S::Atacando);
        Mover(0);
        ClicEnPais(c, 0);
        if (origen)
            ClicEnPais(c, origen);
        if (destino)
            ClicEnPais(c, destino);
        // The selection is checked before the state changes, so a click that chose nothing is
        // reported here and not as a wrong result of the case. The last move leaves the pointer
        // off the land, so the caller's next move enters its country afresh.
        CerrarMenus();
        ASSERT_EQ(c.Sesion().byPaisOrigen, origen);
        ASSERT_EQ(c.Sesion().byPaisDestino, destino);
        Estado(estado);
        Mover(0);
    }
    // Hiding a pop-up chooses none of its entries, so the selection stays as the clicks left it.
    void CerrarMenus()
    {
        c.Principal().mnuAccion.hide();
        c.Principal().mnuAgregar.hide();
    }
    // The countries by their role in the tables.
    int Pais(char rol) const
    {
        // The tables write '-' for no country, which falls to the default and gives 0, the same
        // value byPaisOrigen and byPaisDestino hold when nothing is selected.
        switch (rol) {
        case 'A': return A;
        case 'E': return E;
        case 'O': return O;
        case 'B': return B;
        case 'F': return F;
        default: return 0;
        }
    }

    // Declared before the client, so it is built first and destroyed last, and is there for the
    // client's whole life.
    ConductorModal modal;
    ClienteCompleto c;
    // 0 means not chosen yet; the loops in SetUp rely on these starting values.
    int A = 0, E = 0, O = 0, B = 0, F = 0;
    // Which half of a card the next click goes to: 0 the picture, 1 the label.
    int k_ = 0;
};

TEST_F(Puntero, ElCursorYElResaltadoSegunElEstado)
{
    struct Caso {
        long estado;
        char origen, destino, puntero;
        int cursor; // 0 default, 1 forbidden
    };
    // With nothing selected, attacking accepts A, which has 5 troops, but not B, which is own with
    // only 1. With A as origin, both neighbours E and O are accepted, while F, out of reach, and A
    // itself are refused; once E is the destination, A is accepted again. When moving troops, E is
    // refused although it borders A, because it is an enemy's.
    const Caso casos[] = {
        {S::AgregandoTropas, '-', '-', '-', 0}, {S::AgregandoTropas, '-', '-', 'A', 0},
        {S::AgregandoTropas, '-', '-', 'E', 1}, {S::Atacando, '-', '-', '-', 0},
        {S::Atacando, '-', '-', 'A', 0},        {S::Atacando, '-', '-', 'B', 1},
        {S::Atacando, '-', '-', 'E', 1},        {S::Atacando, 'A', '-', 'E', 0},
        {S::Atacando, 'A', '-', 'O', 0},        {S::Atacando, 'A', '-', 'F', 1},
        {S::Atacando, 'A', '-', 'A', 1},        {S::Atacando, 'A', 'E', 'E', 0},
        {S::Atacando, 'A', 'E', 'A', 0},        {S::Atacando, 'A', 'E', 'B', 1},
        {S::Atacando, 'A', 'E', 'F', 1},        {S::MoviendoTropas, '-', '-', 'E', 1},
        {S::MoviendoTropas, '-', '-', 'A', 0},  {S::MoviendoTropas, '-', '-', 'B', 1},
        {S::MoviendoTropas, 'A', '-', 'O', 0},  {S::MoviendoTropas, 'A', '-', 'B', 1},
        {S::MoviendoTropas, 'A', '-', 'E', 1},  {S::MoviendoTropas, 'A', 'O', 'O', 0},
        {S::MoviendoTropas, 'A', 'O', 'B', 1},  {S::MoviendoTropas, 'A', 'O', 'E', 1},
    };
    for (const Caso& caso : casos) {
        const int origen = Pais(caso.origen), destino = Pais(caso.destino), puntero = Pais(caso.puntero);
        Seleccion(caso.estado, origen, destino);
        Mover(puntero);
        const std::string donde = "state " + std::to_string(caso.estado) + " " + caso.origen + caso.destino + " over " +
                                  caso.puntero;
        EXPECT_EQ(Mapa().CursorActual(), caso.cursor) << donde;
        // CursorActual is the number the map keeps and shape() what Qt really shows; the forbidden
        // pointer is a custom picture, so its shape is BitmapCursor.
        EXPECT_EQ(Mapa().cursor().shape(), caso.cursor ? Qt::BitmapCursor : Qt::ArrowCursor) << donde;
        EXPECT_EQ(Mapa().toolTip(), puntero ? c.Sesion().vecPaises(puntero).Nombre : QString()) << donde;
        if (puntero) {
            // The light does not depend on the cursor: a refused country, such as B while
            // attacking, is lit and named as well.
            EXPECT_TRUE(Mapa().ImgPaisVisible(puntero)) << donde;
            EXPECT_TRUE(Mapa().FichaPais(puntero).resaltada) << donde;
        }
        // Leaving the country: only the selection stays lit.
        Mover(0);
        if (puntero) {
            // The country's picture and its token part ways here: with A and E selected, leaving A
            // keeps its picture lit, but its token is no longer highlighted.
            EXPECT_EQ(Mapa().ImgPaisVisible(puntero), puntero == origen || puntero == destino) << donde;
            EXPECT_FALSE(Mapa().FichaPais(puntero).resaltada) << donde;
        }
    }
    // Waiting for the turn the pointer only names the country: no light, no cursor change.
    Seleccion(S::AgregandoTropas, 0, 0);
    // The forbidden pointer is put up first so that the check can tell the difference: over A it
    // would turn to 0 while adding troops, so a 1 afterwards shows that waiting leaves the cursor
    // untouched.
    Mover(E);
    ASSERT_EQ(Mapa().CursorActual(), 1);
    Estado(S::EsperandoTurno);
    Mover(A);
    EXPECT_EQ(Mapa().CursorActual(), 1);
    EXPECT_EQ(Mapa().toolTip(), c.Sesion().vecPaises(A).Nombre);
    EXPECT_FALSE(Mapa().ImgPaisVisible(A));
    EXPECT_FALSE(Mapa().FichaPais(A).resaltada);
}

TEST_F(Puntero, LosClicsEligenYAbrenLosMenus)
{
    struct Caso {
        long estado;
        char origen, destino;
        Qt::MouseButton boton;
        char puntero;
        char origenTras, destinoTras;
        int menu; // 0 none, 1 "Agregar Tropa", 2 "Acción"
    };
    // A right click selects as a left one does and may open a menu: adding troops needs only an
    // own country, while the action menu needs origin and destination, so a right click on A alone
    // opens none. With A and E chosen, a right click on either keeps both and opens it, but a left
    // click on O starts again with O as origin. A refused country changes nothing, and a click on
    // no country clears the selection.
    const Caso casos[] = {
        {S::AgregandoTropas, '-', '-', Qt::LeftButton, 'A', 'A', '-', 0},
        {S::AgregandoTropas, '-', '-', Qt::RightButton, 'A', 'A', '-', 1},
        {S::AgregandoTropas, 'A', '-', Qt::LeftButton, 'E', 'A', '-', 0},
        {S::AgregandoTropas, 'A', '-', Qt::RightButton, '-', '-', '-', 0},
        {S::Atacando, '-', '-', Qt::LeftButton, 'B', '-', '-', 0},
        {S::Atacando, '-', '-', Qt::RightButton, 'A', 'A', '-', 0},
        {S::Atacando, 'A', '-', Qt::RightButton, 'E', 'A', 'E', 2},
        {S::Atacando, 'A', '-', Qt::LeftButton, 'F', 'A', '-', 0},
        {S::Atacando, 'A', '-', Qt::LeftButton, 'O', 'A', 'O', 0},
        {S::Atacando, 'A', 'E', Qt::RightButton, 'A', 'A', 'E', 2},
        {S::Atacando, 'A', 'E', Qt::RightButton, 'E', 'A', 'E', 2},
        {S::Atacando, 'A', 'E', Qt::RightButton, 'F', 'A', 'E', 0},
        {S::Atacando, 'A', 'E', Qt::LeftButton, 'O', 'O', '-', 0},
        {S::Atacando, 'A', 'E', Qt::LeftButton, '-', '-', '-', 0},
        {S::MoviendoTropas, 'A', '-', Qt::LeftButton, 'E', 'A', '-', 0},
        {S::MoviendoTropas, 'A', '-', Qt::RightButton, 'O', 'A', 'O', 2},
        {S::EsperandoTurno, 'A', '-', Qt::RightButton, 'E', 'A', '-', 0},
    };
    for (const Caso& caso : casos) {
        const int origen = Pais(caso.origen), destino = Pais(caso.destino), puntero = Pais(caso.puntero);
        Seleccion(caso.estado, origen, destino);
        ClicEnPais(c, puntero, caso.boton);
        const std::string donde = "state " + std::to_string(caso.estado) + " " + caso.origen + caso.destino +
                                  (caso.boton == Qt::RightButton ? " right on " : " left on ") + caso.puntero;
        EXPECT_EQ(c.Sesion().byPaisOrigen, Pais(caso.origenTras)) << donde;
        EXPECT_EQ(c.Sesion().byPaisDestino, Pais(caso.destinoTras)) << donde;
        // Both menus are checked in each case, so a row with 0 demands that neither is open and a
        // row with 1 or 2 that the other stays closed.
        EXPECT_EQ(c.Principal().mnuAgregar.isVisible(), caso.menu == 1) << donde;
        EXPECT_EQ(c.Principal().mnuAccion.isVisible(), caso.menu == 2) << donde;
        auto& seleccion = VentanaDe<frmSeleccion>(c, "frmSeleccion");
        const int o = c.Sesion().byPaisOrigen, d = c.Sesion().byPaisDestino;
        EXPECT_EQ(seleccion.lblDesde->text(), o ? c.Sesion().vecPaises(o).Nombre : QString()) << donde;
        EXPECT_EQ(seleccion.lblHasta->text(), d ? c.Sesion().vecPaises(d).Nombre : QString()) << donde;
        EXPECT_TRUE(!o || Mapa().ImgPaisVisible(o)) << donde;
        CerrarMenus();
    }
    // A click while the forbidden pointer shows does nothing, whatever the button.
    Seleccion(S::Atacando, 0, 0);
    Mover(B);
    ASSERT_EQ(Mapa().CursorActual(), 1);
    QTest::mouseClick(&Mapa(), Qt::RightButton, {}, PuntoDe(Mapa(), B));
    EXPECT_EQ(c.Sesion().byPaisOrigen, 0);
    // The end of the own turn clears the selection and its names.
    Seleccion(S::Atacando, A, E);
    Recibir(QStringLiteral("#408|0|"));
    EXPECT_EQ(c.Sesion().byPaisOrigen, 0);
    EXPECT_EQ(c.Sesion().byPaisDestino, 0);
    EXPECT_TRUE(VentanaDe<frmSeleccion>(c, "frmSeleccion").lblDesde->text().isEmpty());
    EXPECT_TRUE(VentanaDe<frmSeleccion>(c, "frmSeleccion").lblHasta->text().isEmpty());
    EXPECT_FALSE(Mapa().ImgPaisVisible(A));
}

TEST_F(Puntero, LasTarjetasSeEligenSegunElEstado)
{
    // Four cards fill slots 0 to 3 and leave slot 4 empty for the rows that click it. Only the
    // third carries S, which is what makes lblCobrada[2] show.
    Recibir(QStringLiteral("#307|5|#417|%1|1|N|#417|%2|2|N|#417|%3|3|S|#417|%4|4|N|").arg(A).arg(E).arg(O).arg(F));
    auto& t = VentanaDe<frmTarjetas>(c, "frmTarjetas");
    // Qt reports a child widget as visible only while its window is shown too, so the checks on
    // the card labels and shapes need this frame open.
    EXPECT_TRUE(c.Principal().Marco(QStringLiteral("frmTarjetas"))->isVisible());
    EXPECT_TRUE(t.lblCobrada[2]->isVisible());
    EXPECT_EQ(t.lblTarjeta[0]->text(), c.Sesion().vecPaises(A).Nombre.toUpper());
    EXPECT_TRUE(t.lblTarjeta[4]->text().isEmpty());
    struct Caso {
        long estado;
        const char* antes;
        int clic;
        const char* despues;
    };
    // While adding troops up to three cards can be selected: a click on a selected one drops it,
    // and a fourth replaces the three, 11100 becoming 00010. In TarjetaTomada a new card replaces
    // the old one, 01000 becoming 00100, and a second click on the same card leaves none. In the
    // states where cards cannot be chosen, and on the empty slot, the marks stay as they were.
    const Caso casos[] = {
        {S::AgregandoTropas, "11100", 3, "00010"}, {S::AgregandoTropas, "11100", 1, "10100"},
        {S::AgregandoTropas, "10000", 2, "10100"}, {S::AgregandoTropas, "11000", 4, "11000"},
        {S::TarjetaTomada, "01000", 2, "00100"},   {S::TarjetaTomada, "01000", 1, "00000"},
        {S::TarjetaTomadaYCobrada, "00000", 0, "10000"}, {S::TarjetaTomada, "00000", 4, "00000"},
        {S::EsperandoTurno, "10000", 1, "10000"},  {S::Atacando, "10000", 1, "10000"},
        {S::MoviendoTropas, "00000", 1, "00000"},  {S::TarjetaCobrada, "00100", 0, "00100"},
        {S::PartidaFinalizada, "00000", 0, "00000"}, {S::EstadoInconsistente, "01000", 1, "01000"},
    };
    for (const Caso& caso : casos) {
        // The state goes first and the marks after it, so the row's starting selection holds
        // whatever the state message did to them.
        Estado(caso.estado);
        for (int k = 0; k < 5; ++k)
            t.shpTarjetaSel[static_cast<size_t>(k)]->setVisible(caso.antes[k] == '1');
        // Rows take turns between the card's picture and its label, so both must accept the click:
        // the first row clicks picture 3, the second label 1.
        QTest::mouseClick(k_ == 0 ? t.imgTarjeta[static_cast<size_t>(caso.clic)] : t.lblTarjeta[static_cast<size_t>(caso.clic)],
                          Qt::LeftButton);
        k_ = 1 - k_;
        QString visto;
        for (int k = 0; k < 5; ++k)
            visto += t.Seleccionada(k) ? u'1' : u'0';
        EXPECT_EQ(visto, QString::fromLatin1(caso.despues)) << caso.estado << " " << caso.antes << " click " << caso.clic;
    }
    // The pointer over a card lights its country on the board, even while waiting.
    Estado(S::EsperandoTurno);
    MoverA(*t.imgTarjeta[1], {20, 20});
    EXPECT_EQ(Mapa().byPaisAnterior, E);
    EXPECT_TRUE(Mapa().ImgPaisVisible(E));
    EXPECT_TRUE(Mapa().FichaPais(E).resaltada);
    EXPECT_TRUE(t.shpTarjeta[1]->isVisible());
    // Slot 4 has no card, so moving there must put out E's light and the frame around card 1
    // without framing the empty slot.
    MoverA(*t.imgTarjeta[4], {20, 20});
    EXPECT_FALSE(Mapa().ImgPaisVisible(E));
    EXPECT_FALSE(t.shpTarjeta[1]->isVisible());
    EXPECT_FALSE(t.shpTarjeta[4]->isVisible());
    // Closing the window puts the light out.
    MoverA(*t.lblCobrada[2], {5, 5});
    ASSERT_TRUE(Mapa().ImgPaisVisible(O));
    c.Principal().Marco(QStringLiteral("frmTarjetas"))->close();
    EXPECT_FALSE(c.Principal().Marco(QStringLiteral("frmTarjetas"))->isVisible());
    EXPECT_FALSE(c.Principal().Menu(QStringLiteral("mnuVerTarjetas"))->isChecked());
    EXPECT_FALSE(Mapa().ImgPaisVisible(O));
}

TEST_F(Puntero, LaInformacionSigueAlPuntero)
{
    c.Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
    auto& info = VentanaDe<frmPropiedades>(c, "frmPropiedades");
    ASSERT_TRUE(info.Visible());
    Mover(A);
    const QString nombre = c.Sesion().vecPaises(A).Nombre;
    EXPECT_EQ(c.Principal().Marco(QStringLiteral("frmPropiedades"))->windowTitle(), "Información - " + nombre);
    EXPECT_EQ(info.lblOwner->text(), "@Ana");
    EXPECT_EQ(info.lblEjercitos->text(), "5");
    // One side equal to the box and neither larger means the picture is enlarged or reduced until
    // it just fits, whatever the country's proportions.
    const QSize caja = info.imgPais->size();
    EXPECT_TRUE(caja.width() == frmPropiedades::CajaPais.width() || caja.height() == frmPropiedades::CajaPais.height());
    EXPECT_LE(caja.width(), frmPropiedades::CajaPais.width());
    EXPECT_LE(caja.height(), frmPropiedades::CajaPais.height());
    EXPECT_FALSE(info.imgPais->pixmap().isNull());
    Mover(0);
    EXPECT_EQ(c.Principal().Marco(QStringLiteral("frmPropiedades"))->windowTitle(), "Información - ");
    EXPECT_TRUE(info.lblOwner->text().isEmpty());
    EXPECT_TRUE(info.lblEjercitos->text().isEmpty());
    EXPECT_TRUE(info.imgPais->pixmap().isNull());
}

TEST_F(Puntero, JugadoresMisionYChat)
{
    auto& j = VentanaDe<frmJugadores>(c, "frmJugadores");
    EXPECT_TRUE(j.LblNom[0]->isVisible());
    EXPECT_EQ(j.LblNom[0]->text(), "@Ana");
    EXPECT_EQ(j.LblNom[1]->text(), "Bea");
    EXPECT_FALSE(j.LblNom[2]->isVisible());
    EXPECT_TRUE(j.LblNom[0]->font().bold());
    EXPECT_FALSE(j.LblNom[1]->font().bold());
    EXPECT_TRUE(j.optDetalle[0]->isChecked());
    EXPECT_EQ(j.fraDetalle->title(), "Detalle de @Ana");
    // Three own countries, A, O and B, with 5 + 2 + 1 troops.
    EXPECT_EQ(j.lblCantPaises->text(), "3");
    EXPECT_EQ(j.lblCantTropas->text(), "8");
    // A row chosen by a click on its name shows that player, the troops panel too.
    Recibir(QStringLiteral("#406|2|4|0|0|1|0|0|0|"));
    QTest::mouseClick(j.LblNom[1], Qt::LeftButton);
    EXPECT_EQ(j.fraDetalle->title(), "Detalle de Bea");
    // Bea holds the rest of the board, 50 - 3 countries; her 5 available troops are the 4 and the
    // 1 of the message above.
    EXPECT_EQ(j.lblCantPaises->text(), "47");
    EXPECT_EQ(j.lblTropasDisponibles->text(), "5");
    EXPECT_EQ(c.Principal().findChild<QLabel*>(QStringLiteral("lblTDI_3"))->text(), "1");
    // A player who lost his connection is greyed; a new seating without the
    // own colour still shows the others' rows.
    Recibir(QStringLiteral("#105|@Ana|Bea|||||1|2|0|0|0|0|1|"));
    EXPECT_FALSE(j.LblNom[1]->isEnabled());
    // Only colour 2 is seated now, so Bea moves up to the first row and the second must disappear.
    Recibir(QStringLiteral("#402|2|"));
    EXPECT_TRUE(j.LblNom[0]->isVisible());
    EXPECT_EQ(j.LblNom[0]->text(), "Bea");
    EXPECT_FALSE(j.LblNom[1]->isVisible());

    auto& mision = VentanaDe<frmMision>(c, "frmMision");
    Recibir(QStringLiteral("#302|Ocupar Oceanía y 5 países de América del Sur|0|0|0|N|"));
    EXPECT_EQ(mision.lblMision->text(), "OCUPAR OCEANÍA Y 5 PAÍSES DE AMÉRICA DEL SUR");
    EXPECT_TRUE(mision.Visible());

    auto& chat = VentanaDe<frmChat>(c, "frmChat");
    // Received text is shown literally: read as HTML, the tags would vanish and the entity would
    // become a plain ampersand. The number before each text is the sender's colour, shown as the
    // player's name.
    Recibir(QStringLiteral("#501|2|<i>x</i> &amp;|#501|1|hola|"));
    EXPECT_EQ(chat.txtRecibido->toPlainText(), "Bea: <i>x</i> &amp;\n@Ana: hola");
    // Only spaces send nothing; a pasted reserved character is refused with a warning.
    chat.txtEnviado->setText(QStringLiteral("   "));
    QTest::mouseClick(chat.cmdEnviar, Qt::LeftButton);
    EXPECT_EQ(chat.txtEnviado->text(), "   ");
    // The bar separates the fields of a message, so it cannot travel inside a text. setText puts
    // it in without any key being pressed, as a paste would.
    chat.txtEnviado->setText(QStringLiteral("a|b"));
    // The answer is prepared before the click, because the warning is modal and holds the click
    // until someone closes it. The refused text then stays in the box.
    modal.Responder(QStringLiteral("caracteres inválidos"), QMessageBox::Ok);
    QTest::mouseClick(chat.cmdEnviar, Qt::LeftButton);
    EXPECT_TRUE(modal.EsperarRespuestas());
    EXPECT_EQ(chat.txtEnviado->text(), "a|b");
}

TEST(Chat_, LaDisposicionSigueAlTamano)
{
    // Tall enough: the button under the box; too short: beside it; too narrow: nothing below 0.
    const DisposicionChat alta = DisponerChat(8955, 1000);
    EXPECT_EQ(alta.cmdEnviar.top(), 15 + 330 + 2);
    EXPECT_EQ(alta.txtRecibido.left(), 4476); // 4477.5 - 1, half to even
    const DisposicionChat baja = DisponerChat(8955, 600);
    EXPECT_EQ(baja.cmdEnviar.top(), 15);
    // 8955 / 2 - 1455 is 3022.5, which nearbyint rounds to the even 3022.
    EXPECT_EQ(baja.txtEnviado.width(), static_cast<int>(std::nearbyint(8955 / 2.0 - 1455)));
    const DisposicionChat estrecha = DisponerChat(2000, 300);
    EXPECT_EQ(estrecha.cmdEnviar.left(), 0);
    // The same sum gives 1000 - 1455 = -455 here, so the width is held at 0.
    EXPECT_EQ(estrecha.txtEnviado.width(), 0);
}

} // namespace
