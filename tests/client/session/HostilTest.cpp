// A stand-in server that sends thousands of random hostile messages, cut at
// random points: the client reports what is wrong, keeps running and answers
// every keep-alive probe.
#include "Catalogo.h"
#include "SesionConectada.h"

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

} // namespace
