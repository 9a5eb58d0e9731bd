// The client state machine as the session drives it, the control table that
// enables what each state allows, and the administrator's view.
#include "mdlCliente.h"

namespace cliente {

namespace {

using E = ElementoPrincipal;

// For each control, its value in states 0..11 (X = enabled).
constexpr const char* kMatriz[CantidadControles] = {
    "XXXXXXXXXXXX", // CtlConectar
    "...XXXXXXXXX", // CtlResincronizar
    "...XXXXXXXX.", // CtlOpciones
    "....X.......", // CtlAgregar
    ".....X......", // CtlAtacar
    ".....XX.....", // CtlMover
    ".....XXX....", // CtlTomarTarjeta
    "....XXXXXX..", // CtlFinTurno
    "....XXXXXX..", // CtlEfectoMapa
    "....X.X.....", // CtlCanjear
    ".....XXXXX..", // CtlCobrar
    "...XXXXXXXX.", // CtlVerMision
    "...XXXXXXXX.", // CtlVerTarjetas
    "...XXXXXXXX.", // CtlGuardar
    "...XXXXXXXX.", // CtlGuardarMenu
    "..XXXXXXXX..", // CtlAsignarJV
    ".XXXXXXXXXXX", // CtlBajarServidor
};

// The main window's items each control sets; controls 8 to 10 set the board's
// flag and the cards window's buttons instead.
const std::vector<E>& Elementos(long control)
{
    static const std::array<std::vector<E>, CantidadControles> elementos = {{
        {E::Boton1},
        {E::Boton2, E::mnuPartidaResincronizar},
        {E::Boton3, E::MnuOpciones},
        {E::Boton9, E::mnuJuegoAgregar, E::mnuAgregar, E::mnuAgregar1, E::mnuAgregar10, E::mnuAgregar5,
         E::mnuAgregarTodas},
        {E::Boton10, E::mnuJuegoAtacar, E::mnuAtacar},
        {E::Boton11, E::mnuJuegoMover, E::mnuMover},
        {E::Boton12, E::mnuJuegoTomar},
        {E::Boton13, E::mnuJuegoFinalizar},
        {},
        {},
        {},
        {E::Boton6, E::mnuVerMision},
        {E::Boton7, E::mnuVerTarjetas},
        {E::Boton4, E::mnuPartidaGuardar},
        {E::mnuPartidaGuardar},
        {E::mnuAsignarJV},
        {E::MnuBajarServidor},
    }};
    return elementos[static_cast<size_t>(control)];
}

void Validar(long valor, long cantidad)
{
    if (valor < 0 || valor >= cantidad)
        ErrorSubindice();
}

// A state of a running game: waiting, in the own turn, or having lost track of it.
bool EnPartida(long estado)
{
    using enum ::mdlCliente::EstadoCliente;
    return (estado >= EsperandoTurno && estado <= TarjetaTomadaYCobrada) || estado == EstadoInconsistente;
}

} // namespace

void mdlCliente::CargaInicialSesion()
{
    Atrapar("CargaInicialSesion", [&] {
        InicializarJugadores();
        blnAdministrador = false;
        vista_.mdifrmPrincipal().MostrarElemento(E::MnuAdministracion, false);
        DescripcionEstadosCliente();
        CargarMatrizEstados();
        CargarMatrizControles();
        lngEstadoCliente = Desconectado;
        SetearAdm(false);
        ActualizarControles();
    });
}

void mdlCliente::CargarRegistroEstado(long estado, long evento, long siguiente)
{
    Atrapar("CargarRegistroEstado", [&] { MatrizEstadosCliente.CargarRegistroEstado(estado, evento, siguiente); });
}

void mdlCliente::CargarMatrizEstados()
{
    Atrapar("CargarMatrizEstados", [&] { MatrizEstadosCliente.CargarMatrizEstados(); });
}

void mdlCliente::DescripcionEstadosCliente()
{
    Atrapar("DescripcionEstadosCliente", [&] {
        for (long s = 0; s < ::mdlCliente::CantidadEstados; ++s)
            vecEstadosCliente(s) = ::mdlCliente::DescripcionEstadoCliente(s);
    });
}

void mdlCliente::ActualizarEstadoCliente(long evento)
{
    Atrapar("ActualizarEstadoCliente", [&] {
        if (!::mdlCliente::JugadaAjena(lngEstadoCliente, evento))
            FijarEstado(MatrizEstadosCliente.Siguiente(lngEstadoCliente, evento));
    });
}

void mdlCliente::EventoDeTurno(long evento, long estadoDelTurno)
{
    Atrapar("EventoDeTurno", [&] {
        // The server knows whose turn it is: where the table would give up
        // on the turn (a second start of the own turn, an end the client did
        // not expect, any turn message after losing track), the turn is
        // where the message says it is.
        long siguiente = MatrizEstadosCliente.Siguiente(lngEstadoCliente, evento);
        if (siguiente == EstadoInconsistente && EnPartida(lngEstadoCliente))
            siguiente = estadoDelTurno;
        FijarEstado(siguiente);
    });
}

void mdlCliente::TurnoAjeno()
{
    Atrapar("TurnoAjeno", [&] {
        // Another player's turn has started: an own turn still held is over.
        if (EnPartida(lngEstadoCliente) && lngEstadoCliente != EsperandoTurno)
            FijarEstado(EsperandoTurno);
    });
}

void mdlCliente::FijarEstado(long estado)
{
    lngEstadoCliente = estado;
    vista_.mdifrmPrincipal().Panel(5, vecEstadosCliente(estado));
    ActualizarControles();
    EstadoCambiado();
}

void mdlCliente::CargarRegistroControl(long estado, long control, bool habilitado)
{
    Atrapar("CargarRegistroControl", [&] {
        Validar(estado, ::mdlCliente::CantidadEstados);
        Validar(control, CantidadControles);
        MatrizControles[static_cast<size_t>(estado)][static_cast<size_t>(control)] = habilitado;
    });
}

void mdlCliente::CargarMatrizControles()
{
    Atrapar("CargarMatrizControles", [&] {
        for (long s = 0; s < ::mdlCliente::CantidadEstados; ++s)
            for (long c = 0; c < CantidadControles; ++c)
                CargarRegistroControl(s, c, kMatriz[c][s] == 'X');
    });
}

void mdlCliente::ActualizarControles()
{
    Atrapar("ActualizarControles", [&] {
        Validar(lngEstadoCliente, ::mdlCliente::CantidadEstados);
        const auto& fila = MatrizControles[static_cast<size_t>(lngEstadoCliente)];
        for (long c = 0; c < CantidadControles; ++c) {
            const bool x = fila[static_cast<size_t>(c)];
            switch (c) {
            case CtlEfectoMapa:
                blnEfectoMapa = x;
                break;
            case CtlCanjear:
                vista_.frmTarjetas().cmdCanjear(x);
                break;
            case CtlCobrar:
                vista_.frmTarjetas().cmdCobrar(x);
                break;
            default:
                for (E e : Elementos(c))
                    vista_.mdifrmPrincipal().Habilitar(e, x);
            }
        }
    });
}

void mdlCliente::SetearAdm(bool valor)
{
    Atrapar("SetearAdm", [&] {
        VistaPrincipal& principal = vista_.mdifrmPrincipal();
        principal.MostrarElemento(E::MnuAdministracion, valor);
        principal.MostrarElemento(E::Boton4, valor);
        principal.MostrarElemento(E::mnuPartidaGuardar, valor);
        VistaOpciones& opciones = vista_.frmOpciones();
        for (int i = 0; i < opciones.CantidadSolapas(); ++i)
            opciones.fraSolapas(i, valor);
        opciones.cmdAceptarVisible(valor);
        opciones.cmdCancelarCaption(valor ? QStringLiteral("&Cancelar") : QStringLiteral("&Cerrar"));
        opciones.cmdGuardarDefault(valor);
        opciones.cmdRecuperarDefault(valor);
        principal.Panel(6, valor ? QStringLiteral("ADM") : QString());
        blnAdministrador = valor;
    });
}

void mdlCliente::EstadoCambiado()
{
    // The conquest question belongs to the own action turn: once that is
    // over, the question closes and its answer is not sent.
    if (preguntaConquista_ && !EnTurnoDeAccion())
        vista_.Cuadros().CancelarInputBox();
}

} // namespace cliente
