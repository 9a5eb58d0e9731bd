// What a closed connection left, against the real server, beside a reader
// so slow that what the connection sent was still held when it closed: its
// requests act at its close, in the turn and with the role they were sent
// in, and its seat, colour and role are free at once. The player who takes
// the colour, the next administrator and a newcomer wait for none of it;
// however many closed connections wait with their lines, a leaver's end of
// turn still acts.
#include "Charla.h"
#include "Crudo.h"
#include "EstadoProceso.h"
#include "Lectores.h"
#include "Oleada.h"
#include "Sesion.h"
#include "Sordo.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <ostream>

using namespace soporte;
using Catalogo::Codigo;

namespace {

constexpr int kPronto = 2000; // ms within which a player expects an answer

class AlCierre : public SesionServidor {
protected:
    // A reader that takes that many bytes a second, with little room to receive.
    void LectorLento(double bytesPorSegundo)
    {
        lento = Lectores(servidor.Puerto(), {{.bytesPorSegundo = bytesPorSegundo, .recepcion = 4096}}, 0);
    }

    static constexpr int kFuente = 99; // the leaver's lines; the floods number theirs from 0 up
    // Writes those requests after more lines than the systems on their way
    // to the slow reader take in, and closes its side once that reader holds
    // them (`testigo` has some of the lines and not all); the time from its
    // close on.
    static QElapsedTimer DiceYSeVa(ClientePrueba& c, const QByteArray& pedidos, ClientePrueba& testigo)
    {
        auto suyas = [&] {
            int n = 0;
            for (const Recibido& m : testigo.Recibidos())
                n += m.codigo == Codigo::MensajeChatEntrante && NumeroDeLinea(m.campos.value(1)).first == kFuente ? 1 : 0;
            return n;
        };
        constexpr int kLineas = 600;
        c.Escribir(QByteArray::fromStdString(Inundacion(kLineas, kFuente)) + pedidos);
        EXPECT_TRUE(EsperarQue([&] { return suyas() > 0; }));
        testigo.Procesar(300);
        EXPECT_LT(suyas(), kLineas) << "nothing held him";
        c.CerrarSuLado();
        QElapsedTimer desde;
        desde.start();
        return desde;
    }

    // The colour whose turn that peer was told of last.
    static int Activo(const ClientePrueba& c)
    {
        int color = 0;
        for (const Recibido& m : c.Recibidos())
            if (m.codigo == Codigo::InformarInicioTurno)
                color = m.campos.value(0).toInt();
        return color;
    }

    // A country of that colour on that peer's board.
    static int PaisDe(const ClientePrueba& c, int color)
    {
        std::map<int, int> duenos;
        for (const Recibido& m : c.Recibidos())
            if (m.codigo == Codigo::ActualizarPais)
                duenos[m.campos.value(0).toInt()] = m.campos.value(1).toInt();
        for (const auto& [pais, dueno] : duenos)
            if (dueno == color)
                return pais;
        return 0;
    }

    // A new connection that asks for that colour back: the answer's code,
    // and how long it took (ms).
    std::pair<int, qint64> Vuelve(int color, ClientePrueba*& quien)
    {
        QElapsedTimer desde;
        desde.start();
        quien = &Nuevo();
        if (!quien->Esperar(Codigo::ConexionesActuales))
            return {99, desde.elapsed()};
        quien->Pedir(Codigo::ReconectarJugador, color);
        const auto alta = quien->Esperar(Codigo::ConfirmarAlta, 20000);
        return {alta ? alta->at(0).toInt() : 99, desde.elapsed()};
    }

