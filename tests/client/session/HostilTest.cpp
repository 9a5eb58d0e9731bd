// A stand-in server that sends thousands of random hostile messages, cut at
// random points: the client reports what is wrong, keeps running and answers
// every keep-alive probe.
#include "AgrupadorErrores.h"
#include "Catalogo.h"
#include "SesionConectada.h"

#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <random>

using namespace soporte;

namespace {

class Hostil : public SesionConectada {
protected:
    QString Campo()
    {
        switch (azar() % 9) {
        case 0:
            return QString();
        case 1:
            return QString::number(static_cast<int>(azar() % 80) - 10);
        case 2:
            return QString::number(static_cast<int>(azar() % 8) - 1);
        case 3:
            return QString::number(static_cast<qint64>(azar()) * 7919);
        case 4:
            return QStringLiteral("<b>&amp;</b>");
        case 5:
            return QStringLiteral(" S ");
        case 6:
            return QStringLiteral("2001-12-15Partida");
        case 7:
            return QStringLiteral("@ACTUAL@");
        default:
            return QString(static_cast<int>(azar() % 40), QChar(0x41 + static_cast<int>(azar() % 60)));
        }
    }

    // A message of a code the server sends (or any code at all), with any fields.
    QString Mensaje()
    {
        const auto& todas = Catalogo::Todas();
        int codigo = static_cast<int>(azar() % 1000);
        if (azar() % 8 != 0) {
            const Catalogo::Definicion& d = todas[azar() % todas.size()];
            codigo = d.codigo;
        }
        if (codigo == Catalogo::AYA)
            codigo = Catalogo::ActualizarPais;
        QStringList campos;
        const int n = static_cast<int>(azar() % 16);
        for (int i = 0; i < n; ++i)
            campos.append(Campo());
        QString texto = mdlInterfase::ArmarMensajeVector(codigo, campos);
        if (azar() % 30 == 0)
            texto.prepend(QStringLiteral("basura"));
        if (azar() % 30 == 0)
            texto.chop(static_cast<int>(azar() % texto.size()));
        return texto;
    }

