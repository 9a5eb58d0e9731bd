// The running game: countries, mission, seating, turns with their countdown,
// troops to place, round type, victory and the state a replay sets; and the
// requests to end the turn, resynchronise and reconnect.
#include "mdlCliente.h"

#include "LineaVisible.h"
#include "Reglas.h"

#include <cmath>

namespace cliente {

// Stores a country's colour and troops and shows them. Both a server message and LimpiarPartida
// come through here; the latter passes colour 0, no troops and type 0 to empty each country.
void mdlCliente::cActualizarPais(std::uint8_t pais, std::int16_t color, std::int16_t tropas, long tipo)
{
    Atrapar("cActualizarPais", [&] {
        VistaMapa& mapa = vista_.frmMapa();
        // A country without a token on the board is refused before anything is stored.
        if (pais < 1 || pais >= mapa.CantidadFichas())
            ErrorSubindice();
        // Both colours are looked up before the record is touched, so a lookup that throws leaves
        // the country as it was.
        const std::uint32_t relleno = vecColores(color);
        const std::uint32_t texto = vecColoresTexto(color);
        RegistroPais& registro = vecPaises(pais);
        registro.Color = color;
        registro.Tropas = tropas;
        // Stored first: the board shows the country from its record, in the
        // information window too.
        mapa.Ficha(pais, relleno, texto, texto, QString::number(tropas));
        // The counters grow on demand: a first update for country 7 on an empty vector makes it 8
        // long, then sets entry 7 to 1. An update that repeats the same values counts too.
        if (versionPais_.size() <= pais)
            versionPais_.resize(static_cast<size_t>(pais) + 1, 0);
        ++versionPais_[pais];
        vista_.frmJugadores().ActualizarDetalleJugadorSeleccionado();
        // Only types 1 and 4 flash the country; the 0 that LimpiarPartida passes redraws it
        // quietly.
        if (tipo == 1 || tipo == 4)
            mapa.EfectoDestelloPais(pais);
    });
}

void mdlCliente::LimpiarPartida()
{
    Atrapar("LimpiarPartida", [&] {
        // A player keeps his name and connection, for the seats of the next game.
        for (RegistroJugador& j : vecJugadores)
            j = RegistroJugador{.Nombre = j.Nombre, .TipoConexion = j.TipoConexion};
        VistaMapa& mapa = vista_.frmMapa();
        mapa.DeseleccionarDestino();
        mapa.DeseleccionarOrigen();
        mapa.LimpiarMapa();
        // Bounded by the records (inclusive) and the tokens (exclusive), since cActualizarPais
        // refuses a country without a token. With records up to 50 and 51 tokens, the last one
        // cleared is 50.
        for (long p = 1; p <= vecPaises.UBound() && p < mapa.CantidadFichas(); ++p)
            cActualizarPais(static_cast<std::uint8_t>(p), 0, 0, 0);
        VisibilidadMapa(false);
        vista_.frmJugadores().Limpiar();
        // Pool 0 holds the free troops and 1 to 6 the continents' own, as in TropasPorPool. The
        // labels go blank instead of showing 0.
        for (int pool = 0; pool <= 6; ++pool)
            vista_.frmTropasDisponibles().lblTDI(pool, QString());
        // The text is emptied before the window is refreshed, the same order cMostrarMision keeps.
        strMision.clear();
        vista_.frmMision().Actualizar();
        vista_.frmMision().Ocultar();
        for (int jugador : {1, 2})
            for (int dado = 0; dado < 3; ++dado)
                vista_.frmDados().Cara(jugador, dado, 0);
        vista_.frmDados().Ocultar();
        // The whole record is reset here, while cResincronizar clears only the country of each
        // card.
        for (RegistroTarjeta& t : vecTarjetas)
            t = {};
        VistaTarjetas& tarjetas = vista_.frmTarjetas();
        tarjetas.DeseleccionarTarjetas();
        tarjetas.Actualizar();
        tarjetas.Ocultar();
        vista_.mdifrmPrincipal().ActualizarMenu();
    });
}

void mdlCliente::cMostrarMision(const QString& texto)
{
    Atrapar("cMostrarMision", [&] {
        strMision = texto;
        vista_.frmMision().Actualizar();
        MostrarFormulario(vista_.frmMision(), 0);
        vista_.mdifrmPrincipal().ActualizarMenu();
    });
}

// Turns the seating order into each player's Orden, counted from 1: colours 3, 1 give player 3 the
// value 1 and player 1 the value 2. All are set to 0 first, so a colour missing from the list ends
// without a seat, which cTropasDisponibles tests for. Incoherencia has already refused repeated
// colours and more than six seats.
void mdlCliente::cActualizarRonda(const Catalogo::Aviso::ActualizarRonda& campos)
{
    Atrapar("cActualizarRonda", [&] {
        for (RegistroJugador& j : vecJugadores)
            j.Orden = 0;
        for (int j = 0; j < campos.grupo.size(); ++j)
            vecJugadores(campos.grupo[j].color).Orden = static_cast<std::int16_t>(j + 1);
        vista_.frmJugadores().ActualizarRonda();
    });
}

// Serves both InicioTurno and InformarInicioTurno. The countdown is set up for whoever has the
// turn; only the own colour goes on to change state and call for attention.
void mdlCliente::cInicioTurno(std::int16_t color, std::int16_t segundos)
{
    Atrapar("cInicioTurno", [&] {
        VistaPrincipal& principal = vista_.mdifrmPrincipal();
        intColorTurno = color;
        vista_.frmJugadores().ActualizarTurno(color);
        // 9999 means a turn without countdown: the panel shows a dash and the timer's interval is
        // set to 0.
        if (segundos == 9999) {
            principal.Panel(8, QStringLiteral("-"));
            principal.IntervaloTimer1(0);
        } else {
            principal.Panel(8, QString::number(segundos));
            intSegundosTurno = segundos;
            principal.IntervaloTimer1(1000);
            // Timer1_Timer works out the time left from this start and intSegundosTurno, so a late
            // or lost tick does not make the count drift.
            sngComienzoTurno = reloj_.SegundosDesdeMedianoche();
        }
        if (color != intMiColor) {
            TurnoAjeno();
            return;
        }
        // The last round type received decides what the own turn opens with: placing troops in an
        // opening or recount round, attacking in any other.
        const bool colocando = lngTipoDeRonda == Reglas::RondaInicio || lngTipoDeRonda == Reglas::RondaRecuento;
        EventoDeTurno(colocando ? EvTurnoAgregar : EvTurnoAccion, colocando ? AgregandoTropas : Atacando);
        // tmrSysTray_Timer counts this down through 0, so the icon is set eleven times before the
        // next tick stops the blinking.
        intParpadeos = 10;
        principal.HabilitarTmrSysTray(true);
        principal.PedirAtencion();
        vista_.Cuadros().Beep();
    });
}

// Replaces a player's pools and their total as one step: everything is worked out in locals,
// checked, and only then stored.
void mdlCliente::cTropasDisponibles(const Catalogo::Aviso::InformarTropasDisponibles& campos)
{
    Atrapar("cTropasDisponibles", [&] {
        const long color = campos.color;
        RegistroJugador& jugador = vecJugadores(color);
        // A pool the server leaves empty holds no troops.
        decltype(jugador.TropasPorPool) pools{};
        pools[0] = static_cast<std::int16_t>(campos.libres.value_or(0));
        // Continents are counted from 0 in the message but from 1 in the pools, where 0 is taken
        // by the free troops.
        for (size_t k = 0; k < campos.continente.size(); ++k)
            pools[k + 1] = static_cast<std::int16_t>(campos.continente[k].value_or(0));
        // Summed as int because the total may not fit the 16-bit field it goes to: 30000 free and
        // 3000 reserved make 33000, which is refused below.
        int total = 0;
        bool reservadas = false;
        for (size_t pool = 0; pool < pools.size(); ++pool) {
            total += pools[pool];
            if (pool > 0 && pools[pool] > 0)
                reservadas = true;
        }
        // Refused before anything is stored: the pools shown stay those of before.
        if (total > 32767)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        jugador.TropasPorPool = pools;
        jugador.TropasDisponibles = static_cast<std::int16_t>(total);
        // The panel is brought up only for the own colour, and only when some continent pool has
        // troops; free troops alone just refresh the selected player's detail.
        if (color == intMiColor && reservadas) {
            // Without a seat the own colour has no row to choose: the panel gets its pools directly.
            if (jugador.Orden >= 1)
                vista_.frmJugadores().RepetirDetalle(jugador.Orden - 1);
            else
                cMostrarTropasDisponibles(static_cast<std::int16_t>(color));
            MostrarFormulario(vista_.frmTropasDisponibles(), 0);
            vista_.mdifrmPrincipal().ActualizarMenu();
        } else {
            vista_.frmJugadores().RepetirDetalleSeleccionado();
        }
    });
}

void mdlCliente::cMostrarTropasDisponibles(std::int16_t color)
{
    Atrapar("cMostrarTropasDisponibles", [&] {
        const RegistroJugador& jugador = vecJugadores(color);
        for (int k = 0; k <= 6; ++k)
            vista_.frmTropasDisponibles().lblTDI(k, QString::number(jugador.TropasPorPool[static_cast<size_t>(k)]));
    });
}

// Stops the countdown and changes state before telling the player that time ran out, then drops
// whatever countries were still selected on the board.
void mdlCliente::cConfirmarFinTurno(bool porTiempo)
{
    Atrapar("cConfirmarFinTurno", [&] {
        ApagarTurno();
        EventoDeTurno(EvFinTurno, EsperandoTurno);
        if (porTiempo)
            Mensaje(QStringLiteral("El tiempo del turno ha expirado"), QStringLiteral("Fin del Turno"));
        VistaMapa& mapa = vista_.frmMapa();
        mapa.DeseleccionarDestino();
        mapa.DeseleccionarOrigen();
        mapa.LimpiarMapa();
    });
}

// Stops the countdown and the tray blinking, and puts the icon back. It leaves the seconds on
// panel 8, which cMisionCumplida blanks itself, and has no Atrapar of its own because both callers
// run it inside theirs.
void mdlCliente::ApagarTurno()
{
    VistaPrincipal& principal = vista_.mdifrmPrincipal();
    principal.IntervaloTimer1(0);
    principal.HabilitarTmrSysTray(false);
    principal.IconoBandeja(false);
}

// The type is stored even when it has no name, in which case panel 4 keeps the previous one.
// cInicioTurno reads it, so it has to be up to date before a turn starts.
void mdlCliente::cActualizarTipoRonda(long tipo)
{
    Atrapar("cActualizarTipoRonda", [&] {
        lngTipoDeRonda = tipo;
        const QString nombre = NombreTipoRonda(tipo);
        if (!nombre.isEmpty())
            vista_.mdifrmPrincipal().Panel(4, nombre);
    });
}

void mdlCliente::cMisionCumplida(std::int16_t color, const QString& texto)
{
    Atrapar("cMisionCumplida", [&] {
        ActualizarEstadoCliente(EvMisionCumplida);
        // No turn runs in a won game: its count is not left on show either.
        ApagarTurno();
        vista_.mdifrmPrincipal().Panel(8, QString());
        VistaMisionCumplida& caja = vista_.frmMisionCumplida();
        // The name is cut first and made visible last, so the isolate closes around the final text
        // and a right-to-left name cannot reorder the words after it.
        caja.Textos(LineaVisible(NombreAcotado(vecJugadores(color).Nombre).toUpper()) +
                        QStringLiteral(" ha logrado cumplir su misión:"),
                    LineaVisible(texto));
        MostrarFormulario(caja, 1);
    });
}

// Sets the state outright, without passing through an event as the turn handlers do.
void mdlCliente::cActualizarEstadoTurno(long estado)
{
    Atrapar("cActualizarEstadoTurno", [&] {
        // Only the twelve states exist: any other value would leave every later event failing.
        if (!::mdlCliente::EstadoValido(estado))
            ErrorSubindice();
        FijarEstado(estado);
    });
}

// Only sends the request: countdown and state stay as they are until cConfirmarFinTurno.
void mdlCliente::cFinTurno()
{
    Atrapar("cFinTurno", [&] { Enviar(Catalogo::FinTurno); });
}

// Empties the cards and refreshes their window before asking for the replay, so what the server
// sends next fills a clean set.
void mdlCliente::cResincronizar()
{
    Atrapar("cResincronizar", [&] {
        for (RegistroTarjeta& t : vecTarjetas)
            t.Pais = 0;
        // The replay sends every card held again: the window must not keep
        // showing, or let anyone select, the cards of before.
        VistaTarjetas& tarjetas = vista_.frmTarjetas();
        tarjetas.DeseleccionarTarjetas();
        tarjetas.Actualizar();
        Enviar(Catalogo::Resincronizar);
    });
}

void mdlCliente::cReconectarJugador(std::int16_t color)
{
    Atrapar("cReconectarJugador", [&] { Enviar(Catalogo::ReconectarJugador, color); });
}

void mdlCliente::Timer1_Timer()
{
    Atrapar(
        "Timer1_Timer",
        [&] {
            // For a 60-second turn begun at 86390, a tick at 20 moves the start to -10: 30 seconds
            // have passed and 30 remain. The moved start is kept, so later ticks need no
            // correction.
            const float ahora = reloj_.SegundosDesdeMedianoche();
            // Past midnight the clock starts again from 0.
            if (ahora < sngComienzoTurno)
                sngComienzoTurno -= 86400.0f;
            const float restantes = static_cast<float>(intSegundosTurno) - (ahora - sngComienzoTurno);
            vista_.mdifrmPrincipal().Panel(8, QString::number(static_cast<long>(std::nearbyint(restantes))));
            // Beeps on each tick with under five seconds left, in the own turn only.
            if (restantes < 5.0f && intColorTurno == intMiColor)
                vista_.Cuadros().Beep();
        },
        "mdifrmPrincipal");
}

void mdlCliente::tmrSysTray_Timer()
{
    Atrapar(
        "tmrSysTray_Timer",
        [&] {
            VistaPrincipal& principal = vista_.mdifrmPrincipal();
            // Tested before the icon is set, so the tick that finds -1 only switches the timer
            // off.
            if (intParpadeos < 0) {
                principal.HabilitarTmrSysTray(false);
                return;
            }
            principal.IconoBandeja(intParpadeos % 2 == 0);
            --intParpadeos;
        },
        "mdifrmPrincipal");
}

} // namespace cliente