    std::vector<std::unique_ptr<ParEnHilo>> lento;
};

// The player whose turn it is writes, while held, twelve times a line, a
// placement and the end of his turn, and closes: his first placement and
// his end of turn act at once, and only in his turn. Whoever takes his
// colour is answered at once, his lines come back at once, and his next
// turn is his until he ends it.
TEST_F(AlCierre, LoQueDejaQuienJuegaActuaEnSuTurno)
{
    ClientePrueba& ana = PartidaEnCurso();
    ClientePrueba& beto = *clientes[1];
    const int activo = Activo(ana);
    ASSERT_TRUE(activo == 1 || activo == 2);
    ClientePrueba& sale = activo == 1 ? ana : beto;
    ClientePrueba& queda = activo == 1 ? beto : ana;
    const int pais = PaisDe(queda, activo);
    ASSERT_NE(pais, 0);
    LectorLento(2e3);
    queda.Olvidar();
    QByteArray pedidos;
    for (int i = 0; i < 12; ++i)
        pedidos += Catalogo::AlServidor(Codigo::MensajeChatSaliente, QStringLiteral("fin %1").arg(i)).toUtf8() +
                   Catalogo::AlServidor(Codigo::AgregarTropas, pais, 1).toUtf8() +
                   Catalogo::AlServidor(Codigo::FinTurno).toUtf8();
    const long turnos = queda.Cuenta(Codigo::InformarInicioTurno);
    QElapsedTimer desde = DiceYSeVa(sale, pedidos, queda);

    const auto turno = queda.Esperar(Codigo::InformarInicioTurno, 20000);
    ASSERT_TRUE(turno);
    EXPECT_LT(desde.elapsed(), kPronto) << "his end of turn waited";
    EXPECT_NE(turno->at(0).toInt(), activo);
    // His placement came first, in his turn.
    bool puesta = false;
    for (const Recibido& m : queda.Recibidos()) {
        if (m.codigo == Codigo::InformarInicioTurno)
            break;
        puesta = puesta || (m.codigo == Codigo::ActualizarPais && m.campos.value(0).toInt() == pais);
    }
    EXPECT_TRUE(puesta) << "his placement did not act in his turn";

    ClientePrueba* q = nullptr;
    const auto [codigo, tardo] = Vuelve(activo, q);
    EXPECT_EQ(codigo, 0);
    EXPECT_LT(tardo, kPronto);
    const qint64 peor = PeorIdaYVuelta(*q, {}, 2);
    EXPECT_GE(peor, 0);
    EXPECT_LT(peor, kPronto) << "the new holder's lines waited";

    // The next turn is his, and nothing of the old connection ends it.
    q->Olvidar();
    queda.Pedir(Codigo::FinTurno);
    const auto suyo = q->Esperar(Codigo::InformarInicioTurno);
    ASSERT_TRUE(suyo);
    EXPECT_EQ(suyo->at(0).toInt(), activo);
    ASSERT_TRUE(Responde(*q));
    EXPECT_EQ(queda.Cuenta(Codigo::InformarInicioTurno), turnos + 2) << "a turn ended that he did not end";
}

// The administrator's last requests take effect before his role passes on,
// and the role passes at once, whatever he left behind a slow reader: in
// the lobby his options, then the start; in a game his save, which the next
// administrator finds listed, and that one's own save is answered at once.
TEST_F(AlCierre, ElAdministradorQueSeVaActuaAntesDeDejarSuPapelEnLaSala)
{
    ClientePrueba& ana = EnLaSala();
    ClientePrueba& beto = *clientes[1];
    LectorLento(1.5e3);
    beto.Olvidar();
    QElapsedTimer desde = DiceYSeVa(ana, "#303|1|9|#401||", beto);
    ASSERT_TRUE(beto.Esperar(Codigo::ConfirmarAdm, 20000));
    EXPECT_LT(desde.elapsed(), kPronto) << "the role waited";
    // The first of each, in this order.
    std::vector<int> orden;
    for (const Recibido& m : beto.Recibidos()) {
        const bool suyas = m.codigo != Codigo::EnviarOpciones ||
                           m.campos.mid(0, 2) == QStringList{QStringLiteral("1"), QStringLiteral("9")};
        if (suyas && std::find(orden.begin(), orden.end(), m.codigo) == orden.end() &&
            (m.codigo == Codigo::EnviarOpciones || m.codigo == Codigo::ConfirmarInicioPartida ||
             m.codigo == Codigo::ConfirmarAdm))
            orden.push_back(m.codigo);
    }
    EXPECT_EQ(orden, (std::vector<int>{Codigo::EnviarOpciones, Codigo::ConfirmarInicioPartida, Codigo::ConfirmarAdm}));
}

TEST_F(AlCierre, ElAdministradorQueSeVaActuaAntesDeDejarSuPapelEnLaPartida)
{
    ClientePrueba& ana = PartidaEnCurso();
    ClientePrueba& beto = *clientes[1];
    LectorLento(1.5e3);
    beto.Olvidar();
    QElapsedTimer desde = DiceYSeVa(ana, "#312|DeAna|", beto);
    ASSERT_TRUE(beto.Esperar(Codigo::ConfirmarAdm, 20000));
    EXPECT_LT(desde.elapsed(), kPronto) << "the role waited";
    desde.restart();
    beto.Pedir(Codigo::PedirPartidasGuardadas);
    const auto lista = beto.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(lista);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(lista->contains(hoy + QStringLiteral("DeAna"))) << lista->join(u',').toStdString();
    beto.Pedir(Codigo::GuardarPartida, QStringLiteral("DeBeto"));
    const auto guardada = beto.Esperar(Codigo::AckGuardarPartida);
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->at(0), QStringLiteral("0"));
    EXPECT_LT(desde.elapsed(), kPronto);
}

