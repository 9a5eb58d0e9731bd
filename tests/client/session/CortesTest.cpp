// The server's messages cut across two reads, against real client sessions on
// loopback: every kind cut at every byte, the rest after 0.1 s, 0.3 s and
// 1 s, is handed to its handler whole and once, and nothing is reported. Many
// sessions run their cases at once, so the waits overlap.
#include "Barrido.h"
#include "ServidorFalso.h"
#include "SesionCliente.h"
#include "SesionConectada.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace soporte;
using Catalogo::Sentido;

namespace {

// Handled by every session in any state, never cut, and no sample.
const QByteArray kMarca = "#409|2|";

QString Texto(const std::vector<Recibido>& mensajes)
{
    QStringList textos;
    for (const Recibido& m : mensajes)
        textos << mdlInterfase::ArmarMensajeVector(m.codigo, m.campos);
    return textos.join(QString());
}

// A session whose dispatched messages are written down as its connection
// hands them on, and its connection's reads as they come.
struct SesionVista {
    SesionCliente s;
    ParServidor* par = nullptr;
    std::vector<Recibido> vistos;
    // Each read: when it came (ms on the vista's clock) and the bytes read
    // so far, these included.
    std::vector<std::pair<qint64, qsizetype>> lecturas;
    QElapsedTimer reloj;

    bool Conectar(ServidorFalso& falso)
    {
        if (!(par = ConectarSesion(s, falso)))
            return false;
        reloj.start();
        s.sesion.Winsock1.EstablecerDistribuidor([this](int codigo, const QStringList& campos) {
            vistos.push_back({codigo, campos});
            s.sesion.DistribuirMensaje(codigo, campos);
        });
        QObject::connect(&s.sesion.Winsock1, &ConexionCliente::BytesRecibidos, [this](const QByteArray& bytes) {
            lecturas.emplace_back(reloj.elapsed(), (lecturas.empty() ? 0 : lecturas.back().second) + bytes.size());
        });
        return true;
    }

