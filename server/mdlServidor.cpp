#include "mdlServidor.h"

#include "Anfitrion.h"
#include "VistaServidor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <list>

namespace mdlServidor {

long intPartidaActual = 0;
long lngEstadoServidor = EsperandoAdm;
const QStringList vecEstadosServidor = {QStringLiteral("Esperando Adm"), QStringLiteral("Configurando Servidor"),
                                        QStringLiteral("Esperando Jugadores"), QStringLiteral("Ejecutando Partida")};
int intIndiceAdm = 1;
int intIndiceActual = 0;
short intTiempoRestante = 9999;
QStringList vecNombresColores;
QStringList vecNombresPaises;
QStringList vecNombresContinentes;

namespace {

VistaServidor* vista = nullptr;

// One record per probe, so that a probe started inside another's wait keeps
// its own answer.
struct Espera {
    int indice;
    quint64 generacion;
    int respuesta = 0;  // 0 waiting, 1 answered, -1 no answer
    QEventLoop* bucle = nullptr;
};
std::list<Espera*> esperas;

void Terminar(Espera& e, int respuesta)
{
    if (e.respuesta == 0) {
        e.respuesta = respuesta;
        e.bucle->quit();
    }
}

Anfitrion* Host()
{
    return Anfitrion::Actual();
}

QTimer& TimerTurno()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [] { Atrapar(QStringLiteral("tmrTurno_Timer"), [] { TickTurno(); }); });
    }
    return *timer;
}

// Names 1..6 from a one-column query; a short table stops at its first missing row.
void CargarNombresSeis(const QString& rutina, const QString& sql, QStringList& destino)
{
    destino = QStringList(7, QString());
    Atrapar(rutina, [&] {
        mdlInterfase::Recordset rs = mdlInterfase::EjecutarConsulta(sql);
        QStringList lista;
        mdlInterfase::RecordsetAVector(rs, 0, lista);
        for (int i = 1; i <= 6; ++i) {
            if (i - 1 >= lista.size() || rs.RecordCount() < i)
                throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                                   QStringLiteral("Subíndice fuera del intervalo"));
            destino[i] = lista[i - 1];
        }
    });
}

} // namespace

void EstablecerVista(VistaServidor* v)
{
    vista = v;
}

int intCantConexiones()
{
    return Host() ? Host()->Cantidad() : 0;
}

bool SocketAbierto(int indice)
{
    return Host() && Host()->Abierto(indice);
}

int IndiceAColor(int indice)
{
    if (!Host() || indice < 0 || indice > Host()->Cantidad()) {
        ReportErr(QStringLiteral("IndiceAColor"), kModulo, QStringLiteral("Subíndice fuera del intervalo"),
                  mdlInterfase::ErrSubindice, QStringLiteral("ZentarNet_Server"));
        return 0;
    }
    return Host()->Color(indice);
}

int ColorAIndice(int color)
{
    if (!Host())
        return 0;
    for (int i = 1; i <= Host()->Cantidad(); ++i)
        if (Host()->Color(i) == color)
            return i;
    return 0;
}

void AsignarColor(int indice, int color)
{
    if (Host())
        Host()->AsignarColor(indice, color);
}

quint64 GeneracionConexion(int indice)
{
    return Host() ? Host()->Generacion(indice) : 0;
}

void TerminarServidor()
{
    if (Host())
        Host()->MarcarTerminando();
    if (vista)
        vista->Descargar();
    else
        QCoreApplication::quit();
}

void CerrarConexion(int indice)
{
    if (Host())
        Host()->Cerrar(indice);
}

void EnviarMensaje(const QString& texto, int indice)
{
    Atrapar(QStringLiteral("EnviarMensaje"), [&] {
        if (!Host())
            return;
        if (indice < 0 || indice > Host()->Cantidad())
            throw mdlInterfase::ErrorEjecucion(340, QStringLiteral("El elemento de la matriz de controles no existe"));
        const QByteArray datos = texto.toUtf8();
        // A connection that can no longer carry data is closed; the others still get the text.
        auto enviar = [&](int i) {
            if (Host()->Abierto(i) && !Host()->Enviar(i, datos))
                Host()->Cerrar(i);
        };
        if (indice != 0) {
            enviar(indice);
        } else {
            for (int i = 1; i <= Host()->Cantidad(); ++i)
                enviar(i);
        }
    });
    if (vista)
        vista->MostrarEnviado(texto);
}

void EnviarAColor(const QString& texto, int color)
{
    const int indice = ColorAIndice(color);
    if (color >= 1 && indice != 0)
        EnviarMensaje(texto, indice);
}

void sEnviarError(const QString& texto, int indice, int codigo)
{
    Atrapar(QStringLiteral("sEnviarError"),
            [&] { EnviarMensaje(Catalogo::AlCliente(Catalogo::MostrarError, texto, codigo), indice); });
}

bool EsAdministrador(int remitente)
{
    if (remitente == intIndiceAdm && remitente != 0)
        return true;
    sEnviarError(kNoEsAdministrador, remitente, -1);
    return false;
}