// Connections that flood and close wait with their lines behind a slow
// reader; Beto's connection closes with lines of his still held, and he
// comes back: he is answered at once, and his new lines come back at once.
TEST_F(AlCierre, QuienVuelveNoEsperaASuConexionAnterior)
{
    ClientePrueba& ana = PartidaEnCurso();
    ClientePrueba& beto = *clientes[1];
    LectorLento(5e3);
    Oleada oleada(servidor.Puerto(), {.conexiones = 8, .juntas = 8, .bytes = [](int k) { return Inundacion(320, k); }});
    ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= 8; }, 60000));
    DiceYSeVa(beto, QByteArray::fromStdString(Inundacion(3, kFuente, 100)), ana);
    ClientePrueba* nuevo = nullptr;
    const auto [codigo, tardo] = Vuelve(2, nuevo);
    EXPECT_EQ(codigo, 0);
    EXPECT_LT(tardo, kPronto);
    const qint64 peor = PeorIdaYVuelta(*nuevo, {}, 4);
    EXPECT_GE(peor, 0);
    EXPECT_LT(peor, kPronto) << "he waited for his old connection";
}

// However many closed connections wait with their lines behind a slow
// reader, more than are kept, the player whose turn it is says a line,
// ends his turn and closes at once: his turn ends with his close.
class MuchasEsperando : public AlCierre, public ::testing::WithParamInterface<int> {};

TEST_P(MuchasEsperando, ElFinDeTurnoDeQuienSeVaActua)
{
    ClientePrueba& ana = PartidaEnCurso();
    ClientePrueba& beto = *clientes[1];
    const int activo = Activo(ana);
    ClientePrueba& sale = activo == 1 ? ana : beto;
    ClientePrueba& queda = activo == 1 ? beto : ana;
    LectorLento(5e3);
    const int cerradas = GetParam();
    Oleada oleada(servidor.Puerto(), {.conexiones = cerradas, .juntas = 20, .bytes = [](int k) {
                                          return Inundacion(320, k % 100);
                                      }});
    ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= cerradas; }, 120000));
    ASSERT_TRUE(Responde(queda));
    queda.Olvidar();
    sale.Escribir("#502|me voy|#407||");
    sale.CerrarSuLado();
    QElapsedTimer desde;
    desde.start();
    const auto turno = queda.Esperar(Codigo::InformarInicioTurno, 20000);
    ASSERT_TRUE(turno) << "his end of turn was dropped";
    EXPECT_NE(turno->at(0).toInt(), activo);
    EXPECT_LT(desde.elapsed(), kPronto);
}

INSTANTIATE_TEST_SUITE_P(AlCierre, MuchasEsperando, ::testing::Values(64, 80));

// The lobby full, a peer that reads nothing among them: a player leaves
// with thousands of requests for the table still held, and a newcomer takes
// his place and his colour at once.
TEST_F(AlCierre, SuLugarEnLaSalaQuedaLibreAlCierre)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    const long tablas = ana.Cuenta(Codigo::ConexionesActuales);
    Sordo sordo(servidor.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return ana.Cuenta(Codigo::ConexionesActuales) > tablas; }));
    ClientePrueba& pepe = Jugador(3, QStringLiteral("Pepe"));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Nuevo().Esperar(Codigo::ConexionesActuales));
    pepe.GuardarRecibidos(false);
    pepe.Escribir(QByteArray("#108||").repeated(20000));
    pepe.CerrarSuLado();
    QElapsedTimer desde;
    desde.start();
    // His leaving, as everybody is told of it.
    const auto libre = [&] {
        const auto& r = ana.Recibidos();
        const auto ultima = std::find_if(r.rbegin(), r.rend(),
                                         [](const Recibido& m) { return m.codigo == Codigo::ConexionesActuales; });
        return ultima != r.rend() && ultima->campos.value(2).isEmpty() && ultima->campos.value(8) == u"0";
    };
    ASSERT_TRUE(EsperarQue(libre, 20000));
    EXPECT_LT(desde.elapsed(), kPronto);
    ClientePrueba& nuevo = Nuevo();
    ASSERT_TRUE(nuevo.Esperar(Codigo::ConexionesActuales, 20000)) << "refused";
    EXPECT_EQ(Alta(nuevo, 3, QStringLiteral("Nora")), 0);
    EXPECT_LT(desde.elapsed(), kPronto);
}

} // namespace
