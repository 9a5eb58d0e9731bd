// The games' handlers: a new working game, the list of saved games, loading,
// saving and deleting, and the options. Each request's writes happen in one
// transaction, through the games' rules (sala/Sala.h), before anything is sent.
#include "Sala.h"
#include "Validacion.h"
#include "mdlServidor.h"

#include <map>

namespace mdlServidor {

namespace {

const QString kPartidaEnCurso = QStringLiteral("En el servidor se está ejecutando una partida.");
const QString kPartidaInexistente = QStringLiteral("La partida indicada no existe.");
const QString kPartidaActual = QStringLiteral("No se puede eliminar la partida que se está usando.");
const QString kPartidaSinIniciar = QStringLiteral("Imposible cargar la partida dado que la misma no fue iniciada.");

qlonglong Partida()
{
    return static_cast<qlonglong>(intPartidaActual);
}

} // namespace

void sPartidaNueva(int remitente)
{
    Atrapar(QStringLiteral("sPartidaNueva"), [&] {
        if (lngEstadoServidor == EjecutandoPartida) {
            sEnviarError(kPartidaEnCurso, remitente, -1);
            return;
        }
        {
            mdlInterfase::Transaccion t;
            const qlonglong id = CrearPartidaActual();
            t.Confirmar();
            intPartidaActual = static_cast<long>(id);
        }
        // The registrations went with the old working game.
        for (int i = 1; i <= intCantConexiones(); ++i)
            AsignarColor(i, 0);
        sEnviarOpcionesDefault(intIndiceAdm);
        sEnviarOpciones(0, -1);
    });
}

void sEnviarPartidasGuardadas(int /*remitente*/, int lista)
{
    Atrapar(QStringLiteral("sEnviarPartidasGuardadas"), [&] {
        QStringList campos = EntradasPartidas();
        campos.append(QString::number(lista));
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::PartidasGuardadas, campos),
                      intIndiceAdm);
    });
}

void sPartidaGuardada(int remitente, const QString& nombre)
{
    Atrapar(QStringLiteral("sPartidaGuardada"), [&] {
        if (!EsAdministrador(remitente))
            return;
        if (lngEstadoServidor == EjecutandoPartida) {
            sEnviarError(kPartidaEnCurso, remitente, -1);
            return;
        }
        const QVariant id = IdDePartida(nombre);
        if (id.isNull()) {
            sEnviarError(kPartidaInexistente, remitente, -1);
            return;
        }
        // A game saved before it started has no board: once loaded nothing could be played.
        if (!PartidaIniciada(id.toLongLong())) {
            sEnviarError(kPartidaSinIniciar, remitente, -1);
            return;
        }
        const long anterior = intPartidaActual;
        intPartidaActual = static_cast<long>(id.toLongLong());
        // Whether it is the working game is decided by its id, not by how the name was written.
        const QVariant idActual = IdPartidaActual();
        if (idActual.isNull() || idActual.toLongLong() != id.toLongLong()) {
            if (!GuardarPartidaComo(Partida(), kPartidaActualNombre)) {
                intPartidaActual = anterior;
                EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, -99), remitente);
                return;
            }
        }
        for (int i = 1; i <= intCantConexiones(); ++i)
            AsignarColor(i, 0);
        CambiarEstadoServidor(EjecutandoPartida);
        AlCargarPartida();
        sEnviarOpcionesDefault(intIndiceAdm);
        sEnviarOpciones(0, -1);
    });
}

void sGuardarPartida(int remitente, const QString& nombre, bool responder)
{
    Atrapar(QStringLiteral("sGuardarPartida"), [&] {
        const int r = remitente;
        if (r != intIndiceAdm) {
            EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, -1), r);
            return;
        }
        // Before any game there is nothing to save: a refusal, not a fault.
        const bool bien = mdlInterfase::ValidaNombre(nombre) && intPartidaActual > 0 &&
                          GuardarPartidaComo(Partida(), nombre);
        if (!bien || responder)
            EnviarMensaje(Catalogo::AlCliente(Catalogo::AckGuardarPartida, bien ? 0 : -99), r);
    });
}

void sEliminarPartida(int remitente, const QString& nombre)
{
    Atrapar(QStringLiteral("sEliminarPartida"), [&] {
        if (!EsAdministrador(remitente))
            return;
        if (PartidaSeLlama(Partida(), nombre)) {
            sEnviarError(kPartidaActual, remitente, -1);
            return;
        }
        EliminarPartidas(nombre);
        sEnviarPartidasGuardadas(remitente, 1);
    });
}

void sEnviarOpciones(int destino, int indicador)
{
    Atrapar(QStringLiteral("sEnviarOpciones"), [&] {
        QStringList campos = ParesDeOpciones(Partida());
        campos.append(QString::number(indicador));
        EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::EnviarOpciones, campos), destino);
    });
}

void sEnviarOpcionesDefault(int destino)
{
    Atrapar(QStringLiteral("sEnviarOpcionesDefault"), [&] {
        EnviarMensaje(
            Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::EnviarOpcionesDefault, ParesDeOpciones(0)), destino);
    });
}

namespace {
// Stores every pair of a 303 or 304 in one game's rows: all of them or none.
// The options the game would then have are checked as its start checks them,
// so no value that a rule could not use is ever stored, during a game either.
template <class Opciones>
bool RecibirOpciones(const QString& rutina, int remitente, const Opciones& opciones, qlonglong partida)
{
    if (!EsAdministrador(remitente))
        return false;
    bool guardadas = false;
    Atrapar(rutina, [&] {
        std::map<int, QString> resultado;
        const QStringList actuales = ParesDeOpciones(partida);
        for (qsizetype i = 0; i + 1 < actuales.size(); i += 2)
            resultado[actuales[i].toInt()] = actuales[i + 1];
        bool textos = true;
        for (const auto& o : opciones) {
            textos = textos && (mdlInterfase::ValidaTextoDeJugador(o.valor, Reglas::LargoMaximoValorOpcion) || o.valor.trimmed().isEmpty());
            resultado[o.opcion] = o.valor;
        }
        const auto valor = [&](int opcion) {
            const auto it = resultado.find(opcion);
            return it == resultado.end() ? QString() : it->second;
        };
        if (!textos || !OpcionesEnRango(valor)) {
            sEnviarError(kValorFueraDeRango, remitente, -1);
            return;
        }
        std::vector<std::pair<int, QString>> pares;
        for (const auto& o : opciones)
            pares.emplace_back(o.opcion, o.valor);
        mdlInterfase::Transaccion t;
        GuardarOpciones(partida, pares);
        t.Confirmar();
        guardadas = true;
    });
    return guardadas;
}
} // namespace

void sRecibirOpciones(int remitente, const Catalogo::Pedido::EnviarOpciones& m)
{
    if (RecibirOpciones(QStringLiteral("sRecibirOpciones"), remitente, m.grupo, Partida()))
        sEnviarOpciones(0, 0);
}

void sRecibirOpcionesDefault(int remitente, const Catalogo::Pedido::EnviarOpcionesDefault& m)
{
    RecibirOpciones(QStringLiteral("sRecibirOpcionesDefault"), remitente, m.grupo, 0);
}

} // namespace mdlServidor
