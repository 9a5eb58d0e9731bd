/*
 * Turns the operations the session performs on its windows into lines of text, and keeps the few
 * values it may ask for later. Windows write through their inherited Anotar, which puts the
 * window's name in front; the main window and the dialog boxes lack that base and write the whole
 * text themselves. Lines and values live in the one VistaGrabadora, so a test reads and sets them
 * there whichever window was called. The line is added before a test's callback runs, so the
 * callback already finds it. Some setters keep only their value and add no line.
 */
#include "VistaGrabadora.h"

namespace soporte {

using namespace cliente;

// Text goes in as it is, without quotes or escapes, so a comma inside it looks the same as the
// comma between two arguments.
QString TextoArgumento(const QString& v)
{
    return v;
}

QString TextoArgumento(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// Six digits is a minimum width: 255 gives "0x0000FF", while a value above 0xFFFFFF shows all its
// digits. toUpper works on the digits alone, so the "0x" stays in lower case.
QString TextoArgumento(std::uint32_t color)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

// Ties each window's name to the address of its visible flag. A key must equal the name given to
// that window in the header, since alModal receives that name and a test may look it up here. The
// main window has no flag and so no entry.
VistaGrabadora::VistaGrabadora()
    : visibles_{{QStringLiteral("frmMapa"), &mapa_.visible},
                {QStringLiteral("frmDados"), &dados_.visible},
                {QStringLiteral("frmJugadores"), &jugadores_.visible},
                {QStringLiteral("frmMision"), &mision_.visible},
                {QStringLiteral("frmTarjetas"), &tarjetas_.visible},
                {QStringLiteral("frmTropasDisponibles"), &tropas_.visible},
                {QStringLiteral("frmChat"), &chat_.visible},
                {QStringLiteral("frmMensaje"), &mensaje_.visible},
                {QStringLiteral("frmSeleccion"), &seleccionVentana_.visible},
                {QStringLiteral("frmPropiedades"), &propiedades_.visible},
                {QStringLiteral("frmComienzo"), &comienzo_.visible},
                {QStringLiteral("frmSeleccionColor"), &lobby_.visible},
                {QStringLiteral("frmOpciones"), &opciones_.visible},
                {QStringLiteral("frmGuardarPartida"), &guardar_.visible},
                {QStringLiteral("frmMisionCumplida"), &cumplida_.visible},
                {QStringLiteral("frmCambioAdm"), &cambioAdm_.visible},
                {QStringLiteral("frmJugadorVirtual"), &jugadorVirtual_.visible},
                {QStringLiteral("frmCreditos"), &creditos_.visible}}
{
}

// Compares plain text from the start, so "frmMapa.Ficha" also finds
// "frmMapa.FichaVisible(3,true)"; "frmMapa.Ficha(" finds the first operation alone. An operation
// without arguments has no parenthesis to match.
QStringList VistaGrabadora::Empiezan(const QString& prefijo) const
{
    QStringList hallados;
    for (const QString& l : llamadas)
        if (l.startsWith(prefijo))
            hallados.append(l);
    return hallados;
}

void VistaGrabadora::Principal::Panel(int panel, const QString& texto)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.Panel"), panel, texto);
    // Panels run from 0 to 8; at() throws std::out_of_range for others, a negative number included
    // because the cast makes it huge. The line above has been logged by then.
    vista.paneles.at(static_cast<size_t>(panel)) = texto;
}

void VistaGrabadora::Principal::PanelImagen(int panel, int imagen)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.PanelImagen"), panel, imagen);
}

void VistaGrabadora::Principal::BotonImagen(int boton, int imagen)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.BotonImagen"), boton, imagen);
}

// Adds no line to llamadas: a test sees the last value for each element in habilitados, but
// neither the order nor the number of calls.
void VistaGrabadora::Principal::Habilitar(ElementoPrincipal elemento, bool habilitado)
{
    vista.habilitados[elemento] = habilitado;
}

// Kept like Habilitar, as the last value in a map and with no line in llamadas.
void VistaGrabadora::Principal::MostrarElemento(ElementoPrincipal elemento, bool visible)
{
    vista.visiblesPrincipal[elemento] = visible;
}

void VistaGrabadora::Principal::ActualizarMenu()
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.ActualizarMenu"));
}

void VistaGrabadora::Principal::IntervaloTimer1(int intervalo)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.IntervaloTimer1"), intervalo);
    // The log holds the history of intervals; this field holds the latest one, for a test that
    // only needs the current setting.
    vista.intervaloTimer1 = intervalo;
}

