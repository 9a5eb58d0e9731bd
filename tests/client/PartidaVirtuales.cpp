/*
 * Plays a whole game through the client's own windows, with the other programs running as child
 * processes. The constructor prepares the installation and hooks the session's message
 * distributor; after that Organizar seats the players, Jugar takes the person's turns, and
 * Terminar shuts everything down and checks how it ended. The distributor hook fills the counters
 * and the winner in resultado_, and the turn loop and the final checks rely on them. Dialog
 * answers are queued in modal before the action that opens the dialogs, because a modal box blocks
 * the code that raised it.
 */
#include "PartidaVirtuales.h"

#include "CajaNumerica.h"
#include "Captura.h"
#include "Catalogo.h"
#include "Manos.h"
#include "RanurasColor.h"
#include "Soporte.h"
#include "VentanasPrueba.h"
#include "frmComienzo.h"
#include "frmJugadorVirtual.h"
#include "frmMensaje.h"
#include "frmMisionCumplida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// The computer players' profiles by colour, as slider positions (aggressiveness,
// attitude); the other colours keep the random profile.
const std::map<int, std::pair<int, int>> kPerfiles = {{3, {1, 2}}, {4, {4, 5}}, {6, {2, 4}}};

// The same dialog class also serves to choose a colour and a name, so the title tells the waiting
// room apart. Null means the room is not on screen, which lets the wait conditions call this at
// any moment.
frmSeleccionColor* Sala(ClienteCompleto& c)
{
    frmSeleccionColor* l = c.Dialogo<frmSeleccionColor>();
    return l && l->isVisible() && l->windowTitle() == QStringLiteral("Jugadores Conectados") ? l : nullptr;
}

// Maps each country id to its continent id, read straight from the client's database. Colocar uses
// it to match a country with the pool reserved for its continent.
std::map<int, int> Continentes(const QString& baseCliente)
{
    std::map<int, int> continentes;
    {
        // The inner block ends the lives of db and q before removeDatabase runs; Qt requires that
        // no handle or query still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("continentes"));
        db.setDatabaseName(baseCliente);
        // Read-only also keeps SQLite from creating an empty file when the path is wrong: open
        // fails instead.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Pas_Id, Con_Id FROM Paises WHERE Pas_Id > 0")));
        while (q.next())
            continentes[q.value(0).toInt()] = q.value(1).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("continentes"));
    return continentes;
}

} // namespace

// The colour is the index into the table, so it must lie between 0 and 6. Organizar goes up to
// virtuales + 1, which allows five computer players at most.
QString PartidaVirtuales::Apodo(int color)
{
    static const char* const apodos[] = {"", "Ana", "Ciro", "Dario", "Julio", "Atila", "Omar"};
    return QString::fromUtf8(apodos[color]);
}

PartidaVirtuales::PartidaVirtuales(const AjustesPartida& ajustes) : ajustes_(ajustes)
{
    // Child processes inherit the environment as it is when they start, so both variables have to
    // be set before anything is launched.
    qputenv("ZENTARNET_SEED", ajustes.semilla);
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0");
    c.instalacion.InstalarJugadorVirtual();
    c.lanzador.iniciarDeVerdad = true;
    c.lanzador.comoHijos = true;
    continentes_ = Continentes(c.instalacion.Cliente() + QStringLiteral("/Cliente.zorv"));
    Vigilar();
}

// Counts the messages of interest and then passes every one on to the session's normal handling.
// The lambda keeps this and the session by reference, so both must stay in place while messages
// can arrive.
void PartidaVirtuales::Vigilar()
{
    S& s = Sesion();
    s.Winsock1.EstablecerDistribuidor([this, &s](int codigo, const QStringList& campos) {
        // Each comparison adds 1 when the code matches and 0 otherwise.
        resultado_.rondas += codigo == Catalogo::ActualizarTipoRonda;
        resultado_.turnos += codigo == Catalogo::InformarInicioTurno;
        resultado_.rechazos += codigo == Catalogo::MostrarError;
        finesDeTurno_ += codigo == Catalogo::ConfirmarFinTurno;
        if (codigo == Catalogo::MisionCumplida) {
            // Stored before the message is forwarded, because the handler opens the winner's box
            // and Jugar's answer to it already compares against these two values.
            resultado_.ganador = campos.value(0).toInt();
            resultado_.mision = campos.value(1);
        }
        s.DistribuirMensaje(codigo, campos);
    });
}

