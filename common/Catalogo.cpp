#include "Catalogo.h"

#include "Errores.h"

#include <algorithm>
#include <atomic>

namespace Catalogo {

namespace {

constexpr int kMax16 = 32767;

std::atomic<int> cantidadPaises{255};

Campo E(const char* nombre, int minimo = -32768, int maximo = kMax16) { return {nombre, Tipo::Entero, minimo, maximo}; }
Campo Opcional(const char* nombre, int minimo, int maximo) { return {nombre, Tipo::EnteroOpcional, minimo, maximo}; }
Campo T(const char* nombre) { return {nombre, Tipo::Texto}; }
Campo M(const char* nombre) { return {nombre, Tipo::Marca}; }
Campo Pais(const char* nombre) { return {nombre, Tipo::Entero, 1, 0, Tope::Paises}; }
Campo Color(const char* nombre) { return E(nombre, 1, 6); }
Campo ColorONinguno(const char* nombre) { return E(nombre, 0, 6); }
Campo Cantidad(const char* nombre) { return E(nombre, 0, kMax16); }
Campo Dado(const char* nombre) { return E(nombre, 0, 6); }

using S = Sentido;
using D = Destino;

const std::vector<Definicion>& Tabla()
{
    static const std::vector<Definicion> tabla = {
        // Requests.
        {TipoPartida, "TipoPartida", S::AlServidor, D::Servidor, {E("tipo")}, {}, {}},
        {PartidaGuardada, "PartidaGuardada", S::AlServidor, D::Servidor, {T("nombre")}, {}, {}},
        {AltaJugador, "AltaJugador", S::AlServidor, D::Servidor, {Color("color"), T("apodo")}, {}, {}},
        {PedirConexionesActuales, "PedirConexionesActuales", S::AlServidor, D::Servidor, {}, {}, {}},
        {BajarServidor, "BajarServidor", S::AlServidor, D::Servidor, {}, {}, {}},
        {IAA, "IAA", S::AlServidor, D::Servidor, {}, {}, {}},
        {EnviarOpciones, "EnviarOpciones", S::AlServidor, D::Servidor, {}, {E("opcion"), T("valor")}, {}},
        {EnviarOpcionesDefault, "EnviarOpcionesDefault", S::AlServidor, D::Servidor, {}, {E("opcion"), T("valor")}, {}},
        {CambiarAdm, "CambiarAdm", S::AlServidor, D::Servidor, {Color("color")}, {}, {}},
        {Resincronizar, "Resincronizar", S::AlServidor, D::Servidor, {}, {}, {}},
        {ReconectarJugador, "ReconectarJugador", S::AlServidor, D::Servidor, {Color("color")}, {}, {}},
        {PedirPartidasGuardadas, "PedirPartidasGuardadas", S::AlServidor, D::Servidor, {}, {}, {}},
        {EliminarPartida, "EliminarPartida", S::AlServidor, D::Servidor, {T("nombre")}, {}, {}},
        {GuardarPartida, "GuardarPartida", S::AlServidor, D::Servidor, {T("nombre")}, {}, {}},
        {IniciarPartida, "IniciarPartida", S::AlServidor, D::Servidor, {}, {}, {}},
        {FinTurno, "FinTurno", S::AlServidor, D::Servidor, {}, {}, {}},
        {AgregarTropas, "AgregarTropas", S::AlServidor, D::Servidor, {Pais("pais"), E("cantidad")}, {}, {}},
        {Atacar, "Atacar", S::AlServidor, D::Servidor, {Pais("atacante"), Pais("atacado")}, {}, {}},
        {Mover, "Mover", S::AlServidor, D::Servidor,
         {Pais("origen"), Pais("destino"), E("cantidad"), E("modo", 0, 1)}, {}, {}},
        {TomarTarjeta, "TomarTarjeta", S::AlServidor, D::Servidor, {}, {}, {}},
        {CobrarTarjeta, "CobrarTarjeta", S::AlServidor, D::Servidor, {Pais("pais")}, {}, {}},
        {CanjearTarjeta, "CanjearTarjeta", S::AlServidor, D::Servidor, {Pais("pais1"), Pais("pais2"), Pais("pais3")}, {}, {}},
        {MensajeChatSaliente, "MensajeChatSaliente", S::AlServidor, D::Servidor, {T("texto")}, {}, {}},

        // Server messages.
        {ConfirmarAdm, "ConfirmarAdm", S::DelServidor, D::Administrador, {}, {}, {}},
        {PartidasGuardadas, "PartidasGuardadas", S::DelServidor, D::Administrador, {}, {T("partida")}, {E("lista", 0, 1)}},
        {ConexionesActuales, "ConexionesActuales", S::DelServidor, D::Todos,
         {T("apodo1"), T("apodo2"), T("apodo3"), T("apodo4"), T("apodo5"), T("apodo6"), E("estado1", 0, 2),
          E("estado2", 0, 2), E("estado3", 0, 2), E("estado4", 0, 2), E("estado5", 0, 2), E("estado6", 0, 2),
          E("partida", 1, 2)},
         {}, {}},
        {ConfirmarAlta, "ConfirmarAlta", S::DelServidor, D::Remitente, {E("resultado", -5, 0), ColorONinguno("color"), T("apodo")}, {}, {}},
        {AYA, "AYA", S::DelServidor, D::Remitente, {}, {}, {}},
        {ActualizarPais, "ActualizarPais", S::DelServidor, D::Todos,
         {Pais("pais"), ColorONinguno("color"), Cantidad("tropas"), E("tipo", 0, 4)}, {}, {}},
        {MostrarMision, "MostrarMision", S::DelServidor, D::Color, {T("texto")},
         {E("continente", 0, 6), ColorONinguno("destruir"), Cantidad("paises"), M("limitrofes")}, {}},
        {EnviarOpciones, "EnviarOpciones", S::DelServidor, D::Todos, {}, {E("opcion"), T("valor")}, {E("indicador", -1, 0)}},
        {EnviarOpcionesDefault, "EnviarOpcionesDefault", S::DelServidor, D::Administrador, {}, {E("opcion"), T("valor")}, {}},
        {ConfirmarBajaAdm, "ConfirmarBajaAdm", S::DelServidor, D::Remitente, {}, {}, {}},
        {ActualizarEstadoTurno, "ActualizarEstadoTurno", S::DelServidor, D::Remitente, {E("estado", 0, 11)}, {}, {}},
        {AckGuardarPartida, "AckGuardarPartida", S::DelServidor, D::Remitente, {E("resultado", -99, 0)}, {}, {}},
        {MostrarError, "MostrarError", S::DelServidor, D::Remitente, {T("texto"), E("codigo", -1, 1)}, {}, {}},
        {ActualizarRonda, "ActualizarRonda", S::DelServidor, D::Todos, {}, {Color("color")}, {}},
        {InicioTurno, "InicioTurno", S::DelServidor, D::Todos, {Color("color"), E("segundos")}, {}, {}},
        {ConfirmarInicioPartida, "ConfirmarInicioPartida", S::DelServidor, D::Todos, {}, {}, {}},
        {InformarInicioTurno, "InformarInicioTurno", S::DelServidor, D::Todos, {Color("color"), E("segundos")}, {}, {}},
        {InformarTropasDisponibles, "InformarTropasDisponibles", S::DelServidor, D::Todos,
         {Color("color"), Opcional("libres", 0, kMax16), Opcional("continente1", 0, kMax16),
          Opcional("continente2", 0, kMax16), Opcional("continente3", 0, kMax16), Opcional("continente4", 0, kMax16),
          Opcional("continente5", 0, kMax16), Opcional("continente6", 0, kMax16)},
         {}, {}},
        {ConfirmarFinTurno, "ConfirmarFinTurno", S::DelServidor, D::Color, {E("motivo", -1, 0)}, {}, {}},
        {ActualizarTipoRonda, "ActualizarTipoRonda", S::DelServidor, D::Todos, {E("tipo", 0, 2)}, {}, {}},
        {AckAtacar, "AckAtacar", S::DelServidor, D::Todos,
         {Dado("atacante1"), Dado("atacante2"), Dado("atacante3"), Dado("defensor1"), Dado("defensor2"),
          Dado("defensor3"), Pais("atacante"), Color("colorAtacante"), Cantidad("tropasAtacante"), Pais("atacado"),
          Color("colorAtacado"), Cantidad("tropasAtacado")},
         {}, {}},
        {AckMover, "AckMover", S::DelServidor, D::Todos,
         {Pais("origen"), Color("colorOrigen"), Cantidad("tropasOrigen"), Pais("destino"), Color("colorDestino"),
          Cantidad("tropasDestino"), E("modo", 0, 1)},
         {}, {}},
        {ActualizarTarjetasJugadores, "ActualizarTarjetasJugadores", S::DelServidor, D::Todos,
         {Color("color"), Cantidad("tarjetas")}, {}, {}},
        {MostrarTarjeta, "MostrarTarjeta", S::DelServidor, D::Color, {Pais("pais"), E("figura", 1, 4), M("cobrada")}, {}, {}},
        {AckCobrarTarjeta, "AckCobrarTarjeta", S::DelServidor, D::Todos, {Pais("pais"), Color("color"), Cantidad("tropas")}, {}, {}},
        {AckCanjearTarjeta, "AckCanjearTarjeta", S::DelServidor, D::Remitente, {Pais("pais1"), Pais("pais2"), Pais("pais3")}, {}, {}},
        {MisionCumplida, "MisionCumplida", S::DelServidor, D::Todos, {Color("color"), T("mision")}, {}, {}},
        {AckAgregarTropas, "AckAgregarTropas", S::DelServidor, D::Todos, {E("cero", 0, 0)}, {}, {}},
        {ActualizarCanjesJugador, "ActualizarCanjesJugador", S::DelServidor, D::Todos, {Color("color"), Cantidad("canjes")}, {}, {}},
        {MensajeChatEntrante, "MensajeChatEntrante", S::DelServidor, D::Todos, {ColorONinguno("color"), T("texto")}, {}, {}},
    };
    return tabla;
}

int Maximo(const Campo& c)
{
    return c.tope == Tope::Paises ? cantidadPaises.load() : c.maximo;
}

QString Nombre(const Definicion& d, const Campo& c)
{
    return QString::number(d.codigo) + u' ' + QString::fromUtf8(d.nombre) + u'.' + QString::fromUtf8(c.nombre);
}

Falla Comprobar(const Definicion& d, const Campo& c, const QString& texto, QString& detalle)
{
    switch (c.tipo) {
    case Tipo::Texto:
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

int ANumero(const QString& texto)
{
    return texto.trimmed().toInt();
}

bool AMarca(const QString& texto)
{
    return texto.trimmed().toUpper() == u"S";
}

void FueraDeTabla(const char* que)
{
    throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Subíndice fuera del intervalo (") +
                                                                         QString::fromUtf8(que) + u')');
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

bool MensajeCompleto(Sentido sentido, const QString& mensaje)
{
    const qsizetype fin = mensaje.indexOf(u'|');
    bool ok = false;
    const int codigo = fin < 0 ? 0 : mensaje.left(fin).toInt(&ok);
    const Definicion* d = ok ? Buscar(codigo, sentido) : nullptr;
    if (!d)
        return true;
    // Each field is followed by its "|"; the code's own "|" is not a field's.
    const qsizetype campos = mensaje.count(u'|') - 1;
    const qsizetype fijos = static_cast<qsizetype>(d->campos.size() + d->cola.size());
    if (d->grupo.empty())
        return campos >= std::max<qsizetype>(fijos, 1);
    const qsizetype repetidos = campos - fijos;
    return repetidos >= 1 && (repetidos == 1 || repetidos % static_cast<qsizetype>(d->grupo.size()) == 0);
}

void EstablecerCantidadPaises(int cantidad)
{
    cantidadPaises = cantidad;
}

int CantidadPaises()
{
    return cantidadPaises;
}

int Leido::Posicion(int g, int k) const
{
    const int tam = static_cast<int>(definicion->grupo.size());
    if (g < 0 || g >= grupos_ || k < 0 || k >= tam)
        FueraDeTabla("grupo");
    return static_cast<int>(definicion->campos.size()) + g * tam + k;
}

int Leido::Entero(int i) const
{
    if (i < 0 || i >= cabeza_)
        FueraDeTabla("campo");
    return ANumero(campos[i]);
}

const QString& Leido::Texto(int i) const
{
    if (i < 0 || i >= cabeza_)
        FueraDeTabla("campo");
    return campos[i];
}

bool Leido::Marca(int i) const
{
    return AMarca(Texto(i));
}

bool Leido::Vacio(int i) const
{
    return Texto(i).trimmed().isEmpty();
}

int Leido::EnteroGrupo(int g, int k) const
{
    return ANumero(campos[Posicion(g, k)]);
}

const QString& Leido::TextoGrupo(int g, int k) const
{
    return campos[Posicion(g, k)];
}

bool Leido::MarcaGrupo(int g, int k) const
{
    return AMarca(campos[Posicion(g, k)]);
}

int Leido::EnteroCola(int k) const
{
    if (k < 0 || k >= static_cast<int>(definicion->cola.size()))
        FueraDeTabla("cola");
    return ANumero(campos[inicioCola_ + k]);
}

Falla Leer(Sentido sentido, int codigo, const QStringList& campos, Leido& leido, QString& detalle, int primeros)
{
    const Definicion* d = Buscar(codigo, sentido);
    if (!d) {
        detalle = QStringLiteral("código desconocido ") + QString::number(codigo);
        return Falla::Desconocido;
    }
    const int n = static_cast<int>(campos.size());
    const bool parcial = primeros >= 0 && primeros <= static_cast<int>(d->campos.size());
    const int cabeza = parcial ? primeros : static_cast<int>(d->campos.size());
    const int cola = parcial ? 0 : static_cast<int>(d->cola.size());
    const int tam = parcial ? 0 : static_cast<int>(d->grupo.size());
    int grupos = 0;
    if (tam > 0) {
        const int medio = n - cabeza - cola;
        // A group repeated no time travels as one empty field.
        const bool vacio = medio == 1 && campos[cabeza].isEmpty();
        if (medio < 0 || (!vacio && medio % tam != 0)) {
            detalle = QString::number(codigo) + u' ' + QString::fromUtf8(d->nombre) + QStringLiteral(": faltan campos");
            return Falla::Incompleto;
        }
        grupos = vacio ? 0 : medio / tam;
    } else if (n < cabeza + cola) {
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
    for (int i = 0; i < cabeza; ++i)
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
    leido.cabeza_ = cabeza;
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

} // namespace Catalogo
