#include "Mensajes.h"

#include "Errores.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace mdlInterfase {

// Nothing is thrown on the way: a peer that floods malformed messages must
// cost a report each, not an exception's unwinding each.
long ConvertirCodigo(const QString& texto, short& codigo)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok) {
        // Digits that do not fit are an overflow, anything else a type mismatch.
        bool digitos = !texto.isEmpty();
        for (qsizetype i = 0; i < texto.size(); ++i)
            digitos = digitos && (texto[i].isDigit() || (i == 0 && texto[i] == u'-' && texto.size() > 1));
        return digitos ? ErrDesbordamiento : ErrTiposNoCoinciden;
    }
    if (valor < std::numeric_limits<short>::min() || valor > std::numeric_limits<short>::max())
        return ErrDesbordamiento;
    codigo = static_cast<short>(valor);
    return 0;
}

namespace {

const QString kInvalido = QStringLiteral("Argumento o llamada a procedimiento no válida");

QString DescripcionDe(long numero)
{
    return numero == ErrDesbordamiento ? QStringLiteral("Desbordamiento") : QStringLiteral("No coinciden los tipos");
}

// Parses one message and dispatches it; the run-time error of a code that is
// no 16-bit number (nothing is dispatched then), else 0.
long Interpretar(const QString& texto, const Distribuidor& distribuir)
{
    const qsizetype n = texto.size();
    // Reads from desde up to the next "|" or the last character, neither taken.
    auto leer = [&](qsizetype desde, QString& valor) {
        qsizetype j = desde;
        while (j < n - 1 && texto[j] != u'|')
            ++j;
        valor = texto.mid(desde, j - desde);
        return j + 1;
    };
    QString textoCodigo;
    qsizetype pos = n > 0 ? leer(0, textoCodigo) : 0;
    short codigo = 0;
    if (const long error = ConvertirCodigo(textoCodigo, codigo))
        return error;
    QStringList campos;
    while (pos < n) {
        QString campo;
        pos = leer(pos, campo);
        campos.append(campo);
    }
    if (campos.isEmpty())
        campos.append(QString());
    distribuir(codigo, campos);
    return 0;
}

// Splits the framed bytes of one or more messages and hands each on.
void SepararBytes(const QByteArray& bytes, const Distribuidor& distribuir, const QString& rutina,
                  const QString& modulo)
{
    auto reportar = [&](long numero, const QString& descripcion) {
        ReportarError({rutina, modulo, descripcion, numero, QStringLiteral("mdlInterfase")});
    };
    qsizetype inicio = bytes.indexOf('#');
    if (inicio != 0)
        reportar(ErrArgumentoInvalido, kInvalido);
    while (inicio >= 0) {
        const qsizetype siguiente = bytes.indexOf('#', inicio + 1);
        const qsizetype fin = siguiente < 0 ? bytes.size() : siguiente;
        const QString texto = QString::fromUtf8(bytes.constData() + inicio + 1, fin - inicio - 1);
        try {
            if (const long error = Interpretar(texto, distribuir))
                reportar(error, DescripcionDe(error));
        } catch (const ErrorEjecucion& e) {
            reportar(e.numero(), e.descripcion());
        } catch (const std::exception& e) {
            reportar(ErrArgumentoInvalido, QString::fromLocal8Bit(e.what()));
        }
        inicio = siguiente;
    }
}

} // namespace

QString TextoCampo(const QVariant& v)
{
    if (v.isNull())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("Uso no válido de Null"));
    return v.toString();
}

QString ArmarMensajeVector(int codigo, const QStringList& campos)
{
    QString texto = QStringLiteral("#") + QString::number(codigo) + u'|';
    for (const QString& campo : campos) {
        texto += campo;
        texto += u'|';
    }
    return texto;
}

void InterpretarMensaje(const QString& texto, const Distribuidor& distribuir)
{
    if (const long error = Interpretar(texto, distribuir))
        throw ErrorEjecucion(error, DescripcionDe(error));
}

void SepararMensajes(const QString& texto, const Distribuidor& distribuir, const QString& rutina,
                     const QString& modulo)
{
    SepararBytes(texto.toUtf8(), distribuir, rutina, modulo);
}