void VistaGrabadora::Principal::HabilitarTmrSysTray(bool habilitado)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.HabilitarTmrSysTray"), habilitado);
    vista.tmrSysTrayActivo = habilitado;
}

void VistaGrabadora::Principal::IconoBandeja(bool turno)
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.IconoBandeja"), turno);
}

void VistaGrabadora::Principal::PedirAtencion()
{
    vista.Anotar(QStringLiteral("mdifrmPrincipal.PedirAtencion"));
}

// Title and text form one argument with the title first, whereas alMsgBox receives the text first.
// The style is not logged; only alMsgBox sees it, so without that function even a question with
// other buttons is answered with vbOK.
int VistaGrabadora::Cuadros_::MsgBox(const QString& texto, int estilo, const QString& titulo)
{
    vista.Anotar(QStringLiteral("MsgBox"), titulo + u'|' + texto);
    return vista.alMsgBox ? vista.alMsgBox(texto, estilo, titulo) : EstiloMsg::vbOK;
}

// The default text appears in the log but is not passed to alInputBox, so a test that accepts the
// default has to return that text itself. An empty string is an answer; only nullopt means Cancel.
std::optional<QString> VistaGrabadora::Cuadros_::InputBox(const QString& pregunta, const QString& titulo,
                                                          const QString& defecto)
{
    vista.Anotar(QStringLiteral("InputBox"), titulo + u'|' + pregunta + u'|' + defecto);
    return vista.alInputBox ? vista.alInputBox(pregunta, titulo) : std::nullopt;
}

void VistaGrabadora::Cuadros_::CancelarInputBox()
{
    vista.Anotar(QStringLiteral("CancelarInputBox"));
}

// Goes to errores and not to llamadas, so Olvidar does not clear it and Hubo does not find it.
void VistaGrabadora::Cuadros_::ErrorSistema(const QString& titulo, const QString& texto)
{
    vista.errores.append(titulo + u'|' + texto);
}

void VistaGrabadora::Cuadros_::PunteroEspera()
{
    vista.Anotar(QStringLiteral("PunteroEspera"));
}

void VistaGrabadora::Cuadros_::PunteroNormal()
{
    vista.Anotar(QStringLiteral("PunteroNormal"));
}

void VistaGrabadora::Cuadros_::VentanaQuePregunta(bool abierta)
{
    // Builds the parenthesis itself, so the flag reads 1 or 0: "VentanaQuePregunta(1)", not the
    // "true" that Anotar would write for a bool.
    vista.Anotar(QStringLiteral("VentanaQuePregunta(%1)").arg(abierta ? 1 : 0));
}

void VistaGrabadora::Cuadros_::Beep()
{
    vista.Anotar(QStringLiteral("Beep"));
}

void VistaGrabadora::Mapa::Habilitar(bool habilitado)
{
    Anotar("Habilitar", habilitado);
}

int VistaGrabadora::Mapa::CantidadFichas() const
{
    // Answers from the field the test can change; like the other questions the session asks, it
    // leaves no line in the log.
    return vista_.fichas;
}

void VistaGrabadora::Mapa::FichaVisible(int pais, bool visible)
{
    Anotar("FichaVisible", pais, visible);
}

void VistaGrabadora::Mapa::Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto,
                                 const QString& tropas)
{
    // The three colours come out in hexadecimal and the rest as given, for example
    // "frmMapa.Ficha(7,0xFF0000,0x000000,0xFFFFFF,3)".
    Anotar("Ficha", pais, relleno, borde, texto, tropas);
}

void VistaGrabadora::Mapa::LimpiarMapa()
{
    Anotar("LimpiarMapa");
}

// The countries are 8-bit numbers but are written as digits: 12 and 5 give
// "frmMapa.MostrarImgPais(12,5)".
void VistaGrabadora::Mapa::MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo)
{
    Anotar("MostrarImgPais", nuevo, viejo);
}

void VistaGrabadora::Mapa::OcultarImgPais(std::uint8_t pais)
{
    Anotar("OcultarImgPais", pais);
}

void VistaGrabadora::Mapa::EfectoDestelloPais(std::uint8_t pais)
{
    Anotar("EfectoDestelloPais", pais);
}

void VistaGrabadora::Mapa::DeseleccionarOrigen()
{
    Anotar("DeseleccionarOrigen");
}

void VistaGrabadora::Mapa::DeseleccionarDestino()
{
    Anotar("DeseleccionarDestino");
}

void VistaGrabadora::Mapa::Refresh()
{
    Anotar("Refresh");
}

void VistaGrabadora::Dados::Cara(int jugador, int dado, int cara)
{
    Anotar("Cara", jugador, dado, cara);
}