    std::mt19937 azar{20240613};
};

TEST_F(Hostil, MilesDeMensajesHostilesNoLoDetienen)
{
    s.vista.alInputBox = [this](const QString&, const QString&) {
        return azar() % 2 ? std::optional<QString>(Campo()) : std::nullopt;
    };
    int sondeos = 0;
    for (int lote = 0; lote < 60; ++lote) {
        QString texto;
        for (int i = 0; i < 60; ++i)
            texto += Mensaje();
        // Cut the batch at random points, as the network would.
        const QByteArray bytes = texto.toUtf8();
        qsizetype desde = 0;
        while (desde < bytes.size()) {
            const qsizetype largo = 1 + static_cast<qsizetype>(azar() % 400);
            par->Socket().write(bytes.mid(desde, largo));
            desde += largo;
        }
        par->Enviar(QStringLiteral("#202||"));
        ++sondeos;
        ASSERT_TRUE(par->Esperar(Catalogo::IAA, 5000)) << "probe " << sondeos << " unanswered";
        if (!s.sesion.SocketActivo())
            break;
    }
    ASSERT_TRUE(s.sesion.SocketActivo());
    EXPECT_EQ(sondeos, 60);
    EXPECT_FALSE(s.vista.errores.isEmpty());
    // The client still follows a good message.
    par->Enviar(QStringLiteral("#409|2|"));
    EXPECT_TRUE(EsperarQue([&] { return s.sesion.lngTipoDeRonda == 2; }, 5000));
}

TEST_F(Hostil, UnMensajeSinFinCierraLaConexion)
{
    par->Enviar(QStringLiteral("#501|1|") + QString(70000, u'x'));
    ASSERT_TRUE(EsperarQue([&] { return !s.sesion.SocketActivo(); }, 5000));
    EXPECT_EQ(s.sesion.lngEstadoCliente, cliente::mdlCliente::Desconectado);
    ASSERT_FALSE(s.vista.errores.isEmpty());
    EXPECT_TRUE(s.vista.errores.last().contains("Mensaje demasiado largo"));
}

// A server that floods probes and never reads the answers is owed more and
// more: past the client's bound it is taken as gone, and the player sees what
// a server's close shows him, once, with no report of the answers that could
// not go. (The client's system buffer for what it sends is made small, so the
// bound is reached after a megabyte or two of probes, not after the several
// the system would hold by itself.)
TEST_F(Hostil, UnServidorQueNoLeeLasRespuestasSeDaPorCerrado)
{
    s.sesion.Winsock1.Socket().setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    par->DejarDeLeer();
    const QByteArray sondeos = QByteArrayLiteral("#202||").repeated(64 * 1024 / 6);
    ASSERT_TRUE(par->Inundar([&] { return sondeos; }, [&] { return !s.sesion.SocketActivo(); }, 120000));
    ASSERT_TRUE(EsperarQue([&] { return s.vista.Hubo("MsgBox(Atención|El Servidor no está disponible.)"); }));
    EXPECT_EQ(s.vista.Veces("MsgBox(Atención|El Servidor no está disponible.)"), 1);
    EXPECT_EQ(s.sesion.lngEstadoCliente, cliente::mdlCliente::Desconectado);
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n');
}

// The reports of the faults with that description: the ones by themselves,
// those that stand for repeats, and how many faults they all stand for.
struct Informes {
    long solos = 0;
    long agrupados = 0;
    long faltas = 0;
};
Informes De(const QStringList& informes, const QString& descripcion)
{
    static const QRegularExpression repeticiones(QStringLiteral("Repeticiones: (\\d+)$"));
    Informes de;
    for (const QString& informe : informes)
        if (informe.contains(QStringLiteral("Descripción: ") + descripcion)) {
            const auto m = repeticiones.match(informe);
            ++(m.hasMatch() ? de.agrupados : de.solos);
            de.faltas += m.hasMatch() ? m.captured(1).toLong() : 1;
        }
    return de;
}

// A burst of malformed messages in one write costs a few reports, not one
// each: in every second the burst lasts (however long the machine takes for
// it), every distinct fault is reported a few times one by one and then once
// more with the number of the rest. The event loop turns while the burst is
// worked through, and what follows it is handled, in order.
TEST_F(Hostil, UnaRafagaDeMensajesMalosSeInformaAgrupada)
{
    constexpr int kFueraDeRango = 100000;
    constexpr int kSinCodigo = 500;
    QByteArray rafaga = QByteArrayLiteral("#405|9|60|").repeated(kFueraDeRango);
    rafaga += QByteArrayLiteral("#4x5||").repeated(kSinCodigo);
    for (int tropas = 1; tropas <= 5; ++tropas)
        rafaga += Catalogo::AlCliente(Catalogo::ActualizarPais, 1, 1, tropas, 0).toUtf8();
    rafaga += "#409|2|";
    // Turns of the event loop between the first report and the end of the burst.
    int vueltas = 0;
    QTimer latido;
    QObject::connect(&latido, &QTimer::timeout, [&] {
        if (!s.vista.errores.isEmpty() && s.sesion.lngTipoDeRonda != 2)
            ++vueltas;
    });
    latido.start(0);
    par->Escribir(rafaga);
    ASSERT_TRUE(EsperarQue([&] { return s.sesion.lngTipoDeRonda == 2; }, 30000));
    latido.stop();
    EXPECT_GE(vueltas, 10) << vueltas;
    EXPECT_EQ(s.sesion.vecPaises(1).Tropas, 5);
    EXPECT_EQ(s.sesion.vecPaises(1).Color, 1);

    const QString fueraDeRango = QStringLiteral("405 InformarInicioTurno.color: fuera de rango");
    const QString sinCodigo = QStringLiteral("No coinciden los tipos");
    ASSERT_TRUE(EsperarQue([&] {
        return De(s.vista.errores, fueraDeRango).faltas == kFueraDeRango &&
               De(s.vista.errores, sinCodigo).faltas == kSinCodigo;
    }, 5000)) << De(s.vista.errores, fueraDeRango).faltas << " " << De(s.vista.errores, sinCodigo).faltas;
    // Each second with repeats ends in one grouped report; the one-by-one
    // reports are a few for each of them, and for the last second.
    // Nothing else is reported.
    long informes = 0;
    for (const QString& descripcion : {fueraDeRango, sinCodigo}) {
        const Informes de = De(s.vista.errores, descripcion);
        EXPECT_GE(de.agrupados, 1) << descripcion.toStdString();
        EXPECT_LE(de.solos, mdlInterfase::AgrupadorErrores::PorVentana * (de.agrupados + 1))
            << descripcion.toStdString() << ": " << de.solos << " by themselves, " << de.agrupados << " grouped";
        informes += de.solos + de.agrupados;
    }
    EXPECT_EQ(s.vista.errores.size(), informes);
    EXPECT_TRUE(s.vista.errores.last().startsWith(QStringLiteral("Error en sistema #")));
    EXPECT_TRUE(s.sesion.SocketActivo());
}

} // namespace
