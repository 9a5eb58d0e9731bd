/*
 * Splits the bar-separated start text into fields and turns them into a ParametrosVP, or into a
 * message naming the first problem found. Splitting skips empty fields, so positions are only
 * meaningful once the field count has been checked. After that the fields are validated in text
 * order and stored one by one.
 */
#include "Parametros.h"

#include "Validacion.h"

#include <QRegularExpression>

namespace mdlVP {

// A field opens at its first character after a bar, which is why repeated bars add nothing. With
// maximo 2, "|a||b|c" gives an empty element, "a" and "b"; "c" would open a third field and ends
// the loop.
QStringList SepararParametros(const QString& texto, int maximo)
{
    QStringList campos(maximo + 1);
    int cantidad = 0;
    bool dentro = false;
    for (const QChar c : texto) {
        if (c == u'|') {
            dentro = false;
            continue;
        }
        if (!dentro) {
            if (cantidad == maximo)
                break;
            ++cantidad;
            dentro = true;
        }
        campos[cantidad].append(c);
    }
    return campos.mid(0, cantidad + 1);
}

namespace {

// A plain decimal number within the bounds (no sign, no blanks).
std::optional<int> Numero(const QString& texto, int minimo, int maximo)
{
    // Six digits reach 999999 at most, so the conversion to int cannot overflow before the bounds
    // are tested.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,6}$"));
    if (!digitos.match(texto).hasMatch())
        return std::nullopt;
    const int valor = texto.toInt();
    if (valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

// Checks only characters and length; the colon lets IPv6 addresses through. Whether the host
// exists shows up when connecting.
bool ServidorValido(const QString& texto)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9._:\\-]{1,253}$"));
    return nombre.match(texto).hasMatch();
}

} // namespace

std::optional<ParametrosVP> LeerParametros(const QString& texto, QString& motivo)
{
    const QStringList f = SepararParametros(texto, 6);
    // Element 0 counts in the size, so six fields make 7. A field left empty is skipped and the
    // later ones shift down, so it is reported here as 5 fields.
    if (f.size() < 7) {
        motivo = QStringLiteral("se esperaban 6 campos y hay %1").arg(f.size() - 1);
        return std::nullopt;
    }
    ParametrosVP p;
    const auto puerto = Numero(f[1], 1, 65535);
    if (!puerto) {
        motivo = QStringLiteral("el puerto debe ser un número de 1 a 65535");
        return std::nullopt;
    }
    p.puerto = static_cast<std::uint16_t>(*puerto);
    if (!ServidorValido(f[2])) {
        motivo = QStringLiteral("el servidor no es un nombre ni una dirección válida");
        return std::nullopt;
    }
    p.servidor = f[2];
    if (!mdlInterfase::ValidaNombre(f[3])) {
        motivo = QStringLiteral("el apodo debe tener de 1 a %1 caracteres, sin ' | # @").arg(Reglas::LargoMaximoNombre);
        return std::nullopt;
    }
    p.apodo = f[3];
    const auto color = Numero(f[4], 1, 6);
    if (!color) {
        motivo = QStringLiteral("el color debe ser un número de 1 a 6");
        return std::nullopt;
    }
    p.color = static_cast<std::int16_t>(*color);
    const auto agresividad = Numero(f[5], 0, 100);
    const auto actitud = Numero(f[6], 0, 100);
    // Both percents share one message, so they are tested together.
    if (!agresividad || !actitud) {
        motivo = QStringLiteral("la agresividad y la actitud deben ser números de 0 a 100");
        return std::nullopt;
    }
    p.agresividad = *agresividad;
    p.actitud = *actitud;
    return p;
}

QString LineaUso()
{
    return QStringLiteral("Uso: ZentarNet_Virtual_Player \"|puerto|servidor|apodo|color|agresividad|actitud\"");
}

} // namespace mdlVP