// Queues the answer to every dialog first, then starts the client and waits until all of them have
// been used. The port picked here is the one typed into the wizard and later looked for in the
// computer players' arguments.
void PartidaVirtuales::Organizar()
{
    const quint16 puerto = PuertoLibreDelAsistente();
    ASSERT_NE(puerto, 0);
    const QWidget* P = &c.Principal();
    modal.Actuar(
        "Asistente de Conexión",
        [puerto](QWidget* w) {
            auto* a = qobject_cast<frmComienzo*>(w);
            Clic(a->optOrganizar);
            Clic(a->cmdSiguiente[0]);
            Clic(a->cmdAvanzado);
            EXPECT_TRUE(a->chkActivarServidor->isChecked());
            Teclear(a->txtPuerto->txt, QString::number(puerto));
            Clic(a->cmdFinalizar[1]);
        },
        P);
    modal.Responder("Usted ha sido designado Administrador de la Partida.", QMessageBox::Ok, P);
    modal.Cuando("las opciones", [this] { return c.Opciones().isVisible(); }, [this] { Clic(c.Opciones().cmdAceptar); });
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            Clic(l->fraSeleccionColor->optColor(1));
            Teclear(l->txtNickName, Apodo(1));
            Clic(l->cmdAceptar);
        },
        P);
    // Each computer player joins from the waiting room once the one before it is in.
    for (int color = 2; color <= ajustes_.virtuales + 1; ++color) {
        modal.Cuando(
            QStringLiteral("la sala, con el color %1 sentado").arg(color - 1),
            [this, color] {
                frmSeleccionColor* l = Sala(c);
                // The person's own seat shows an @ before the name. For colour 2 the wait is for
                // "@Ana" on seat 1; for colour 3 it is for "Ciro" on seat 2.
                const QString antes = color == 2 ? QStringLiteral("@") + Apodo(1) : Apodo(color - 1);
                return l && l->fraSeleccionColor->Rotulo(color - 1) == antes;
            },
            [this] { Clic(Sala(c)->cmdCargarJV); });
        modal.Actuar(
            "Activar Jugador Virtual",
            [color](QWidget* w) {
                auto* d = qobject_cast<frmJugadorVirtual*>(w);
                EXPECT_EQ(d->fraSeleccionColor->Rotulo(color), "Disponible");
                Clic(d->fraSeleccionColor->optColor(color));
                Teclear(d->txtNickName, Apodo(color));
                // Only colours 3, 4 and 6 have an entry; colour 4, for example, gets the sliders
                // at 4 and 5. The random box is clicked before the sliders are moved.
                if (const auto perfil = kPerfiles.find(color); perfil != kPerfiles.end()) {
                    ClicEnSolapa(d->TabStrip1, 2);
                    Clic(d->chkAleatorio);
                    EXPECT_TRUE(Deslizar(d->SldAgresividad, perfil->second.first));
                    EXPECT_TRUE(Deslizar(d->SldActitud, perfil->second.second));
                }
                Clic(d->cmdAceptar);
            },
            P);
    }
    // The loop waits only for the seat before each new player, so the last one needs a wait of its
    // own before the game is started.
    const int ultimo = ajustes_.virtuales + 1;
    modal.Cuando(
        "la sala completa",
        [this, ultimo] {
            frmSeleccionColor* l = Sala(c);
            return l && l->fraSeleccionColor->Rotulo(ultimo) == Apodo(ultimo);
        },
        [this] {
            frmSeleccionColor* l = Sala(c);
            // One process more than there are computer players: with three of them, four children.
            EXPECT_EQ(c.lanzador.hijos.size(), static_cast<size_t>(ajustes_.virtuales + 1));
            Captura(QStringLiteral("60-juego-sala"));
            Clic(l->cmdIniciarPartida);
        });
    // Has no action; it keeps EsperarRespuestas from returning until the room has closed and the
    // board is dealt.
    modal.Cuando("la partida repartida", [this] {
        return !Sala(c) && Sesion().lngEstadoCliente >= S::EsperandoTurno && TableroRepartido(c);
    });
    c.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(60000)) << modal.vistos.join(u'\n').toStdString();
    ASSERT_EQ(c.lanzador.iniciados.size(), static_cast<size_t>(ajustes_.virtuales + 1));
    // Entry 0 is not a computer player, so the check starts at 1. Entry i belongs to colour i + 1:
    // with port 4000, entry 1 must begin with "|4000|localhost|Ciro|2|".
    for (size_t i = 1; i < c.lanzador.iniciados.size(); ++i) {
        const ProgramaIniciado& p = c.lanzador.iniciados[i];
        EXPECT_EQ(p.programa, c.instalacion.JugadorVirtual() + QStringLiteral("/ZentarNet_Virtual_Player"));
        ASSERT_EQ(p.argumentos.size(), 1);
        EXPECT_TRUE(p.argumentos[0].startsWith(QStringLiteral("|%1|localhost|%2|%3|")
                                                   .arg(puerto)
                                                   .arg(Apodo(static_cast<int>(i) + 1))
                                                   .arg(i + 1)))
            << p.argumentos[0].toStdString();
    }
}