void VistaGrabadora::Dados::Refresh()
{
    Anotar("Refresh");
}

void VistaGrabadora::Jugadores::Actualizar()
{
    Anotar("Actualizar");
}

void VistaGrabadora::Jugadores::ActualizarRonda()
{
    Anotar("ActualizarRonda");
}

void VistaGrabadora::Jugadores::ActualizarTurno(std::int16_t colorActual)
{
    Anotar("ActualizarTurno", colorActual);
}

void VistaGrabadora::Jugadores::ActualizarDetalleJugadorSeleccionado()
{
    Anotar("ActualizarDetalleJugadorSeleccionado");
}

void VistaGrabadora::Jugadores::RepetirDetalle(int indice)
{
    Anotar("RepetirDetalle", indice);
}

void VistaGrabadora::Jugadores::RepetirDetalleSeleccionado()
{
    Anotar("RepetirDetalleSeleccionado");
}

void VistaGrabadora::Jugadores::Limpiar()
{
    Anotar("Limpiar");
}

void VistaGrabadora::Mision::Actualizar()
{
    Anotar("Actualizar");
}

void VistaGrabadora::Tarjetas::Actualizar()
{
    Anotar("Actualizar");
}

void VistaGrabadora::Tarjetas::DeseleccionarTarjetas()
{
    Anotar("DeseleccionarTarjetas");
    // Clears the whole selection in the shared array, so the next Seleccionada answers false for
    // every card.
    vista_.seleccion.fill(false);
}

// Reads what the test put in seleccion, since no operation of this window selects a card. A frame
// outside 0 to 4 throws std::out_of_range.
bool VistaGrabadora::Tarjetas::Seleccionada(int marco) const
{
    return vista_.seleccion.at(static_cast<size_t>(marco));
}

void VistaGrabadora::Tarjetas::OcultarSeleccion(int marco)
{
    Anotar("OcultarSeleccion", marco);
    // Deselects this one card and leaves the others as they are; the frame has the same 0 to 4
    // range as in Seleccionada.
    vista_.seleccion.at(static_cast<size_t>(marco)) = false;
}

// Writes the full name by hand, with the same result as the inherited Anotar:
// "frmTarjetas.cmdCanjear(true)".
void VistaGrabadora::Tarjetas::cmdCanjear(bool habilitado)
{
    vista_.Anotar(QStringLiteral("frmTarjetas.cmdCanjear"), habilitado);
}

void VistaGrabadora::Tarjetas::cmdCobrar(bool habilitado)
{
    vista_.Anotar(QStringLiteral("frmTarjetas.cmdCobrar"), habilitado);
}

void VistaGrabadora::TropasDisponibles::lblTDI(int pool, const QString& texto)
{
    Anotar("lblTDI", pool, texto);
}

void VistaGrabadora::Chat::AgregarLinea(const QString& nombre, std::uint32_t color, const QString& texto)
{
    Anotar("AgregarLinea", nombre, color, texto);
}

void VistaGrabadora::Mensaje::Preparar(const QString& texto, const QString& titulo)
{
    Anotar("Preparar", texto, titulo);
}

void VistaGrabadora::Mensaje::Centrar()
{
    Anotar("Centrar");
}

void VistaGrabadora::Comienzo::MostrarEtapa(int etapa)
{
    Anotar("MostrarEtapa", etapa);
}

void VistaGrabadora::Comienzo::LimpiarPartidasGuardadas()
{
    Anotar("LimpiarPartidasGuardadas");
}

// Rows are not kept in a list: a test rebuilds it from these lines, counting only those after the
// last LimpiarPartidasGuardadas.
void VistaGrabadora::Comienzo::AgregarPartidaGuardada(const QString& fila)
{
    Anotar("AgregarPartidaGuardada", fila);
}

// The parameter visible hides the window's field of that name, so this call does not change
// whether the window shows.
void VistaGrabadora::Comienzo::optUltima(bool visible, bool elegida)
{
    Anotar("optUltima", visible, elegida);
}

void VistaGrabadora::Comienzo::optVieja(bool visible, bool elegida)
{
    Anotar("optVieja", visible, elegida);
}

void VistaGrabadora::Comienzo::lblPartidasGuardadas(bool visible)
{
    Anotar("lblPartidasGuardadas", visible);
}

void VistaGrabadora::Comienzo::ConexionTerminada()
{
    Anotar("ConexionTerminada");
}