bool BufferRecepcion::Agregar(const QByteArray& bytes, const Distribuidor& distribuir, const QString& rutina,
                              const QString& modulo)
{
    const qsizetype antes = pendiente_.size();
    pendiente_ += bytes;
    retenido_ = false;
    // Only the new bytes are looked at: where each message in them starts, so
    // that every message is measured, and how many "|" the last one has so far.
    // Text before the first "#" counts as a message of its own.
    qsizetype largo = -1; // where the first message over the limit starts
    qsizetype desde = std::max<qsizetype>(inicio_, 0);
    auto medir = [&](qsizetype hasta) {
        if (largo < 0 && hasta - desde > Limite)
            largo = desde;
    };
    for (qsizetype p = pendiente_.indexOf('#', antes); p >= 0; p = pendiente_.indexOf('#', p + 1)) {
        medir(p);
        desde = inicio_ = p;
        avance_ = {};
    }
    medir(pendiente_.size());
    const QByteArrayView nuevos(pendiente_.constData() + antes, bytes.size());
    if (inicio_ >= antes)
        barras_ = QByteArrayView(pendiente_).sliced(inicio_).count('|');
    else
        barras_ += nuevos.count('|');
    if (largo >= 0) {
        const QByteArray antesDelLargo = pendiente_.first(largo);
        Vaciar();
        if (!antesDelLargo.isEmpty())
            SepararBytes(antesDelLargo, distribuir, rutina, modulo);
        ReportarError({rutina, modulo, QStringLiteral("Mensaje demasiado largo: se cierra la conexión"),
                       ErrMensajeDemasiadoLargo, QStringLiteral("mdlInterfase")});
        return false;
    }
    // The complete messages run from the start to here: up to the last "#", or
    // to the end when the judge hands the last message on.
    qsizetype finCompletos = std::max<qsizetype>(inicio_, 0);
    if (pendiente_.endsWith('|')) {
        // The code's own "|" is not a field's.
        const Juicio juicio = inicio_ < 0 || !juez_
                                  ? Juicio::Entregar
                                  : juez_(QByteArrayView(pendiente_).sliced(inicio_ + 1), barras_ - 1, avance_);
        if (juicio == Juicio::Entregar)
            finCompletos = pendiente_.size();
        else
            retenido_ = juicio == Juicio::Retener;
    }
    if (finCompletos > 0) {
        QByteArray mensajes;
        if (finCompletos == pendiente_.size()) {
            mensajes = std::exchange(pendiente_, QByteArray());
            inicio_ = -1;
            barras_ = 0;
            avance_ = {};
        } else {
            // What stays is the last message from its "#", in no more room than it needs.
            mensajes = pendiente_.first(finCompletos);
            pendiente_ = pendiente_.sliced(finCompletos);
            inicio_ = 0;
        }
        SepararBytes(mensajes, distribuir, rutina, modulo);
    }
    return true;
}

void BufferRecepcion::Liberar(const Distribuidor& distribuir, const QString& rutina, const QString& modulo)
{
    if (!retenido_)
        return;
    const QByteArray retenido = std::exchange(pendiente_, QByteArray());
    Vaciar();
    SepararBytes(retenido, distribuir, rutina, modulo);
}

void BufferRecepcion::EntregarAlCierre(const Distribuidor& distribuir, const QString& rutina, const QString& modulo)
{
    QByteArray resto = std::exchange(pendiente_, QByteArray());
    const qsizetype ultimo = inicio_;
    Vaciar();
    if (resto.isEmpty())
        return;
    // The parser would take a field cut short for a whole one, dropping its last character.
    const bool cortado = !resto.endsWith('|');
    if (cortado)
        resto.truncate(std::max<qsizetype>(ultimo, 0));
    if (!resto.isEmpty())
        SepararBytes(resto, distribuir, rutina, modulo);
    if (cortado)
        ReportarError({rutina, modulo, QStringLiteral("Mensaje cortado: la conexión se cerró antes de su final"),
                       ErrSubindice, QStringLiteral("mdlInterfase")});
}

bool BufferRecepcion::TerminarAlCierre(const Distribuidor& distribuir, const QString& rutina, const QString& modulo)
{
    if (retenido_) {
        Liberar(distribuir, rutina, modulo);
        return false;
    }
    const bool cortado = !pendiente_.isEmpty();
    Vaciar();
    return cortado;
}

void BufferRecepcion::Vaciar()
{
    pendiente_ = QByteArray();
    inicio_ = -1;
    barras_ = 0;
    avance_ = {};
    retenido_ = false;
}

} // namespace mdlInterfase
