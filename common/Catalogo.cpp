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

// Whether a field's text could stand where the field stands.
bool Cabe(const Definicion& d, const Campo& c, const QString& texto)
{
    QString detalle;
    return Comprobar(d, c, texto, detalle) == Falla::Ninguna;
}

// A saved game of the list shorter than the ten characters its date takes
// (the empty entry of an empty list is not). The server lists every game
// after its date, or ten blanks for one without, so only a sender that lists
// an undated game by its bare name sends one.
bool Corta(const Campo& c, const QString& texto)
{
    return c.tipo == Tipo::Partida && !texto.isEmpty() && texto.size() < 10;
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

// The definition of a message's code, read as the parser reads it (once for
// each message: avance keeps it); null for a code the table has not in that
// direction, or no 16-bit number.
const Definicion* DefinicionDe(Sentido sentido, QByteArrayView mensaje, mdlInterfase::BufferRecepcion::Avance& avance)
{
    if (avance.bytes == 0) {
        const qsizetype fin = mensaje.indexOf('|');
        short codigo = 0;
        if (mdlInterfase::ConvertirCodigo(QString::fromUtf8(mensaje.first(fin)), codigo) != 0)
            return nullptr;
        avance.codigo = codigo;
        avance.bytes = fin + 1;
    }
    return Buscar(avance.codigo, sentido);
}

// The judge's answer for a message that could end where it stands
// (puedeTerminar) and whose next fields could still belong to it (puedeSeguir).
mdlInterfase::Juicio Veredicto(bool puedeTerminar, bool puedeSeguir)
{
    using mdlInterfase::Juicio;
    if (!puedeSeguir)
        return Juicio::Entregar;
    return puedeTerminar ? Juicio::Retener : Juicio::Esperar;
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

// The judge's answers by example: the bytes of a message after its "#", and
// its verdict (E Entregar, R Retener, W Esperar). Each row is also a case of
// the judge's tests.
//   requests
//   108||            E  its one field: nothing more belongs to it
//   108|             R  the code alone is read as one empty field, and that field may still come
//   102|             W  read as one empty field it has no game type: the type is still to come
//   410|5|           W  a fixed layout short of a field
//   410|5|7|         E
//   00000411|3|      W  the code is read as the parser reads it: 411, short of a field
//   303|1|           W  cut inside a pair
//   303|1|5|         R  whole, or more pairs to come
//   303|x|           E  no option id, not even with more pairs: refused at once
//   303||            E  the empty group, whole only as it stands
//   303|             R  the code alone: the empty group
//   server messages
//   405|3|           W
//   405|9|           E  no colour: never whole
//   399|Texto|       R  its code may be missing
//   302|Texto||      E  the empty group: no objective rows
//   302|Texto|4|0|   W  cut inside an objective
//   302|Texto|4|0|0|N|  R  whole, or more objectives
//   302|Texto|9|0|0|N|4|0|0|N|  E  a repetition that fails fails however many follow it
//   303||            W  the empty group, its flag still to come
//   303||0|          E
//   303|1|3|5|       W  5 is no flag but may be an option
//   303|1|3|0|       E  0 is no option: the flag ends it
//   103|2001-12-15a| W  a saved game: more of them or the flag to come
//   103|2001-12-15a|0|  E  after entries that begin with their date, a short field is the flag
//   103||1|          E  the empty list and its flag
//   103|          a|2001-12-15b|1|  E  a game without a date, listed after ten blanks
//   103|2001-12-15a|x|  E  there, a short field that is no flag: refused
//   103|1|           R  the flag, or a game listed by a bare name: nothing tells
//   103|abc|         W  a bare name: more entries or the flag to come
//   103|abc|def|1|   R  a list that shows a bare name cannot tell its flag from one
mdlInterfase::Juicio MensajeCompleto(Sentido sentido, QByteArrayView mensaje, qsizetype n,
                                     mdlInterfase::BufferRecepcion::Avance& avance)
{
    using mdlInterfase::Juicio;
    const Definicion* d = DefinicionDe(sentido, mensaje, avance);
    if (!d)
        return Juicio::Entregar;
    // The code alone is read as one empty field, and a field may still come.
    if (n == 0) {
        Leido leido;
        QString detalle;
        return Veredicto(Leer(sentido, d->codigo, {QString()}, leido, detalle) == Falla::Ninguna, true);
    }
    const qsizetype cabeza = static_cast<qsizetype>(d->campos.size());
    const qsizetype cola = static_cast<qsizetype>(d->cola.size());
    const qsizetype tam = static_cast<qsizetype>(d->grupo.size());
    const qsizetype fijos = cabeza + cola;
    // A fixed layout with all its fields: nothing more belongs to it.
    if (tam == 0 && n >= fijos)
        return Juicio::Entregar;
    auto lugar = [&](qsizetype i) -> const Campo& {
        const size_t k = static_cast<size_t>(i - cabeza);
        return i < cabeza ? d->campos[static_cast<size_t>(i)] : tam > 0 ? d->grupo[k % static_cast<size_t>(tam)] : d->cola[k];
    };

    // The fields that stand where they are however the message goes on: the
    // leading ones, and all but its last `cola` ones (those may be its
    // trailing fields or more of its group). One that fails there fails
    // whatever follows, and the message is handed on at once to be refused;
    // except an empty field right after the leading ones with just the
    // trailing fields after it, which can still be the empty group, then
    // whole only as it stands (soloGrupoVacio).
    const qsizetype asentados = tam == 0 ? n : std::max(std::min(n, cabeza), n - cola);
    bool soloGrupoVacio = false;
    while (avance.campos < asentados) {
        const qsizetype hasta = mensaje.indexOf('|', avance.bytes);
        const QString texto = QString::fromUtf8(mensaje.sliced(avance.bytes, hasta - avance.bytes));
        const Campo& campo = lugar(avance.campos);
        if (!Cabe(*d, campo, texto)) {
            soloGrupoVacio = tam > 0 && avance.campos == cabeza && texto.isEmpty() && n == fijos + 1;
            if (!soloGrupoVacio)
                return Juicio::Entregar;
            break;
        }
        avance.finAmbiguo = avance.finAmbiguo || Corta(campo, texto);
        ++avance.campos;
        avance.bytes = hasta + 1;
    }
    if (tam == 0)
        return Veredicto(n >= Minimos(*d), true);

    // Could it end here? Its group whole repetitions (none at all, or the one
    // empty field), and its trailing fields holding what they may.
    const qsizetype enGrupo = n - fijos;
    bool puedeTerminar =
        enGrupo >= 0 && (enGrupo % tam == 0 || (enGrupo == 1 && CampoDesdeElFinal(mensaje, cabeza, n).isEmpty()));
    for (qsizetype k = 0; k < cola && puedeTerminar; ++k)
        puedeTerminar = Cabe(*d, d->cola[static_cast<size_t>(k)], CampoDesdeElFinal(mensaje, n - cola + k, n));

    // Could more of it follow? The first of its last fields would then stand
    // in the group (or, empty right after the leading ones, be the empty
    // group with the trailing fields still to come). After saved games that
    // are none of them short, a short one is the list's flag.
    bool puedeSeguir = !soloGrupoVacio;
    if (puedeSeguir && cola > 0 && n - cola >= cabeza) {
        const qsizetype primero = n - cola;
        const Campo& campo = lugar(primero);
        const QString texto = CampoDesdeElFinal(mensaje, primero, n);
        const bool listaConFechas = primero > cabeza && !avance.finAmbiguo;
        puedeSeguir = (Cabe(*d, campo, texto) && !(listaConFechas && Corta(campo, texto))) ||
                      (primero == cabeza && texto.isEmpty());
    }
    return Veredicto(puedeTerminar, puedeSeguir);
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
