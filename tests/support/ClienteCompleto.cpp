/*
 * Builds a whole client on a test clock, a recording launcher and a private installation folder,
 * and brings it to known states. Iniciar comes first: it shows the main window and, unless the
 * test drives the wizard itself, waits for that wizard to be cancelled. PartidaEnCurso then feeds
 * wire messages straight into the session, with no server behind them, and opens windows over the
 * result. TodasLasVentanasAbiertas builds on that game.
 */
#include "ClienteCompleto.h"

#include "SesionCliente.h"
#include "Soporte.h"
#include "frmComienzo.h"
#include "frmOpciones.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace soporte {

ClienteCompleto::ClienteCompleto(bool conMapa)
    : instalacion(conMapa), cliente(std::make_unique<Cliente>(reloj, lanzador, instalacion.Cliente()))
{
}

ClienteCompleto::~ClienteCompleto()
{
    // The client must be gone before the launcher ends what it started, so no live session sees
    // those processes stop.
    cliente.reset();
    lanzador.TerminarIniciados();
}

void ClienteCompleto::Iniciar(Asistente asistente)
{
    cliente->Iniciar();
    if (frmInicio* inicio = Principal().Inicio())
        inicio->close();
    if (asistente == Asistente::Conducir)
        return;
    // Posted after the wizard's own opening, so it runs inside the wizard's wait.
    auto atendido = std::make_shared<bool>(false);
    // The flag is shared because this call may still be pending when the wait below gives up and
    // the stack frame is gone.
    QTimer::singleShot(0, &Principal(), [this, atendido] {
        if (frmComienzo* a = Dialogo<frmComienzo>(); a && a->isVisible())
            CancelarAsistente(a);
        *atendido = true;
    });
    // Before the wizard opens there is no frmComienzo either, so the second half alone would hold
    // at once; the flag proves the posted call has run.
    EsperarQue([&] { return *atendido && !Dialogo<frmComienzo>(); }, 5000);
    // On a real desktop the window manager maximises the window a moment
    // later: the windows the test shows next see the view at its final size.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Starts as an invalid size, so the first pass never counts as still: two equal sizes in a
        // row are needed.
        QSize antes;
        EsperarQue([&] {
            const QSize ahora = Principal().size();
            const bool quieta = ahora == antes && Principal().windowHandle() && Principal().windowHandle()->isExposed();
            antes = ahora;
            Procesar(100);
            return quieta;
        }, 3000);
    }
}

bool ClienteCompleto::Unirse(quint16 puerto, int msEspera)
{
    return ConectarEn(Sesion(), puerto, msEspera);
}

frmOpciones& ClienteCompleto::Opciones() const
{
    return *Dialogo<frmOpciones>();
}

void PartidaEnCurso(ClienteCompleto& c)
{
    cliente::mdlCliente& s = c.Sesion();
    s.SetearAdm(true);
    // The connection list after the start: before it, it would open the lobby and wait there.
    QString texto = QStringLiteral(
        "#107|0|1|@Ana|#404||#105|@Ana|Bea|Carla|Dani|||1|1|1|2|0|0|2|#402|1|2|3|4|#409|1|");
    for (int p = 1; p <= 50; ++p)
        texto += QStringLiteral("#301|%1|%2|%3|0|").arg(p).arg((p * 7) % 4 + 1).arg(1 + (p * 5) % 11);
    texto += QStringLiteral("#405|1|150|#406|1|3|0|2|0|0|0|0|#416|1|5|#416|2|2|#424|3|1|"
                            "#302|Conquistar América del Sur, Oceanía y la mitad de África|3|0|0|N|");
    for (int p : {1, 5, 12, 30, 44})
        texto += QStringLiteral("#417|%1|%2|%3|").arg(p).arg(p % 4 + 1).arg(p == 12 ? "S" : "N");
    texto += QStringLiteral("#501|1|¿Quién ataca primero?|#501|5|Yo, desde Asia.|#501|2|<i>x</i> & cía|#307|5|");
    RecibirEn(s, texto);
    for (const char* ventana : {"frmMision", "frmTarjetas", "frmJugadores", "frmChat", "frmSeleccion", "frmDados"})
        c.Principal().Marco(QString::fromLatin1(ventana))->show();
    // Stops at the first match, so one origin is set. In the text above the second #301 value is 1
    // when p is a multiple of 4; for p = 4 the third is 1 + 20 % 11 = 10.
    for (std::uint8_t p = 1; p <= 50; ++p)
        if (s.vecPaises(p).Color == 1 && s.vecPaises(p).Tropas > 1) {
            s.byPaisOrigen = p;
            c.Principal().Mapa().MostrarImgPais(p, p);
            break;
        }
}

void TodasLasVentanasAbiertas(ClienteCompleto& c)
{
    PartidaEnCurso(c);
    c.Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
    c.Sesion().cMostrarError(QStringLiteral("No es posible atacar un país propio."));
}

void CancelarAsistente(QWidget* asistente)
{
    auto* a = qobject_cast<frmComienzo*>(asistente);
    // The cancel buttons are indexed by stage, so the one clicked belongs to the stage now
    // showing; a null or different widget is ignored.
    if (a)
        a->cmdCancelar[static_cast<size_t>(a->Etapa())]->click();
}

} // namespace soporte