void CambiarEstadoServidor(long estado)
{
    lngEstadoServidor = estado;
    if (vista && estado >= 0 && estado < vecEstadosServidor.size())
        vista->MostrarEstado(vecEstadosServidor[estado]);
}

bool estaVivo(int indice)
{
    const int remitente = intIndiceActual;
    if (!Host() || Host()->Terminando())
        return false;
    QEventLoop bucle;
    Espera espera{indice, Host()->Generacion(indice), 0, &bucle};
    esperas.push_back(&espera);
    EnviarMensaje(Catalogo::AlCliente(Catalogo::AYA), indice);
    QTimer tiempo;
    tiempo.setSingleShot(true);
    QObject::connect(&tiempo, &QTimer::timeout, [&] { Terminar(espera, -1); });
    // A connection that closes can no longer answer: the wait ends at once.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!Host() || !Host()->Abierto(indice) || Host()->Generacion(indice) != espera.generacion ||
            Host()->Terminando())
            Terminar(espera, -1);
    });
    tiempo.start(kTiempoEsperaAYA);
    vigia.start(50);
    if (espera.respuesta == 0)
        bucle.exec();
    esperas.remove(&espera);
    // The events handled during the wait changed the sender; it is this routine's again.
    intIndiceActual = remitente;
    return espera.respuesta == 1 && !(Host() && Host()->Terminando());
}

void sRecibirIAA(int indice)
{
    for (Espera* e : esperas)
        if (e->indice == indice && Host() && Host()->Generacion(indice) == e->generacion)
            Terminar(*e, 1);
}

void GuardarLog(const QString& texto)
{
    Atrapar(QStringLiteral("GuardarLog"), [&] {
        const QDateTime ahora = QDateTime::currentDateTime();
        const QLocale local;
        QString linea = local.toString(ahora.date(), QLocale::ShortFormat) + u' ' +
                        local.toString(ahora.time(), QLocale::LongFormat) + QStringLiteral(" - ") + texto;
        // Texts from the network may carry control characters; the list shows one line each.
        for (QChar& c : linea)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        if (vista)
            vista->AgregarLog(linea);
    });
}

void ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
               const QString& origen)
{
    const mdlInterfase::ErrorSistema error{rutina, modulo, descripcion, numero, origen};
    std::fprintf(stderr, "%s\n%s\n", qPrintable(mdlInterfase::TituloError(numero)),
                 qPrintable(mdlInterfase::TextoError(error)));
    std::fflush(stderr);
    if (vista)
        vista->MostrarError(error);
}

bool Atrapar(const QString& rutina, const std::function<void()>& cuerpo)
{
    return mdlInterfase::Atrapar(rutina, kModulo, cuerpo);
}

void CargarVectorColores()
{
    CargarNombresSeis(QStringLiteral("CargarVectorColores"), QStringLiteral("SELECT Col_Nombre FROM Colores ORDER BY Col_Id"),
                      vecNombresColores);
}

void CargarVectorPaises()
{
    vecNombresPaises.clear();
    Atrapar(QStringLiteral("CargarVectorPaises"), [] {
        mdlInterfase::Recordset rs =
            mdlInterfase::EjecutarConsulta(QStringLiteral("SELECT Pas_Nombre FROM Paises ORDER BY Pas_Id"));
        mdlInterfase::RecordsetAVector(rs, 0, vecNombresPaises);
        Catalogo::EstablecerUltimoPais(static_cast<int>(vecNombresPaises.size()) - 1);
    });
}

void CargarVectorContinentes()
{
    CargarNombresSeis(QStringLiteral("CargarVectorContinentes"),
                      QStringLiteral("SELECT Con_Nombre FROM Continentes ORDER BY Con_Id"), vecNombresContinentes);
}

QString NombreColor(int color)
{
    return color >= 0 && color < vecNombresColores.size() ? vecNombresColores[color] : QString();
}

QString NombrePais(int pais)
{
    return pais >= 0 && pais < vecNombresPaises.size() ? vecNombresPaises[pais] : QString();
}

QString ValorOpcion(int opcion)
{
    QString valor;
    Atrapar(QStringLiteral("ValorOpcion"), [&] {
        const QVariant v = mdlInterfase::EjecutarConsultaValor(
            QStringLiteral("SELECT Opc_Valor FROM Opciones WHERE Opc_Id = ? AND Par_Id = ?"),
            {opcion, static_cast<qlonglong>(intPartidaActual)});
        valor = v.isNull() ? QString() : v.toString();
    });
    return valor;
}

int ValorOpcionEntero(int opcion)
{
    bool ok = false;
    const int v = ValorOpcion(opcion).trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return v;
}

void MostrarEstadoJugadorActivo(const QString& texto)
{
    if (vista)
        vista->MostrarEstadoJugadorActivo(texto);
}

void MostrarTimer(int segundos)
{
    if (vista)
        vista->MostrarTimer(segundos);
}

void ProgramarTimerTurno(int intervaloMs)
{
    if (intervaloMs <= 0)
        TimerTurno().stop();
    else
        TimerTurno().start(intervaloMs);
}

} // namespace mdlServidor
