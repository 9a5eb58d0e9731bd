/*
 * Supplies sample messages in both directions and the tools to test how a receiver copes when one
 * arrives in two pieces. Bytes turns a sample into what travels, Entero reads it back as the
 * reference, and PuntosDeCorte picks places to split it. PodriaSerEntero asks the catalogue
 * whether a first piece would pass for a whole message, and CorteQueLoParte tries every split on a
 * fresh reception buffer and reports the first that goes wrong.
 */
#include "Muestras.h"

#include "Mensajes.h"

#include <set>

namespace soporte {

using Catalogo::Sentido;

const std::vector<Muestra>& Muestras()
{
    using namespace Catalogo;
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. A code may appear several times with different fields, to cover its short and long
    // forms.
    static const std::vector<Muestra> m = {
        {Sentido::AlServidor, TipoPartida, {"1"}},
        {Sentido::AlServidor, PartidaGuardada, {"@ACTUAL@"}},
        {Sentido::AlServidor, AltaJugador, {"3", "Ana"}},
        {Sentido::AlServidor, PedirConexionesActuales, {}},
        {Sentido::AlServidor, BajarServidor, {}},
        {Sentido::AlServidor, IAA, {}},
        {Sentido::AlServidor, EnviarOpciones, {"1", "3", "2", "10", "12", "R", "31", "M"}, true},
        {Sentido::AlServidor, EnviarOpcionesDefault, {"1", "3", "21", "6"}, true},
        {Sentido::AlServidor, CambiarAdm, {"2"}},
        {Sentido::AlServidor, Resincronizar, {}},
        {Sentido::AlServidor, ReconectarJugador, {"3"}},
        {Sentido::AlServidor, PedirPartidasGuardadas, {}},
        {Sentido::AlServidor, EliminarPartida, {"Partida1"}},
        {Sentido::AlServidor, GuardarPartida, {"Partida1"}},
        {Sentido::AlServidor, IniciarPartida, {}},
        {Sentido::AlServidor, FinTurno, {}},
        {Sentido::AlServidor, AgregarTropas, {"12", "5"}},
        {Sentido::AlServidor, Atacar, {"12", "13"}},
        {Sentido::AlServidor, Mover, {"12", "13", "3", "1"}},
        {Sentido::AlServidor, TomarTarjeta, {}},
        {Sentido::AlServidor, CobrarTarjeta, {"12"}},
        {Sentido::AlServidor, CanjearTarjeta, {"12", "13", "14"}},
        {Sentido::AlServidor, MensajeChatSaliente, {"Buen ataque, ¿seguimos mañana?"}},

        {Sentido::DelServidor, ConfirmarAdm, {}},
        {Sentido::DelServidor, PartidasGuardadas, {"2024-05-01Partida1", "2024-05-02@ACTUAL@", "0"}},
        {Sentido::DelServidor, PartidasGuardadas, {"1"}},
        {Sentido::DelServidor, ConexionesActuales, {"@Ana", "", "", "", "Beto", "", "1", "0", "0", "0", "2", "0", "2"}},
        {Sentido::DelServidor, ConfirmarAlta, {"0", "3", "Ana"}},
        {Sentido::DelServidor, AYA, {}},
        {Sentido::DelServidor, ActualizarPais, {"12", "3", "5", "0"}},
        {Sentido::DelServidor, MostrarMision, {"Ocupar Asia completa y 2 países de Oceanía.", "4", "0", "12", "N", "6", "0", "2", "N"}, true},
        {Sentido::DelServidor, MostrarMision, {"Conquistar el mundo"}},
        {Sentido::DelServidor, EnviarOpciones, {"1", "3", "2", "10", "12", "R", "20", "0", "-1"}},
        {Sentido::DelServidor, EnviarOpciones, {"0"}},
        {Sentido::DelServidor, EnviarOpcionesDefault, {"1", "3", "2", "10", "40", "1"}, true},
        {Sentido::DelServidor, EnviarOpcionesDefault, {}},
        {Sentido::DelServidor, ConfirmarBajaAdm, {}},
        {Sentido::DelServidor, ActualizarEstadoTurno, {"5"}},
        {Sentido::DelServidor, AckGuardarPartida, {"-99"}},
        {Sentido::DelServidor, MostrarError, {"No es su turno.", "-1"}},
        {Sentido::DelServidor, ActualizarRonda, {"3", "1", "5", "2"}, true},
        {Sentido::DelServidor, InicioTurno, {"3", "180"}},
        {Sentido::DelServidor, ConfirmarInicioPartida, {}},
        {Sentido::DelServidor, InformarInicioTurno, {"3", "180"}},
        {Sentido::DelServidor, InformarTropasDisponibles, {"3", "5", "", "", "3", "", "", ""}},
        {Sentido::DelServidor, ConfirmarFinTurno, {"-1"}},
        {Sentido::DelServidor, ActualizarTipoRonda, {"1"}},
        {Sentido::DelServidor, AckAtacar, {"6", "3", "0", "4", "0", "0", "12", "3", "5", "13", "2", "1"}},
        {Sentido::DelServidor, AckMover, {"12", "3", "4", "13", "3", "2", "1"}},
        {Sentido::DelServidor, ActualizarTarjetasJugadores, {"3", "2"}},
        {Sentido::DelServidor, MostrarTarjeta, {"12", "1", "N"}},
        {Sentido::DelServidor, AckCobrarTarjeta, {"12", "3", "7"}},
        {Sentido::DelServidor, AckCanjearTarjeta, {"12", "13", "14"}},
        {Sentido::DelServidor, MisionCumplida, {"3", "Conquistar 30 países correspondientes al objetivo común."}},
        {Sentido::DelServidor, AckAgregarTropas, {"0"}},
        {Sentido::DelServidor, ActualizarCanjesJugador, {"3", "2"}},
        {Sentido::DelServidor, MensajeChatEntrante, {"3", "Buen ataque, ¿seguimos mañana?"}},
    };
    return m;
}

// Returns copies, in the order of the table.
std::vector<Muestra> MuestrasHacia(Sentido sentido)
{
    std::vector<Muestra> muestras;
    for (const Muestra& m : Muestras())
        if (m.sentido == sentido)
            muestras.push_back(m);
    return muestras;
}

QByteArray Bytes(const Muestra& m)
{
    // Letters such as "¿" or "í" take two bytes in UTF-8, so a cut counted in bytes can fall
    // inside a character.
    return Catalogo::Armar(m.sentido, m.codigo, m.campos).toUtf8();
}

Recibido Entero(const QByteArray& bytes)
{
    std::vector<Recibido> mensajes;
    const auto guardar = [&mensajes](int codigo, const QStringList& campos) { mensajes.push_back({codigo, campos}); };
    mdlInterfase::SepararMensajes(QString::fromUtf8(bytes), guardar, QStringLiteral("Entero"), QStringLiteral("soporte"));
    // Only the first message is returned; at() throws if the bytes yielded none, rather than hand
    // back an empty one.
    return mensajes.at(0);
}

// Each point is the length of the first piece. Without CadaByte, "#501|3|Hola|" gives 1, 3, 5, 6,
// 7 and 9: after the "#", inside the code, after each bar that has something behind it, and within
// each field.
std::vector<qsizetype> PuntosDeCorte(const QByteArray& bytes, Cortes cortes)
{
    // The set hands the points back in ascending order and without repeats.
    std::set<qsizetype> puntos;
    if (cortes == Cortes::CadaByte) {
        // From 1 to one less than the size, so neither piece is ever empty.
        for (qsizetype i = 1; i < bytes.size(); ++i)
            puntos.insert(i);
    } else {
        const qsizetype codigo = bytes.indexOf('|');
        puntos.insert(1);
        puntos.insert((1 + codigo + 1) / 2);
        // The bar that ends the message is no cutting point, as nothing would be left for the
        // second piece.
        for (qsizetype p = codigo; p >= 0 && p + 1 < bytes.size(); p = bytes.indexOf('|', p + 1)) {
            puntos.insert(p + 1);
            const qsizetype fin = bytes.indexOf('|', p + 1);
            // An empty field has no middle. In a field of one character the middle rounds up to
            // its end, so the cut falls between the character and its bar.
            if (fin > p + 1)
                puntos.insert((p + 1 + fin + 1) / 2);
        }
    }
    return {puntos.begin(), puntos.end()};
}

bool PodriaSerEntero(Sentido sentido, const QByteArray& primera)
{
    // A piece that stops inside a field, such as "#501|3|Ho", is ruled out here; only one whose
    // last field is closed goes on to the catalogue.
    if (!primera.endsWith('|'))
        return false;
    // The "#" is dropped first. As the piece ends in a bar, the last part of the split is empty:
    // "#501|3|" gives "501", "3" and "", and the field list below leaves out the first and the
    // last.
    const QStringList partes = QString::fromUtf8(primera.mid(1)).split(u'|');
    bool ok = false;
    const int codigo = partes.value(0).toInt(&ok);
    if (!ok)
        return false;
    // The code alone is read as one empty field.
    const QStringList campos = partes.size() > 2 ? partes.mid(1, partes.size() - 2) : QStringList{QString()};
    Catalogo::Leido leido;
    QString detalle;
    // Only the verdict counts; what Leer puts in leido and detalle is discarded.
    return Catalogo::Leer(sentido, codigo, campos, leido, detalle) == Catalogo::Falla::Ninguna;
}

// Returns an empty text when every cut delivers the message once, whole, and only after its second
// piece. Otherwise it describes the first bad cut: both pieces, then what was delivered, as
// code[fields].
QString CorteQueLoParte(Sentido sentido, const QByteArray& bytes)
{
    // Held as a list of one, so the comparison below also fails on an extra message or on none.
    const std::vector<Recibido> entero = {Entero(bytes)};
    for (qsizetype corte = 1; corte < bytes.size(); ++corte) {
        std::vector<Recibido> entregados;
        const mdlInterfase::Distribuidor guardar = [&](int codigo, const QStringList& campos) {
            entregados.push_back({codigo, campos});
        };
        // A new buffer for each cut, so nothing left by one split can affect the next.
        mdlInterfase::BufferRecepcion buffer(Catalogo::JuezDe(sentido));
        buffer.Agregar(bytes.left(corte), guardar, QStringLiteral("r"), QStringLiteral("m"));
        // A first piece the buffer reports as held is left in it to wait for the rest; any other
        // is released at once, which shows whether it comes out too early.
        if (!buffer.Retenido())
            buffer.Liberar(guardar, QStringLiteral("r"), QStringLiteral("m"));
        const bool antes = !entregados.empty();
        buffer.Agregar(bytes.mid(corte), guardar, QStringLiteral("r"), QStringLiteral("m"));
        // Nothing more will come, so this release does not ask Retenido first.
        buffer.Liberar(guardar, QStringLiteral("r"), QStringLiteral("m"));
        // antes is checked apart from the comparison, because a message delivered too early is a
        // failure even if the final list matches.
        if (antes || entregados != entero) {
            QStringList textos;
            for (const Recibido& r : entregados)
                textos << QString::number(r.codigo) + u'[' + r.campos.join(u',') + u']';
            return QString::fromUtf8(bytes.left(corte)) + QStringLiteral(" / ") + QString::fromUtf8(bytes.mid(corte)) +
                   QStringLiteral(": ") + (antes ? QStringLiteral("before its rest ") : QString()) + textos.join(u' ');
        }
    }
    return QString();
}

} // namespace soporte
