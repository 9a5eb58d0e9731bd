// The lists of saved games (for the wizard's load and for the save dialog),
// and the requests to save and delete games.
#include "mdlCliente.h"

#include "Fechas.h"
#include "LineaVisible.h"

#include <QDate>

namespace cliente {

namespace {

// A name the server would store as nothing is never sent.
void ValidarNombrePartida(const QString& nombre)
{
    // The trim serves the test only: a name of blanks is refused, but one with blanks around it is
    // sent as typed. The throw leaves the caller's lambda before its Enviar.
    if (nombre.trimmed().isEmpty())
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                           QStringLiteral("El nombre de la partida está vacío."));
}

} // namespace

void mdlCliente::cTipoPartidasGuardadas(const Catalogo::Aviso::PartidasGuardadas& campos)
{
    // Both uses share one message: a lista other than 0 fills the save dialog, 0 fills the wizard.
    Atrapar("cTipoPartidasGuardadas", [&] {
        QStringList entradas;
        for (const auto& e : campos.grupo)
            entradas.append(e.partida);
        if (campos.lista != 0)
            cMostrarPartidasGuardadas(entradas);
        else
            cPartidasGuardadas(entradas);
    });
}

// Turns the entries into rows through agregarFila and keeps the matching names in
// vecPartidasGuardadas. The last game gets no row; the result tells whether it was among the
// entries.
bool mdlCliente::LlenarPartidasGuardadas(const QStringList& entradas,
                                         const std::function<void(const QString&)>& agregarFila)
{
    // Redim takes the last index, not the count: 3 entries give 0..2, and an empty list gives -1,
    // a table with no elements. Skipped entries leave empty names at the end.
    vecPartidasGuardadas.Redim(static_cast<int>(entradas.size()) - 1);
    bool hayUltima = false;
    long fila = 0;
    for (const QString& entrada : entradas) {
        if (entrada.trimmed().isEmpty())
            continue;
        // An entry is ten characters of date with the name right behind, no separator: in one of
        // 17 characters the name is the last 7.
        const QString nombre = entrada.mid(10);
        if (nombre == kUltimaPartida) {
            hayUltima = true;
            continue;
        }
        // An entry whose date cannot be read keeps its own text, and the list goes on.
        const QString textoFecha = entrada.left(10);
        const QDate fecha = QDate::fromString(textoFecha, QStringLiteral("yyyy-MM-dd"));
        const QString dia = fecha.isValid() ? mdlInterfase::TextoFecha(fecha) : textoFecha;
        agregarFila(LineaVisible(dia) + QStringLiteral(" - ") + LineaVisible(nombre));
        // fila advances only when a row was added, so the nth row and the nth name stay paired
        // despite skipped entries. The name is kept raw, without the changes LineaVisible makes
        // for display.
        vecPartidasGuardadas(fila++) = nombre;
    }
    return hayUltima;
}

void mdlCliente::cPartidasGuardadas(const QStringList& entradas)
{
    Atrapar("cPartidasGuardadas", [&] {
        VistaComienzo& asistente = vista_.frmComienzo();
        // A list that arrives after the wizard has closed is nobody's.
        if (!asistente.Visible())
            return;
        asistente.MostrarEtapa(3);
        asistente.LimpiarPartidasGuardadas();
        const bool hayUltima =
            LlenarPartidasGuardadas(entradas, [&](const QString& fila) { asistente.AgregarPartidaGuardada(fila); });
        // The second values are opposites, so exactly one of the two options gets true: optUltima
        // when there is a last game, optVieja when there is none.
        asistente.optUltima(hayUltima, hayUltima);
        asistente.optVieja(hayUltima, !hayUltima);
        asistente.lblPartidasGuardadas(!hayUltima);
        EsperarPartidasGuardadas(false);
    });
}

void mdlCliente::cMostrarPartidasGuardadas(const QStringList& entradas)
{
    Atrapar("cMostrarPartidasGuardadas", [&] {
        VistaGuardarPartida& dialogo = vista_.frmGuardarPartida();
        // The dialog may already be open with an earlier list, so its rows go before the new ones
        // are added; the names are replaced along with them by Redim.
        dialogo.LimpiarPartidasGuardadas();
        LlenarPartidasGuardadas(entradas, [&](const QString& fila) { dialogo.AgregarPartidaGuardada(fila); });
        // A list after a deletion refreshes the open dialog in place.
        if (!dialogo.Visible())
            MostrarFormulario(dialogo, 1);
    });
}

void mdlCliente::cPedirPartidasGuardadas()
{
    Atrapar("cPedirPartidasGuardadas", [&] { Enviar(Catalogo::PedirPartidasGuardadas); });
}

void mdlCliente::cEliminarPartida(const QString& nombre)
{
    Atrapar("cEliminarPartida", [&] {
        ValidarNombrePartida(nombre);
        Enviar(Catalogo::EliminarPartida, nombre);
    });
}

void mdlCliente::cGuardarPartida(const QString& nombre)
{
    Atrapar("cGuardarPartida", [&] {
        ValidarNombrePartida(nombre);
        Enviar(Catalogo::GuardarPartida, nombre);
    });
}

// Only result 0 unloads the dialog. The refusals -99 and -1 show a box and leave it as it is, and
// any other result does nothing.
void mdlCliente::cAckGuardarPartida(long resultado)
{
    Atrapar("cAckGuardarPartida", [&] {
        switch (resultado) {
        case 0:
            vista_.frmGuardarPartida().Descargar();
            break;
        case -99:
            vista_.Cuadros().MsgBox(QStringLiteral("Imposible guardar partida. Error desconocido."),
                                    EstiloMsg::vbExclamation, QStringLiteral("Guardar Partida"));
            break;
        case -1:
            vista_.Cuadros().MsgBox(QStringLiteral("Imposible guardar partida. Usted no es Administrador."),
                                    EstiloMsg::vbExclamation, QStringLiteral("Guardar Partida"));
            break;
        default:
            break;
        }
    });
}

} // namespace cliente
