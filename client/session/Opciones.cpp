// The game's options and the defaults as the server sent them, the options
// dialog's controls they are shown in and read back from, and sending them.
#include "mdlCliente.h"

namespace cliente {

namespace {

using C = ControlOpcion;

enum class Forma { Texto, Ronda, Destruir, Modo };

struct Mapeo {
    std::int16_t id;
    C control;
    Forma forma;
};

// The options the dialog shows, by id; any other id is kept and sent back as it came.
constexpr Mapeo kMapeo[] = {
    {1, C::txtDuracion, Forma::Texto},        {2, C::txtTolerancia, Forma::Texto},
    {10, C::txtPrimeraRonda, Forma::Texto},   {11, C::txtSegundaRonda, Forma::Texto},
    {12, C::optRotativa, Forma::Ronda},       {20, C::txtTarjetaPropio, Forma::Texto},
    {21, C::txtAfrica, Forma::Texto},         {22, C::txtANorte, Forma::Texto},
    {23, C::txtASur, Forma::Texto},           {24, C::txtAsia, Forma::Texto},
    {25, C::txtEuropa, Forma::Texto},         {26, C::txtOceania, Forma::Texto},
    {30, C::chkDestruir, Forma::Destruir},    {31, C::optConquistarMundo, Forma::Modo},
    {32, C::txtObjetivoComun, Forma::Texto},  {40, C::txtTropasInicio, Forma::Texto},
    {50, C::txtBonusCanje1, Forma::Texto},    {51, C::txtBonusCanje2, Forma::Texto},
    {52, C::txtBonusCanje3, Forma::Texto},    {53, C::txtBonusCanjeIncremento, Forma::Texto},
};

const Mapeo* BuscarMapeo(std::int16_t id)
{
    for (const Mapeo& m : kMapeo)
        if (m.id == id)
            return &m;
    return nullptr;
}

QString Normalizado(const QString& valor)
{
    return valor.trimmed().toUpper();
}

Tabla<RegistroOpcion> LeerPares(const Catalogo::Leido& campos)
{
    Tabla<RegistroOpcion> opciones;
    for (int g = 0; g < campos.Grupos(); ++g)
        opciones.Agregar({static_cast<std::int16_t>(campos.EnteroGrupo(g, 0)), campos.TextoGrupo(g, 1)});
    return opciones;
}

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

void mdlCliente::sRecibirOpciones(const Catalogo::Leido& campos)
{
    Atrapar("sRecibirOpciones", [&] {
        // The flag is true right after a game was created or loaded: then the
        // administrator edits the options, later the others look at them.
        const bool nueva = campos.EnteroCola(0) != 0;
        vecOpciones = LeerPares(campos);
        if (nueva == blnAdministrador)
            MostrarFormulario(vista_.frmOpciones(), 0);
    });
}

void mdlCliente::sRecibirOpcionesDefault(const Catalogo::Leido& campos)
{
    Atrapar("sRecibirOpcionesDefault", [&] {
        if (campos.Grupos() == 0)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        vecOpcionesDefault = LeerPares(campos);
    });
}

void mdlCliente::cEnviarOpciones()
{
    Atrapar("cEnviarOpciones", [&] { EnviarCampos(Catalogo::EnviarOpciones, Pares(vecOpciones)); });
}

void mdlCliente::cEnviarOpcionesDefault()
{
    Atrapar("cEnviarOpcionesDefault", [&] { EnviarCampos(Catalogo::EnviarOpcionesDefault, Pares(vecOpcionesDefault)); });
}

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
                o.Valor = dialogo.Texto(m->control);
                break;
            case Forma::Ronda:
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