// Behaves like a modal Mostrar but adds no Mostrar line. Without alModal, or when the window
// already shows, it only logs the call.
void VistaGrabadora::Lobby::Actualizar(long intTipoJugadoresConectados)
{
    Anotar("Actualizar", intTipoJugadoresConectados);
    // The real lobby opens itself modally while the player has not registered.
    if (!visible && vista_.alModal) {
        // Set before the callback so that an Actualizar the session makes meanwhile only adds its
        // line, instead of running alModal again inside itself.
        visible = true;
        vista_.alModal(nombre_);
        visible = false;
    }
}

void VistaGrabadora::Lobby::CambiarEstadoPantalla(int intNuevoEstado)
{
    Anotar("CambiarEstadoPantalla", intNuevoEstado);
}

void VistaGrabadora::Lobby::StatusBar1(const QString& texto)
{
    Anotar("StatusBar1", texto);
}

void VistaGrabadora::Lobby::cmdAceptar(bool habilitado)
{
    Anotar("cmdAceptar", habilitado);
}

void VistaGrabadora::Lobby::DesmarcarColor(int color)
{
    Anotar("DesmarcarColor", color);
}

// Hides the window as Ocultar does, but under its own name in the log. When alModal calls it, the
// window counts as closed before the callback returns.
void VistaGrabadora::Lobby::Descargar()
{
    Anotar("Descargar");
    visible = false;
}

void VistaGrabadora::Opciones::fraSolapas(int indice, bool habilitado)
{
    Anotar("fraSolapas", indice, habilitado);
}

// This visible is the button's and hides the window's own flag, which stays as it was.
void VistaGrabadora::Opciones::cmdAceptarVisible(bool visible)
{
    Anotar("cmdAceptarVisible", visible);
}

void VistaGrabadora::Opciones::cmdCancelarCaption(const QString& caption)
{
    Anotar("cmdCancelarCaption", caption);
}

void VistaGrabadora::Opciones::cmdGuardarDefault(bool habilitado)
{
    Anotar("cmdGuardarDefault", habilitado);
}

void VistaGrabadora::Opciones::cmdRecuperarDefault(bool habilitado)
{
    Anotar("cmdRecuperarDefault", habilitado);
}

QString VistaGrabadora::Opciones::Texto(ControlOpcion control) const
{
    // Uses find and not [], which would add an entry for every control merely read. A control
    // never written gives an empty text.
    const auto it = vista_.textosOpciones.find(control);
    return it == vista_.textosOpciones.end() ? QString() : it->second;
}

// Keeps the text without a line in llamadas; a test checks it in textosOpciones.
void VistaGrabadora::Opciones::PonerTexto(ControlOpcion control, const QString& texto)
{
    vista_.textosOpciones[control] = texto;
}

bool VistaGrabadora::Opciones::Marcado(ControlOpcion control) const
{
    const auto it = vista_.marcasOpciones.find(control);
    return it != vista_.marcasOpciones.end() && it->second;
}

// Also leaves no line in llamadas. A test that writes to marcasOpciones directly skips the pairing
// done here.
void VistaGrabadora::Opciones::Marcar(ControlOpcion control, bool marcado)
{
    // The option buttons come in pairs: choosing one clears the other.
    static const std::pair<ControlOpcion, ControlOpcion> pares[] = {
        {ControlOpcion::optRotativa, ControlOpcion::optFija},
        {ControlOpcion::optConquistarMundo, ControlOpcion::optMisiones}};
    // Marking optMisiones matches the second pair and sets optConquistarMundo to false. Unmarking
    // never touches the partner, so both of a pair can end up false; controls outside the pairs
    // pass through unchanged.
    for (const auto& [a, b] : pares) {
        if (control == a && marcado)
            vista_.marcasOpciones[b] = false;
        if (control == b && marcado)
            vista_.marcasOpciones[a] = false;
    }
    // Stored after the partner is cleared, and for marks and unmarks alike.
    vista_.marcasOpciones[control] = marcado;
}

void VistaGrabadora::GuardarPartida::LimpiarPartidasGuardadas()
{
    Anotar("LimpiarPartidasGuardadas");
}

void VistaGrabadora::GuardarPartida::AgregarPartidaGuardada(const QString& fila)
{
    Anotar("AgregarPartidaGuardada", fila);
}

void VistaGrabadora::GuardarPartida::Descargar()
{
    Anotar("Descargar");
    // Only the flag changes; the rows logged earlier stay in llamadas until Olvidar.
    visible = false;
}

void VistaGrabadora::MisionCumplida::Textos(const QString& lblGanador, const QString& lblMision)
{
    // Both texts share one line, "frmMisionCumplida.Textos(ganador,mision)", so a test that checks
    // with Hubo must give both.
    Anotar("Textos", lblGanador, lblMision);
}

} // namespace soporte