    // Whether the rest of the case reached the session only after its short
    // wait for the first piece was over: then the session was right to hand
    // that piece on as it stood, and the case tells nothing.
    bool RestoTardio(const CasoCorte& caso) const
    {
        if (!caso.PrimeraPodriaSerEntera())
            return false;
        for (size_t i = 0; i + 1 < lecturas.size(); ++i)
            if (lecturas[i].second >= caso.corte)
                return lecturas[i].second == caso.corte &&
                       lecturas[i + 1].first - lecturas[i].first >= mdlInterfase::BufferRecepcion::EsperaRetenido;
        return false;
    }
    void Olvidar()
    {
        vistos.clear();
        lecturas.clear();
        par->Olvidar();
        s.vista.errores.clear();
    }
};

// The samples a session handles whole without a report (it refuses an empty
// list of default options whole, so that one is reported however it is cut).
std::vector<Muestra> SinInforme()
{
    std::vector<Muestra> muestras;
    for (const Muestra& m : MuestrasHacia(Sentido::DelServidor)) {
        SesionCliente s;
        s.Iniciar();
        RecibirEn(s.sesion, QString::fromUtf8(Bytes(m)));
        if (s.vista.errores.isEmpty())
            muestras.push_back(m);
    }
    return muestras;
}

void BarrerAvisos(Cortes cortes, int sesiones, int msEspera)
{
    ServidorFalso falso;
    std::vector<std::unique_ptr<SesionVista>> vistas;
    for (int i = 0; i < sesiones; ++i) {
        vistas.push_back(std::make_unique<SesionVista>());
        ASSERT_TRUE(vistas.back()->Conectar(falso));
    }
    const std::vector<CasoCorte> casos = CasosDeCorte(SinInforme(), cortes, EsperasDeCorte);
    const Recibido marca = Entero(kMarca);
    Barrido barrido;
    for (auto& v : vistas) {
        SesionVista* sv = v.get();
        auto despues = [&, sv](const CasoCorte& caso, std::function<void()> hecho) {
            // The probe is answered at once, before any queue: it shows as the answer.
            const bool sondeo = caso.muestra.codigo == Catalogo::AYA;
            const std::vector<Recibido> esperado =
                sondeo ? std::vector<Recibido>{marca} : std::vector<Recibido>{Entero(Bytes(caso.muestra)), marca};
            ConMarca{[=] { return sondeo ? !sv->par->Recibidos().empty() : !sv->vistos.empty(); },
                     [=] { sv->par->Escribir(kMarca); },
                     [=] { return sv->vistos.size() >= esperado.size() && sv->vistos.back() == marca; },
                     [&, sv, caso, esperado, sondeo] {
                         const bool respondido = !sondeo || sv->par->Codigos() == std::vector<int>{Catalogo::IAA};
                         if (sv->vistos != esperado || !respondido || !sv->s.vista.errores.isEmpty()) {
                             if (sv->RestoTardio(caso))
                                 barrido.Repetir(caso);
                             else
                                 barrido.fallas << caso.Nombre() + u' ' + Texto(sv->vistos) + u' ' +
                                                       sv->s.vista.errores.join(u' ');
                         }
                         sv->Olvidar();
                     }}(&barrido.contexto, hecho);
        };
        barrido.canales.push_back({[sv](const QByteArray& bytes) { sv->par->Escribir(bytes); }, despues, {}});
    }
    barrido.Correr(casos, msEspera);
}

TEST(CortesSesion, CadaAvisoCortadoEnCadaByteLlegaEnteroUnaVez)
{
    BarrerAvisos(Cortes::CadaByte, 400, 60000);
}

using Cortados = SesionConectada;

// The cut a peer reported: a turn start one field short, its last field
// 0.3 s later. The turn starts and nothing is reported.
TEST_F(Cortados, ElInicioDeTurnoCortadoEmpiezaElTurno)
{
    s.Recibir(QStringLiteral("#107|0|3|Ana|#404||"));
    par->Escribir("#405|3|");
    Procesar(300);
    EXPECT_EQ(s.sesion.intColorTurno, 0);
    par->Escribir("77|");
    ASSERT_TRUE(EsperarQue([&] { return s.sesion.intColorTurno == 3; }));
    EXPECT_EQ(s.sesion.intSegundosTurno, 77);
    EXPECT_EQ(s.sesion.lngEstadoCliente, cliente::mdlCliente::AgregandoTropas);
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n');
}

// A 70,000-character chat line is one message over the limit however it is
// cut: the connection closes with one report, after the messages before it.
TEST(CortesSesion, UnMensajeDemasiadoLargoSeTrataIgualEnUnaLecturaOEnDos)
{
    const QByteArray largo = "#501|1|" + QByteArray(70000, 'x') + '|';
    for (const qsizetype corte : {qsizetype(0), qsizetype(35000)}) {
        SCOPED_TRACE(corte);
        SesionCliente s;
        ServidorFalso falso;
        ParServidor* par = ConectarSesion(s, falso);
        ASSERT_NE(par, nullptr);
        const QByteArray lectura = "#409|2|" + largo + "#409|1|";
        par->Escribir(lectura.left(corte ? 7 + corte : lectura.size()));
        if (corte) {
            Procesar(100);
            par->Escribir(lectura.mid(7 + corte));
        }
        ASSERT_TRUE(EsperarQue([&] { return !s.sesion.SocketActivo(); }));
        EXPECT_EQ(s.sesion.lngTipoDeRonda, 2);
        EXPECT_EQ(s.sesion.lngEstadoCliente, cliente::mdlCliente::Desconectado);
        ASSERT_EQ(s.vista.errores.size(), 1) << s.vista.errores.join(u'\n');
        EXPECT_TRUE(s.vista.errores[0].contains("Mensaje demasiado largo"));
    }
}

} // namespace