// The colour alone is not enough: the client must also be in a state where the person can act. The
// const_cast only reaches the non-const Sesion(); nothing is modified.
bool PartidaVirtuales::MiTurno() const
{
    const S& s = const_cast<PartidaVirtuales*>(this)->Sesion();
    return s.intColorTurno == s.intMiColor &&
           (s.lngEstadoCliente == S::AgregandoTropas || s.lngEstadoCliente == S::Atacando);
}

void PartidaVirtuales::Jugar()
{
    // The winner's box comes inside the handler of the server's announcement.
    modal.Actuar(
        "Misión Cumplida",
        [this](QWidget* w) {
            auto* caja = qobject_cast<frmMisionCumplida*>(w);
            EXPECT_EQ(caja->lblGanador->text(),
                      Sesion().vecJugadores(resultado_.ganador).Nombre.toUpper() + QStringLiteral(" ha logrado cumplir su misión:"));
            EXPECT_EQ(caja->lblMision->text(), resultado_.mision);
            Captura(QStringLiteral("62-juego-mision-cumplida"));
            Clic(caja->cmdAceptar);
            anunciada_ = true;
        },
        &c.Principal());

    // Past the round limit the game stops at the person's turn, when nobody
    // else is playing (or at once, once he holds no country).
    const auto limite = [this] { return resultado_.rondas >= ajustes_.limiteRondas; };
    for (;;) {
        // Three things end the wait: the winner's box was answered, the person can play, or the
        // limit was reached and he has no country left. The check below then leaves before a turn
        // is played at the limit: with a limit of 10, a turn arriving at round count 9 is played
        // and one at 10 is not.
        ASSERT_TRUE(EsperarQue([&] { return anunciada_ || MiTurno() || (limite() && PaisesPropios(c).empty()); }, 120000))
            << "the game stopped in round " << resultado_.rondas;
        if (anunciada_ || limite())
            break;
        ++resultado_.turnosPropios;
        CerrarAvisos();
        // A turn can already be in the attacking state, and then there is nothing to place.
        if (Sesion().lngEstadoCliente == S::AgregandoTropas) {
            // An ASSERT leaves only the function it stands in, so the wrapper is what stops this
            // loop when a step inside fails.
            ASSERT_NO_FATAL_FAILURE(Colocar());
        }
        if (!tableroCapturado_ && resultado_.rondas >= 5) {
            Captura(QStringLiteral("61-juego-tablero"));
            tableroCapturado_ = true;
        }
        ASSERT_NO_FATAL_FAILURE(FinDeTurno());
    }
    // Without a winner the queued answer would stay pending, and Terminar's wait for all answers
    // would run out.
    if (!anunciada_)
        modal.Retirar(QStringLiteral("Misión Cumplida"));
}

void PartidaVirtuales::CerrarAvisos()
{
    // A notice on the board (a refusal, the turn's end) takes no click away from its Aceptar.
    frmMensaje& aviso = c.Principal().Mensaje();
    if (aviso.Visible())
        Clic(aviso.cmdAceptar);
}

void PartidaVirtuales::Colocar()
{
    // A reference, so the counts read below change as placements are confirmed. Index 0 holds the
    // free troops and 1 to 6 those of each continent. The first own country found in a continent
    // takes its whole pool, so the later ones find it at zero; with no country there, the pool is
    // left alone.
    const auto& pools = Sesion().vecJugadores(Sesion().intMiColor).TropasPorPool;
    // The troops reserved for a continent go on a country of it.
    for (int k = 1; k <= 6; ++k)
        for (int p : PaisesPropios(c))
            if (pools[static_cast<size_t>(k)] > 0 && continentes_[p] == k) {
                ASSERT_NO_FATAL_FAILURE(AgregarDesdeMenu(p, k));
            }
    // The free ones on the own country with the fewest troops, all at once.
    std::vector<int> propios = PaisesPropios(c);
    if (propios.empty() || pools[0] <= 0)
        return;
    // Safe to dereference because the empty case returned above; on a tie the first country wins.
    const int pais = *std::min_element(propios.begin(), propios.end(), [this](int a, int b) {
        return Sesion().vecPaises(a).Tropas < Sesion().vecPaises(b).Tropas;
    });
    AgregarDesdeMenu(pais, 0);
}

