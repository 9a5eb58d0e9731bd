#include "Catalogo.h"

#include "Despacho.h"
#include "Errores.h"

#include <algorithm>
#include <atomic>

namespace Catalogo {

namespace {

constexpr int kMax16 = 32767;

std::atomic<int> ultimoPais{255};

// A row's fields as the table lists them: a series stands for n like fields.
struct Serie {
    const char* nombre;
    int cuantos;
    Campo campo;
};

std::vector<Campo> Desplegar(std::initializer_list<Serie> series)
{
    std::vector<Campo> campos;
    for (const Serie& s : series)
        for (int k = 1; k <= s.cuantos; ++k) {
            Campo c = s.campo;
            c.indice = s.cuantos > 1 ? k : 0;
            campos.push_back(c);
        }
    return campos;
}

Definicion Fila(Codigo codigo, const char* nombre, Sentido sentido, Destino destino, std::initializer_list<Serie> campos,
                std::initializer_list<Serie> grupo, std::initializer_list<Serie> cola)
{
    return {codigo, nombre, sentido, destino, Desplegar(campos), Desplegar(grupo), Desplegar(cola)};
}

const std::vector<Definicion>& Tabla()
{
#define ZN_CAMPO(z_nombre, ...) ZN_CAMPO_I(z_nombre, 1, __VA_ARGS__)
#define ZN_SERIE(z_nombre, z_n, ...) ZN_CAMPO_I(z_nombre, z_n, __VA_ARGS__)
#define ZN_CAMPO_I(z_nombre, z_n, z_tipo, z_minimo, z_maximo, z_tope)                                              \
    Serie{#z_nombre, z_n, {#z_nombre, Tipo::z_tipo, z_minimo, z_maximo, Tope::z_tope}},
#define ZN_MENSAJE(z_sentido, z_nombre, z_destino, z_campos, z_grupo, z_cola)                                      \
    Fila(z_nombre, #z_nombre, Sentido::z_sentido, Destino::z_destino, {z_campos}, {z_grupo}, {z_cola}),
    static const std::vector<Definicion> tabla = {
#include "CatalogoTabla.h"
    };
#undef ZN_CAMPO_I
    return tabla;
}

int Maximo(const Campo& c)
{
    return c.tope == Tope::Paises ? ultimoPais.load() : c.maximo;
}

QString Nombre(const Definicion& d, const Campo& c)
{
    QString nombre = QString::number(d.codigo) + u' ' + QString::fromUtf8(d.nombre) + u'.' + QString::fromUtf8(c.nombre);
    if (c.indice > 0)
        nombre += QString::number(c.indice);
    return nombre;
}

Falla Comprobar(const Definicion& d, const Campo& c, const QString& texto, QString& detalle)
{
    switch (c.tipo) {
    case Tipo::Texto:
    case Tipo::Libre:
    case Tipo::Partida:
        return Falla::Ninguna;
    case Tipo::Marca: {
        const QString m = texto.trimmed().toUpper();
        if (m == u"S" || m == u"N")
            return Falla::Ninguna;
        detalle = Nombre(d, c) + QStringLiteral(": se esperaba S o N");
        return Falla::FueraDeRango;
    }
    case Tipo::EnteroOpcional:
        if (texto.trimmed().isEmpty())
            return Falla::Ninguna;
        [[fallthrough]];
    case Tipo::Entero: {
        bool ok = false;
        const int v = texto.trimmed().toInt(&ok);
        if (!ok || v < -32768 || v > kMax16) {
            detalle = Nombre(d, c) + QStringLiteral(": no es un número");
            return Falla::NoNumerico;
        }
        if (v < c.minimo || v > Maximo(c)) {
            detalle = Nombre(d, c) + QStringLiteral(": fuera de rango");
            return Falla::FueraDeRango;
        }
        return Falla::Ninguna;
    }
    }
    return Falla::Ninguna;
}

// Field i of the bytes of a message after its "#" that has n fields (the
// code's own "|" comes first, every field is followed by its "|"), searched
// from the end: the judge reads only the last few fields this way.
QString CampoDesdeElFinal(QByteArrayView mensaje, qsizetype i, qsizetype n)
{
    qsizetype hasta = mensaje.size() - 1;
    for (qsizetype j = n - 1; j > i; --j)
        hasta = mensaje.lastIndexOf('|', hasta - 1);
    const qsizetype desde = mensaje.lastIndexOf('|', hasta - 1) + 1;
    return QString::fromUtf8(mensaje.sliced(desde, hasta - desde));
}

// Whether a field's text could stand where the field stands. A saved game of
// the list is empty or starts with its date: a shorter text after the
// entries is the list's flag.
bool Cabe(const Definicion& d, const Campo& c, const QString& texto)
{
    if (c.tipo == Tipo::Partida)
        return texto.isEmpty() || texto.size() >= 10;
    QString detalle;
    return Comprobar(d, c, texto, detalle) == Falla::Ninguna;
}

// The fields a message needs at least: all but the last ones that may be missing.
qsizetype Minimos(const Definicion& d)
{
    qsizetype n = static_cast<qsizetype>(d.campos.size() + d.cola.size());
    const std::vector<Campo>& ultimos = d.cola.empty() ? d.campos : d.cola;
    for (auto c = ultimos.rbegin(); c != ultimos.rend() && c->tipo == Tipo::Libre; ++c)
        --n;
    return n;
}

int ANumero(const QString& texto)
{
    return texto.trimmed().toInt();
}

bool AMarca(const QString& texto)
{
    return texto.trimmed().toUpper() == u"S";
}

} // namespace

const std::vector<Definicion>& Todas()
{
    return Tabla();
}

const Definicion* Buscar(int codigo, Sentido sentido)
{
    for (const Definicion& d : Tabla())
        if (d.codigo == codigo && d.sentido == sentido)
            return &d;
    return nullptr;
}

mdlInterfase::Juicio MensajeCompleto(Sentido sentido, QByteArrayView mensaje, qsizetype n,
                                     mdlInterfase::BufferRecepcion::Avance& avance)
{
    using mdlInterfase::Juicio;
    // The code is a short number before the first "|"; anything else names no message of the table.
    const qsizetype fin = mensaje.first(std::min<qsizetype>(mensaje.size(), 8)).indexOf('|');
    bool ok = false;
    const int codigo = fin < 0 ? 0 : mensaje.first(fin).toInt(&ok);
    const Definicion* d = ok ? Buscar(codigo, sentido) : nullptr;
    if (!d)
        return Juicio::Entregar;
    // A message carries at least one field: its code's "|" alone is not its end.
    if (n == 0)
        return Juicio::Esperar;
    const qsizetype cabeza = static_cast<qsizetype>(d->campos.size());
    const qsizetype cola = static_cast<qsizetype>(d->cola.size());
    const qsizetype tam = static_cast<qsizetype>(d->grupo.size());
    const qsizetype fijos = cabeza + cola;
    if (tam == 0 && n >= std::max<qsizetype>(fijos, 1))
        return Juicio::Entregar;
    auto lugar = [&](qsizetype i) -> const Campo& {
        const size_t k = static_cast<size_t>(i - cabeza);
        return i < cabeza ? d->campos[static_cast<size_t>(i)] : tam > 0 ? d->grupo[k % static_cast<size_t>(tam)] : d->cola[k];
    };

    // The fields that stand where they are however the message goes on: the
    // leading ones, and those before its last trailing fields. One that
    // fails there fails whatever follows, and the message is handed on at
    // once to be refused. Only the empty field right after the leading ones,
    // with just the trailing fields after it, may be an empty group instead.
    const qsizetype ciertos = tam == 0 ? n : std::max(std::min(n, cabeza), n - cola);
    bool marcaVacio = false;
    if (avance.campos == 0)
        avance.bytes = fin + 1;
    while (avance.campos < ciertos) {
        const qsizetype hasta = mensaje.indexOf('|', avance.bytes);
        const QByteArrayView texto = mensaje.sliced(avance.bytes, hasta - avance.bytes);
        if (!Cabe(*d, lugar(avance.campos), QString::fromUtf8(texto))) {
            marcaVacio = tam > 0 && avance.campos == cabeza && texto.isEmpty() && n == fijos + 1;
            if (!marcaVacio)
                return Juicio::Entregar;
            break;
        }
        ++avance.campos;
        avance.bytes = hasta + 1;
    }
    if (tam == 0)
        return n >= Minimos(*d) ? Juicio::Retener : Juicio::Esperar;

    // Could the message end here? Its group must be whole repetitions (none
    // at all, or the one empty field), and its trailing fields must hold
    // what they may.
    const qsizetype medio = n - fijos;
    const bool vacio = n > cabeza && medio <= 1 && CampoDesdeElFinal(mensaje, cabeza, n).isEmpty();
    bool terminaAqui = medio >= 0 && (marcaVacio ? medio == 1 : medio % tam == 0 || (medio == 1 && vacio));
    for (qsizetype k = 0; k < cola && terminaAqui; ++k)
        terminaAqui = Cabe(*d, d->cola[static_cast<size_t>(k)], CampoDesdeElFinal(mensaje, n - cola + k, n));

    // Could more follow? The first of its last fields would then stand in
    // the group (or, empty right after the leading ones, be the empty group
    // with the trailing fields still to come).
    bool podriaSeguir = !marcaVacio || n <= fijos;
    if (!marcaVacio && cola > 0 && n - cola >= cabeza) {
        const QString siguiente = CampoDesdeElFinal(mensaje, n - cola, n);
        podriaSeguir = Cabe(*d, lugar(n - cola), siguiente) || (n - cola == cabeza && siguiente.isEmpty());
    }
    if (!podriaSeguir)
        return Juicio::Entregar;
    return terminaAqui ? Juicio::Retener : Juicio::Esperar;
}

bool ParaTodos(const QString& texto)
{
    const qsizetype fin = texto.indexOf(u'|');
    bool ok = false;
    const int codigo = texto.startsWith(u'#') && fin > 1 ? QStringView(texto).sliced(1, fin - 1).toInt(&ok) : 0;
    const Definicion* d = ok ? Buscar(codigo, Sentido::DelServidor) : nullptr;
    return d && d->destino == Destino::Todos;
}

long ErrorDeFalla(Falla falla)
{
    switch (falla) {
    case Falla::Ninguna:
        return 0;
    case Falla::Desconocido:
        return mdlInterfase::ErrArgumentoInvalido;
    case Falla::Incompleto:
        return mdlInterfase::ErrSubindice;
    case Falla::NoNumerico:
        return mdlInterfase::ErrTiposNoCoinciden;
    case Falla::FueraDeRango:
        return mdlInterfase::ErrDesbordamiento;
    }
    return 0;
}

void EstablecerUltimoPais(int ultimo)
{
    ultimoPais = ultimo;
}

int UltimoPais()
{
    return ultimoPais;
}

void Leido::Comprobar(Codigo codigo, Sentido sentido) const
{
    if (!definicion || definicion->codigo != codigo || definicion->sentido != sentido)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                           QStringLiteral("Campos leídos como los de otro mensaje (") +
                                               QString::number(codigo) + u')');
}

void Leido::LeerCampo(int& i, int& v) const
{
    v = ANumero(campos[i++]);
}

void Leido::LeerCampo(int& i, std::optional<int>& v) const
{
    const QString& texto = campos[i++];
    v = texto.trimmed().isEmpty() ? std::nullopt : std::optional<int>(ANumero(texto));
}

void Leido::LeerCampo(int& i, QString& v) const
{
    v = i < campos.size() ? campos[i] : QString();
    ++i;
}

void Leido::LeerCampo(int& i, bool& v) const
{
    v = AMarca(campos[i++]);
}

Falla Leer(Sentido sentido, int codigo, const QStringList& campos, Leido& leido, QString& detalle)
{
    const Definicion* d = Buscar(codigo, sentido);
    if (!d) {
        detalle = QStringLiteral("código desconocido ") + QString::number(codigo);
        return Falla::Desconocido;
    }
    const int n = static_cast<int>(campos.size());
    const int cabeza = static_cast<int>(d->campos.size());
    const int cola = static_cast<int>(d->cola.size());
    const int tam = static_cast<int>(d->grupo.size());
    int grupos = 0;
    if (tam > 0) {
        const int medio = n - cabeza - cola;
        // A group repeated no time travels as one empty field, or as nothing.
        const bool vacio = medio == 1 && campos[cabeza].isEmpty();
        if (medio < 0 || (!vacio && medio % tam != 0)) {
            detalle = QString::number(codigo) + u' ' + QString::fromUtf8(d->nombre) + QStringLiteral(": faltan campos");
            return Falla::Incompleto;
        }
        grupos = vacio ? 0 : medio / tam;
    } else if (n < Minimos(*d)) {
        detalle = QString::number(codigo) + u' ' + QString::fromUtf8(d->nombre) + QStringLiteral(": faltan campos");
        return Falla::Incompleto;
    }
    const int inicioCola = tam > 0 ? n - cola : cabeza;

    // Number faults come before range faults, whatever their position.
    Falla peor = Falla::Ninguna;
    QString detallePeor;
    auto comprobar = [&](const Campo& c, int i) {
        QString det;
        const Falla f = Comprobar(*d, c, campos[i], det);
        if (f == Falla::NoNumerico && peor != Falla::NoNumerico) {
            peor = f;
            detallePeor = det;
        } else if (f == Falla::FueraDeRango && peor == Falla::Ninguna) {
            peor = f;
            detallePeor = det;
        }
    };
    for (int i = 0; i < std::min(cabeza, n); ++i)
        comprobar(d->campos[i], i);
    for (int g = 0; g < grupos; ++g)
        for (int k = 0; k < tam; ++k)
            comprobar(d->grupo[k], cabeza + g * tam + k);
    for (int k = 0; k < cola; ++k)
        comprobar(d->cola[k], inicioCola + k);
    if (peor != Falla::Ninguna) {
        detalle = detallePeor;
        return peor;
    }
    leido.definicion = d;
    leido.campos = campos;
    leido.grupos_ = grupos;
    leido.inicioCola_ = inicioCola;
    return Falla::Ninguna;
}

QString Armar(Sentido sentido, Codigo codigo, const QStringList& campos)
{
    QStringList reales = campos;
    const Definicion* d = Buscar(codigo, sentido);
    if (d) {
        const qsizetype fijos = static_cast<qsizetype>(d->campos.size() + d->cola.size());
        // An empty group, and a message without fields, travel as one empty field.
        if (!d->grupo.empty() && reales.size() == fijos)
            reales.insert(static_cast<qsizetype>(d->campos.size()), QString());
        else if (d->grupo.empty() && fijos == 0 && reales.isEmpty())
            reales.append(QString());
    }
    Leido leido;
    QString detalle;
    if (Leer(sentido, codigo, reales, leido, detalle) != Falla::Ninguna)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                           QStringLiteral("Mensaje mal armado: ") + detalle);
    return mdlInterfase::ArmarMensajeVector(codigo, reales);
}

QStringList Desacuerdos(Sentido sentido, const std::vector<int>& atendidos, const std::vector<int>& ignorados)
{
    QStringList desacuerdos;
    auto veces = [](const std::vector<int>& lista, int codigo) { return std::count(lista.begin(), lista.end(), codigo); };
    for (const Definicion& d : Tabla()) {
        if (d.sentido != sentido)
            continue;
        const auto n = veces(atendidos, d.codigo) + veces(ignorados, d.codigo);
        if (n == 0)
            desacuerdos << QStringLiteral("%1 %2 no tiene manejador").arg(d.codigo).arg(QString::fromUtf8(d.nombre));
        else if (n > 1)
            desacuerdos << QStringLiteral("%1 %2 figura %3 veces").arg(d.codigo).arg(QString::fromUtf8(d.nombre)).arg(n);
    }
    for (const auto* lista : {&atendidos, &ignorados})
        for (int codigo : *lista)
            if (!Buscar(codigo, sentido))
                desacuerdos << QStringLiteral("%1 no se recibe en este sentido").arg(codigo);
    return desacuerdos;
}

} // namespace Catalogo
