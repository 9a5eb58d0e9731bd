#include "Mensajes.h"

#include "Errores.h"

#include <limits>

namespace mdlInterfase {

namespace {

const QString kInvalido = QStringLiteral("Argumento o llamada a procedimiento no válida");

short ConvertirCodigo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok) {
        // Digits that do not fit are an overflow, anything else a type mismatch.
        bool digitos = !texto.isEmpty();
        for (qsizetype i = 0; i < texto.size(); ++i)
            digitos = digitos && (texto[i].isDigit() || (i == 0 && texto[i] == u'-' && texto.size() > 1));
        if (digitos)
            throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        throw ErrorEjecucion(ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    }
    if (valor < std::numeric_limits<short>::min() || valor > std::numeric_limits<short>::max())
        throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<short>(valor);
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
            InterpretarMensaje(texto, distribuir);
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
    const short codigo = ConvertirCodigo(textoCodigo);
    QStringList campos;
    while (pos < n) {
        QString campo;
        pos = leer(pos, campo);
        campos.append(campo);
    }
    if (campos.isEmpty())
        campos.append(QString());
    distribuir(codigo, campos);
}

void SepararMensajes(const QString& texto, const Distribuidor& distribuir, const QString& rutina,
                     const QString& modulo)
{
    SepararBytes(texto.toUtf8(), distribuir, rutina, modulo);
}

bool BufferRecepcion::Agregar(const QByteArray& bytes, const Distribuidor& distribuir, const QString& rutina,
                              const QString& modulo)
{
    pendiente_ += bytes;
    retenido_ = false;
    const qsizetype ultimo = pendiente_.lastIndexOf('#');
    qsizetype completo = ultimo < 0 ? 0 : ultimo;
    if (pendiente_.endsWith('|')) {
        const bool corto = ultimo >= 0 && completo_ &&
                           !completo_(QString::fromUtf8(pendiente_.constData() + ultimo + 1, pendiente_.size() - ultimo - 1));
        if (corto)
            retenido_ = true;
        else
            completo = pendiente_.size();
    }
    if (completo > 0) {
        const QByteArray listo = pendiente_.left(completo);
        pendiente_.remove(0, completo);
        SepararBytes(listo, distribuir, rutina, modulo);
    }
    if (pendiente_.size() > Limite) {
        Vaciar();
        ReportarError({rutina, modulo, QStringLiteral("Mensaje demasiado largo: se cierra la conexión"),
                       ErrMensajeDemasiadoLargo, QStringLiteral("mdlInterfase")});
        return false;
    }
    return true;
}

void BufferRecepcion::Liberar(const Distribuidor& distribuir, const QString& rutina, const QString& modulo)
{
    if (!retenido_)
        return;
    retenido_ = false;
    const QByteArray listo = pendiente_;
    pendiente_.clear();
    SepararBytes(listo, distribuir, rutina, modulo);
}

} // namespace mdlInterfase