// Repeats the menu choice until the pool is empty. A continent pool of 7 goes as 5, 1 and 1, while
// pool 0 goes in one choice.
void PartidaVirtuales::AgregarDesdeMenu(int pais, int pool)
{
    const auto& pools = Sesion().vecJugadores(Sesion().intMiColor).TropasPorPool;
    while (pools[static_cast<size_t>(pool)] > 0) {
        const int quedan = pools[static_cast<size_t>(pool)];
        const char* item = pool == 0 ? "mnuAgregarTodas" : quedan >= 5 ? "mnuAgregar5" : "mnuAgregar1";
        ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, pais, Qt::RightButton));
        ASSERT_NO_FATAL_FAILURE(Elegir(c.Principal().mnuAgregar, item));
        // Waits for the count to drop before choosing again; otherwise the next item would be
        // picked from a stale number.
        ASSERT_TRUE(EsperarQue([&] { return pools[static_cast<size_t>(pool)] < quedan; }, 10000))
            << "the troops placed on " << pais << " never arrived";
        // Adds the real drop in the pool, not the amount the menu item names.
        resultado_.tropasColocadas += quedan - pools[static_cast<size_t>(pool)];
    }
}

void PartidaVirtuales::FinDeTurno()
{
    // The next turn may be his own again (the first of a new round): the server's confirmation tells.
    const int antes = finesDeTurno_;
    ASSERT_NO_FATAL_FAILURE(BotonDeLaBarra(c, 13));
    ASSERT_TRUE(EsperarQue([&] { return finesDeTurno_ > antes; }, 10000)) << "the turn never ended";
}

void PartidaVirtuales::Terminar()
{
    // The condition is always true, so the menu is triggered as soon as this step is served; the
    // two answers queued next deal with the boxes that follow.
    modal.Cuando("el fin", [] { return true; },
                 [this] { c.Principal().Menu(QStringLiteral("MnuBajarServidor"))->trigger(); });
    modal.Responder("¿Está seguro que desea bajar el Servidor?", QMessageBox::Yes, &c.Principal());
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok);
    EXPECT_TRUE(modal.EsperarRespuestas(20000));
    // The children must have ended before their exit codes are read and before the server's
    // database is opened.
    EXPECT_TRUE(c.lanzador.EsperarFinHijos(20000));
    for (LanzadorPrueba::Hijo& h : c.lanzador.hijos) {
        SCOPED_TRACE(h.inicio.programa.toStdString() + " " + h.inicio.argumentos.join(u' ').toStdString());
        EXPECT_EQ(h.proceso->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(h.proceso->exitCode(), 0);
        EXPECT_FALSE(h.Errores().contains(QStringLiteral("Error en sistema"))) << h.Errores().toStdString();
    }
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
    // Zero means that no winner was announced, as when Jugar stops at the round limit.
    if (resultado_.ganador != 0)
        ComprobarGanador();
}

// Compares the winner announced to the client with the one the server stored. The joins pair the
// winning colour with that player's mission, so no row comes back if the game has no recorded
// winner.
void PartidaVirtuales::ComprobarGanador()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ganador"));
        db.setDatabaseName(c.instalacion.Servidor() + QStringLiteral("/Servidor.zorv"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT p.Par_Jug_Ganador, m.Mis_Desc FROM Partidas p "
                                          "JOIN Jugadores j ON j.Par_Id = p.Par_Id AND j.Col_Id = p.Par_Jug_Ganador "
                                          "JOIN Misiones m ON m.Mis_Id = j.Mis_Id WHERE p.Par_Nombre = '@ACTUAL@'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), resultado_.ganador);
        // His own mission, or the common objective that every mission also wins with.
        if (!resultado_.mision.endsWith(QStringLiteral("correspondientes al objetivo común."))) {
            EXPECT_EQ(q.value(1).toString(), resultado_.mision);
        }
    }
    // As in Continentes, the block above has already released the query and the handle.
    QSqlDatabase::removeDatabase(QStringLiteral("ganador"));
}
