// The server's messages cut across two reads, against the real computer
// player: every kind cut after each "|" and inside each field (at every byte
// in the soak), the rest after 0.1 s, 0.3 s and 1 s. The player reports
// nothing, stays up, answers every probe once, and asks for the game again
// once for every refusal. Many players run their cases at once.
#include "Barrido.h"
#include "Impresion.h"
#include "ServidorFalso.h"
#include "Sesion.h"
#include "Soporte.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace soporte;
using Catalogo::Sentido;

namespace {

const QByteArray kSondeo = "#202||";

long Cuantos(const std::vector<Recibido>& recibidos, int codigo)
{
    return std::count_if(recibidos.begin(), recibidos.end(), [codigo](const Recibido& r) { return r.codigo == codigo; });
}

// The server's messages as this player (colour 6) gets them when its turn
// never comes: its registration confirms colour 6 and the turn state set
// directly is "Esperando Turno", so it only follows the game and never
// decides (its decisions are not what is tested here). Its mission always
// has objectives, as the server's missions do: the player values its
// countries against them and reports a mission without any.
std::vector<Muestra> MuestrasDelJugador()
{
    std::vector<Muestra> muestras = MuestrasHacia(Sentido::DelServidor);
    for (Muestra& m : muestras) {
        if (m.codigo == Catalogo::ConfirmarAlta)
            m.campos = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("Bot6")};
        if (m.codigo == Catalogo::ActualizarEstadoTurno)
            m.campos = {QStringLiteral("3")};
        if (m.codigo == Catalogo::MostrarMision && m.campos.size() == 1)
            m.campos << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("50") << QStringLiteral("N");
    }
    return muestras;
}

struct Jugador {
    QProcess proceso;
    ParServidor* par = nullptr;
};

void BarrerJugadores(Cortes cortes, int jugadores, int msEspera)
{
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0");
    ServidorFalso falso;
    const QString programa = RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));
    std::vector<std::unique_ptr<Jugador>> todos;
    for (int i = 0; i < jugadores; ++i) {
        todos.push_back(std::make_unique<Jugador>());
        todos.back()->proceso.start(programa, {ArgumentoJugadorVirtual(falso.Puerto(), 6)});
    }
    for (auto& j : todos) {
        j->par = falso.Aceptar(20000);
        ASSERT_NE(j->par, nullptr);
    }
    const std::vector<CasoCorte> casos = CasosDeCorte(MuestrasDelJugador(), cortes, EsperasDeCorte);
    Barrido barrido;
    for (auto& jp : todos) {
        Jugador* j = jp.get();
        auto despues = [&, j](const CasoCorte& caso, std::function<void()> hecho) {
            // A probe is answered with 203, a refusal with a new replay (308).
            const int respuesta = caso.muestra.codigo == Catalogo::AYA           ? Catalogo::IAA
                                  : caso.muestra.codigo == Catalogo::MostrarError ? Catalogo::Resincronizar
                                                                                  : 0;
            const long sondeos = respuesta == Catalogo::IAA ? 2 : 1;
            ConMarca{[=] { return respuesta == 0 || Cuantos(j->par->Recibidos(), respuesta) > 0; },
                     [=] { j->par->Escribir(kSondeo); },
                     [=] { return Cuantos(j->par->Recibidos(), Catalogo::IAA) >= sondeos; },
                     [&, j, caso, respuesta, sondeos] {
                         const auto& r = j->par->Recibidos();
                         if (Cuantos(r, Catalogo::IAA) != sondeos ||
                             (respuesta == Catalogo::Resincronizar && Cuantos(r, respuesta) != 1))
                             barrido.fallas << caso.Nombre();
                         j->par->Olvidar();
                     }}(&barrido.contexto, hecho);
        };
        barrido.canales.push_back({[j](const QByteArray& bytes) { j->par->Escribir(bytes); }, despues, {}});
    }
    barrido.Correr(casos, msEspera);
    for (auto& j : todos) {
        EXPECT_EQ(j->proceso.state(), QProcess::Running);
        const QString errores = QString::fromUtf8(j->proceso.readAllStandardError());
        EXPECT_FALSE(errores.contains(QStringLiteral("Error en sistema #"))) << errores;
    }
}

TEST(CortesJugador, CadaAvisoCortadoLlegaEnteroUnaVez)
{
#ifdef ZN_SOAK
    BarrerJugadores(Cortes::CadaByte, 24, 1800000);
#else
    BarrerJugadores(Cortes::PorClase, 48, 60000);
#endif
}

} // namespace
