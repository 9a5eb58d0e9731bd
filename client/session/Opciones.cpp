// The game's options and the defaults as the server sent them, the options
// dialog's controls they are shown in and read back from, and sending them.
#include "mdlCliente.h"

#include "Reglas.h"

namespace cliente {

namespace {

using C = ControlOpcion;

// How an option's text relates to its control: copied as it is, or translated to and from a letter
// for the round type, the destroy box and the game mode.
enum class Forma { Texto, Ronda, Destruir, Modo };

// Ties an option id to its control. For Ronda and Modo the control named is one of a pair of
// buttons, and the code that shows or reads them names the buttons itself.
struct Mapeo {
    std::int16_t id;
    C control;
    Forma forma;
};

// The options the dialog shows, by id; any other id is kept and sent back as it came.
constexpr Mapeo kMapeo[] = {
    {Reglas::OpcDuracion, C::txtDuracion, Forma::Texto},
    {Reglas::OpcTolerancia, C::txtTolerancia, Forma::Texto},
    {Reglas::OpcPrimeraRonda, C::txtPrimeraRonda, Forma::Texto},
    {Reglas::OpcSegundaRonda, C::txtSegundaRonda, Forma::Texto},
    {Reglas::OpcTipoRonda, C::optRotativa, Forma::Ronda},
    {Reglas::OpcTarjetaPropia, C::txtTarjetaPropio, Forma::Texto},
    {Reglas::OpcBonusContinente + 1, C::txtAfrica, Forma::Texto},
    {Reglas::OpcBonusContinente + 2, C::txtANorte, Forma::Texto},
    {Reglas::OpcBonusContinente + 3, C::txtASur, Forma::Texto},
    {Reglas::OpcBonusContinente + 4, C::txtAsia, Forma::Texto},
    {Reglas::OpcBonusContinente + 5, C::txtEuropa, Forma::Texto},
    {Reglas::OpcBonusContinente + 6, C::txtOceania, Forma::Texto},
    {Reglas::OpcDestruir, C::chkDestruir, Forma::Destruir},
    {Reglas::OpcModoJuego, C::optConquistarMundo, Forma::Modo},
    {Reglas::OpcObjetivoComun, C::txtObjetivoComun, Forma::Texto},
    {Reglas::OpcTropasInicio, C::txtTropasInicio, Forma::Texto},
    {Reglas::OpcBonusCanje1, C::txtBonusCanje1, Forma::Texto},
    {Reglas::OpcBonusCanje1 + 1, C::txtBonusCanje2, Forma::Texto},
    {Reglas::OpcBonusCanje1 + 2, C::txtBonusCanje3, Forma::Texto},
    {Reglas::OpcBonusCanjeIncremento, C::txtBonusCanjeIncremento, Forma::Texto},
};

// Null means the dialog has no control for that id; both callers then skip the option and leave
// its value alone.
const Mapeo* BuscarMapeo(std::int16_t id)
{
    for (const Mapeo& m : kMapeo)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Used for comparing letters only, so " r" counts as R; text options are shown untouched.
QString Normalizado(const QString& valor)
{
    return valor.trimmed().toUpper();
}

// Keeps the order and any repeated id of the message, so Pares can give the same list back.
template <class Pares> Tabla<RegistroOpcion> LeerPares(const Pares& pares)
{
    Tabla<RegistroOpcion> opciones;
    for (const auto& par : pares)
        opciones.Agregar({static_cast<std::int16_t>(par.opcion), par.valor});
    return opciones;
}

// Flattens the options into id, value, id, value: two options become four fields.
QStringList Pares(const Tabla<RegistroOpcion>& opciones)
{
    QStringList campos;
    for (const RegistroOpcion& o : opciones) {
        campos.append(QString::number(o.Id));
        campos.append(o.Valor);
    }
    return campos;
}

} // namespace

void mdlCliente::sRecibirOpciones(const Catalogo::Aviso::EnviarOpciones& campos)
{
    Atrapar("sRecibirOpciones", [&] {
        // The flag is true right after a game was created or loaded: then the
        // administrator edits the options, later the others look at them.
        const bool nueva = campos.indicador != 0;
        // Stored whether or not the dialog opens: an administrator who gets the flag as 0 has the
        // new options without seeing the window.
        vecOpciones = LeerPares(campos.grupo);
        if (nueva == blnAdministrador)
            MostrarFormulario(vista_.frmOpciones(), 0);
    });
}

void mdlCliente::sRecibirOpcionesDefault(const Catalogo::Aviso::EnviarOpcionesDefault& campos)
{
    Atrapar("sRecibirOpcionesDefault", [&] {
        // An empty list is refused before the assignment, so the defaults received earlier stay in
        // place.
        if (campos.grupo.empty())
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        vecOpcionesDefault = LeerPares(campos.grupo);
    });
}

void mdlCliente::cEnviarOpciones(const Tabla<RegistroOpcion>& opciones)
{
    Atrapar("cEnviarOpciones", [&] { EnviarCampos(Catalogo::EnviarOpciones, Pares(opciones)); });
}

// Sends back the defaults last received or captured in vecOpcionesDefault, not what the dialog
// shows at the moment.
void mdlCliente::cEnviarOpcionesDefault()
{
    Atrapar("cEnviarOpcionesDefault", [&] { EnviarCampos(Catalogo::EnviarOpcionesDefault, Pares(vecOpcionesDefault)); });
}

// Fills the dialog from any option table, the current one or the defaults. Controls whose option
// is not in the table keep what they showed.
void mdlCliente::MostrarOpciones(const Tabla<RegistroOpcion>& opciones)
{
    Atrapar("MostrarOpciones", [&] {
        VistaOpciones& dialogo = vista_.frmOpciones();
        for (const RegistroOpcion& o : opciones) {
            const Mapeo* m = BuscarMapeo(o.Id);
            if (!m)
                continue;
            const QString valor = Normalizado(o.Valor);
            switch (m->forma) {
            case Forma::Texto:
                dialogo.PonerTexto(m->control, o.Valor);
                break;
            case Forma::Ronda:
                // Any value other than R selects the fixed round, just as any mode other than C
                // below selects missions.
                dialogo.Marcar(valor == u"R" ? C::optRotativa : C::optFija, true);
                break;
            case Forma::Destruir:
                dialogo.Marcar(C::chkDestruir, valor == u"S");
                break;
            case Forma::Modo:
                dialogo.Marcar(valor == u"C" ? C::optConquistarMundo : C::optMisiones, true);
                break;
            }
        }
    });
}

// The reverse of MostrarOpciones: overwrites the values of the options already in the table and
// adds none, so the caller must pass a table that holds the ids it wants read.
void mdlCliente::CapturarOpciones(Tabla<RegistroOpcion>& opciones)
{
    Atrapar("CapturarOpciones", [&] {
        const VistaOpciones& dialogo = vista_.frmOpciones();
        for (RegistroOpcion& o : opciones) {
            const Mapeo* m = BuscarMapeo(o.Id);
            if (!m)
                continue;
            switch (m->forma) {
            case Forma::Texto:
                // Taken as typed, with no trimming or range check here.
                o.Valor = dialogo.Texto(m->control);
                break;
            case Forma::Ronda:
                // Only one button of the pair is read; if it is not marked, the other choice is
                // assumed.
                o.Valor = dialogo.Marcado(C::optRotativa) ? QStringLiteral("R") : QStringLiteral("F");
                break;
            case Forma::Destruir:
                o.Valor = dialogo.Marcado(C::chkDestruir) ? QStringLiteral("S") : QStringLiteral("N");
                break;
            case Forma::Modo:
                o.Valor = dialogo.Marcado(C::optConquistarMundo) ? QStringLiteral("C") : QStringLiteral("M");
                break;
            }
        }
    });
}

} // namespace cliente
