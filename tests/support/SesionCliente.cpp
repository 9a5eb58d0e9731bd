/*
 * Drives a whole client session without a window. A test first calls Iniciar, which fills in the
 * colours and countries, and then either connects over loopback or feeds wire text straight into
 * the dispatcher. PartidaIniciada takes that second path, so it needs no server, but it does need
 * the board Iniciar made. Both set-up steps end by clearing the recording view, leaving just what
 * the test itself causes.
 */
#include "SesionCliente.h"

#include "Soporte.h"

namespace soporte {

// sesion takes the view, clock and launcher in its constructor; as the last member it is built
// after them and destroyed before them.
SesionCliente::SesionCliente(const QString& carpeta)
    : sesion(vista, reloj, lanzador, carpeta.isEmpty() ? CarpetaStage() + QStringLiteral("/Cliente") : carpeta)
{
}

void SesionCliente::Iniciar()
{
    sesion.CargaInicialSesion();
    // Colours count from 1, so entry 0 is a filler that keeps each colour at its own index.
    constexpr std::uint32_t fichas[] = {0, 0x000000, 0xFF00FF, 0x0000FF, 0xFF0000, 0x00FFFF, 0x00FF00};
    constexpr std::uint32_t textos[] = {0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000};
    for (long c = 0; c <= 6; ++c) {
        sesion.vecColores(c) = fichas[c];
        sesion.vecColoresTexto(c) = textos[c];
    }
    sesion.vecPaises.Redim(51);
    for (long p = 1; p <= 50; ++p)
        sesion.vecPaises(p).Nombre = QStringLiteral("País %1").arg(p);
    Catalogo::EstablecerUltimoPais(50);
    sesion.blnMapaCargado = true;
    vista.Olvidar();
}

QString FechaEnCastellano(int anio, int mes, int dia)
{
    // mes runs from 1 to 12 and is not checked; 9 picks index 8, "sept", the one name with four
    // letters.
    static const char* const meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                        "jul", "ago", "sept", "oct", "nov", "dic"};
    return QStringLiteral("%1 %2 %3").arg(dia).arg(QString::fromLatin1(meses[mes - 1])).arg(anio);
}

QString FilaGuardada(int anio, int mes, int dia, const QString& nombre)
{
    return FechaEnCastellano(anio, mes, dia) + QStringLiteral(" - ") + nombre;
}

bool ConectarEn(cliente::mdlCliente& sesion, quint16 puerto, int msEspera)
{
    sesion.cConectar(QStringLiteral("127.0.0.1"), puerto);
    return EsperarQue([&sesion] { return sesion.Winsock1.Estado() == QAbstractSocket::ConnectedState; }, msEspera);
}

bool SesionCliente::Conectar(quint16 puerto, int msEspera)
{
    return ConectarEn(sesion, puerto, msEspera);
}

void RecibirEn(cliente::mdlCliente& sesion, const QString& texto)
{
    mdlInterfase::ReportadorLocal reporte(sesion.ReportadorSesion());
    mdlInterfase::SepararMensajes(
        texto, [&sesion](int codigo, const QStringList& campos) { sesion.DistribuirMensaje(codigo, campos); },
        QStringLiteral("Winsock1_DataArrival"), QStringLiteral("mdifrmPrincipal"));
}

void SesionCliente::Recibir(const QString& texto)
{
    RecibirEn(sesion, texto);
}

void SesionCliente::PartidaIniciada(std::int16_t color)
{
    // Thirteen fields: 0 to 5 hold names by colour and 6 to 11 a mark for each. Colour 2 sets
    // fields 1 and 7.
    QStringList lista(13, QStringLiteral("0"));
    for (int c = 0; c < 6; ++c)
        lista[c].clear();
    lista[color - 1] = QStringLiteral("Yo");
    lista[color + 5] = QStringLiteral("1");
    lista[12] = QStringLiteral("1");
    Recibir(mdlInterfase::ArmarMensajeVector(Catalogo::ConexionesActuales, lista) +
            QStringLiteral("#107|0|%1|Yo|#404||").arg(color));
    // The list above named the own colour alone, so the names are written directly here.
    for (int c = 1; c <= 6; ++c)
        sesion.vecJugadores(c).Nombre = c == color ? QStringLiteral("Yo") : QStringLiteral("Jugador %1").arg(c);
    QString reparto;
    // The remainder wraps after six: country 7 goes to colour 1 again and country 50 to colour 2,
    // so colours 1 and 2 hold nine countries and the others eight.
    for (int p = 1; p <= 50; ++p)
        reparto += QStringLiteral("#301|%1|%2|3|0|").arg(p).arg((p - 1) % 6 + 1);
    Recibir(reparto);
    vista.Olvidar();
}

} // namespace soporte
