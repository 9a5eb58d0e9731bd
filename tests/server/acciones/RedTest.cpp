// The actions over TCP against the real server process: a hostile peer gets
// only refusals and changes nothing; a peer that asks for a resynchronisation,
// or comes back after losing its connection, rebuilds exactly the state of a
// peer that stayed connected.
#include "Sesion.h"
#include "Vista.h"
#include "mdlServidor.h"


namespace soporte {
namespace {

using Catalogo::Codigo;

class Red : public SesionServidor {
protected:
    // The server inherits the fixed seed: the deal is the same at every run.
    Red() { qputenv("ZENTARNET_SEED", "7"); }

    QString Volcado() { return Espia(servidor.RutaBaseDatos()).Volcado(); }

    // Two players; the game started and the first turn announced to both.
    void Empezar()
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
        adm.Pedir(Codigo::IniciarPartida);
        const auto turno = adm.Esperar(Codigo::InformarInicioTurno);
        ASSERT_TRUE(turno);
        ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
        activo = turno->at(0).toInt();
        a = activo == 1 ? &adm : &b;
        o = activo == 1 ? &b : &adm;
    }

    int PaisDe(ClientePrueba& c, int color)
    {
        for (const auto& [pais, estado] : VistaDe(c.Recibidos()).paises)
            if (estado.dueno == color)
                return pais;
        return 0;
    }

    int activo = 0;
    ClientePrueba* a = nullptr; // the active player
    ClientePrueba* o = nullptr; // the other one
};

TEST_F(Red, PeticionesHostilesSoloRecibenNegativas)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    const int otro = 3 - activo;
    const int propio = PaisDe(*a, activo);
    const int ajeno = PaisDe(*a, otro);
    const QString libres = VistaDe(a->Recibidos()).pools[activo].at(0);
    const QString sinCantidad = QStringLiteral("No es posible agregar tropas. La cantidad de tropas a agregar no puede ser cero.");
    const QString noTurno = QStringLiteral("Acción incorrecta. Imposible %1 dado que no es su turno. Intente resincronizarse.");
    struct Caso {
        ClientePrueba* quien;
        QString pedido;
        QString texto;
    } casos[] = {
        {o, Catalogo::AlServidor(Codigo::AgregarTropas, ajeno, 1),
         QStringLiteral("Acción incorrecta. Imposible agregar tropas, dado que no es su turno. Intente resincronizarse.")},
        {o, Catalogo::AlServidor(Codigo::Atacar, ajeno, propio), noTurno.arg("efectuar el ataque")},
        {o, Catalogo::AlServidor(Codigo::Mover, ajeno, ajeno, 1, 1), noTurno.arg("efectuar el movimiento")},
        {o, Catalogo::AlServidor(Codigo::TomarTarjeta), noTurno.arg("Tomar Tarjeta")},
        {o, Catalogo::AlServidor(Codigo::CobrarTarjeta, ajeno), noTurno.arg("Cobrar Tarjeta")},
        {o, Catalogo::AlServidor(Codigo::CanjearTarjeta, 1, 2, 3), noTurno.arg("Canjear Tarjeta")},
        {a, Catalogo::AlServidor(Codigo::AgregarTropas, ajeno, 1),
         QStringLiteral("No es posible agregar tropas. El país seleccionado no le pertenece")},
        {a, Catalogo::AlServidor(Codigo::AgregarTropas, propio, 999),
         QStringLiteral("No es posible agregar tropas. Tropas disponibles insuficientes. Tiene %1 tropas disponibles "
                        "libres y 0 tropas disponibles para el continente seleccionado. Consulte la ventana de Detalle "
                        "de Tropas Disponibles.")
             .arg(libres)},
        // Zero and negative amounts reach the placing rule and get its own text.
        {a, QStringLiteral("#410|%1|0|").arg(propio), sinCantidad},
        {a, QStringLiteral("#410|%1|-2|").arg(propio), sinCantidad},
        {a, QStringLiteral("#410|0|1|"), mdlServidor::kValorFueraDeRango},
        {a, QStringLiteral("#411|%1|99|").arg(propio), mdlServidor::kValorFueraDeRango},
        {a, Catalogo::AlServidor(Codigo::Atacar, propio, ajeno),
         QStringLiteral("No es posible efectuar un ataque en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::Mover, propio, propio, 1, 1),
         QStringLiteral("No es posible efectuar un movimiento en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::TomarTarjeta),
         QStringLiteral("No es posible Tomar Tarjeta en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::CobrarTarjeta, propio),
         QStringLiteral("No es posible Cobrar una Tarjeta en una ronda que no sea de Acción.")},
        {a, Catalogo::AlServidor(Codigo::CanjearTarjeta, propio, ajeno, 1),
         QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas")},
    };
    const QString antes = Volcado();
    const size_t vistosA = a->Recibidos().size();
    const size_t vistosO = o->Recibidos().size();
    size_t negativasA = 0;
    size_t negativasO = 0;
    for (const Caso& c : casos) {
        c.quien->Enviar(c.pedido);
        const auto r = c.quien->Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r) << c.pedido.toStdString();
        EXPECT_EQ(*r, (QStringList{c.texto, "-1"})) << c.pedido.toStdString();
        ++(c.quien == a ? negativasA : negativasO);
    }
    a->Procesar(300);
    o->Procesar(0);
    EXPECT_EQ(a->Recibidos().size(), vistosA + negativasA);
    EXPECT_EQ(o->Recibidos().size(), vistosO + negativasO);
    EXPECT_EQ(Volcado(), antes);
}

TEST_F(Red, LaResincronizacionReconstruyeElJuego)
{
    ASSERT_NO_FATAL_FAILURE(Empezar());
    // A placement, so the replay has something beyond the deal.
    const int propio = PaisDe(*a, activo);
    const int libres = VistaDe(a->Recibidos()).pools[activo].at(0).toInt();
    a->Pedir(Codigo::AgregarTropas, propio, libres);
    ASSERT_TRUE(a->Esperar(Codigo::AckAgregarTropas));
    ASSERT_TRUE(o->Esperar(Codigo::AckAgregarTropas));
    const Vista quedado = VistaDe(a->Recibidos());
    EXPECT_EQ(quedado.paises.at(propio).tropas, VistaDe(o->Recibidos()).paises.at(propio).tropas);

    const size_t marcaO = o->Recibidos().size();
    const size_t marcaA = a->Recibidos().size();
    o->Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(o->Esperar(Codigo::ActualizarEstadoTurno));
    a->Procesar(300);
    // The only message of the replay the others see is the requester's troops.
    ASSERT_EQ(a->Recibidos().size(), marcaA + 1);
    EXPECT_EQ(a->Recibidos().back().codigo, Codigo::InformarTropasDisponibles);
    EXPECT_EQ(a->Recibidos().back().campos.at(0).toInt(), 3 - activo);

    std::vector<int> codigos;
    for (size_t i = marcaO; i < o->Recibidos().size(); ++i)
        if (codigos.empty() || codigos.back() != o->Recibidos()[i].codigo)
            codigos.push_back(o->Recibidos()[i].codigo);
    EXPECT_EQ(codigos, (std::vector<int>{105, 301, 302, 402, 409, 406, 416, 303, 405, 307}));
    const Vista replay = VistaDe(o->Recibidos(), marcaO);
    EXPECT_EQ(replay.Tablero().toStdString(), quedado.Tablero().toStdString());
    EXPECT_EQ(o->Recibidos().back().campos.at(0), QStringLiteral("3"));
    // The player whose turn it is is told he is placing troops.
    a->Pedir(Codigo::Resincronizar);
    const auto estado = a->Esperar(Codigo::ActualizarEstadoTurno);
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->at(0), QStringLiteral("4"));

    // The same after losing the connection and coming back.
    const int colorO = 3 - activo;
    o->Cerrar();
    ClientePrueba& vuelta = Nuevo();
    ASSERT_TRUE(vuelta.Esperar(Codigo::ConexionesActuales));
    vuelta.Olvidar();
    const size_t marca = vuelta.Recibidos().size();
    vuelta.Pedir(Codigo::ReconectarJugador, colorO);
    const auto alta = vuelta.Esperar(Codigo::ConfirmarAlta, 8000);
    ASSERT_TRUE(alta);
    ASSERT_EQ(alta->at(0), QStringLiteral("0"));
    ASSERT_TRUE(vuelta.Esperar(Codigo::ActualizarEstadoTurno));
    EXPECT_EQ(VistaDe(vuelta.Recibidos(), marca).Tablero().toStdString(), quedado.Tablero().toStdString());
}

TEST_F(Red, SinColorNiPartidaLaResincronizacionNoMolestaANadie)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // In the lobby there is only the connection table and the options to tell.
    adm.Procesar(100);
    size_t marca = b.Recibidos().size();
    const size_t marcaAdm = adm.Recibidos().size();
    b.Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(b.Esperar(Codigo::EnviarOpciones));
    b.Procesar(300);
    std::vector<int> codigos;
    for (size_t i = marca; i < b.Recibidos().size(); ++i)
        codigos.push_back(b.Recibidos()[i].codigo);
    EXPECT_EQ(codigos, (std::vector<int>{Codigo::ConexionesActuales, Codigo::EnviarOpciones}));
    EXPECT_EQ(adm.Recibidos().size(), marcaAdm);

    // In a running game a connection that holds no colour gets the board, and
    // nobody else hears of it.
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(adm.Esperar(Codigo::InformarInicioTurno));
    ASSERT_TRUE(b.Esperar(Codigo::InformarInicioTurno));
    ClientePrueba& miron = Nuevo();
    ASSERT_TRUE(miron.Esperar(Codigo::ConexionesActuales));
    adm.Procesar(100);
    b.Procesar(0);
    const size_t vistosAdm = adm.Recibidos().size();
    const size_t vistosB = b.Recibidos().size();
    marca = miron.Recibidos().size();
    miron.Pedir(Codigo::Resincronizar);
    ASSERT_TRUE(miron.Esperar(Codigo::ActualizarEstadoTurno));
    miron.Procesar(300);
    EXPECT_EQ(adm.Recibidos().size(), vistosAdm);
    EXPECT_EQ(b.Recibidos().size(), vistosB);
    for (size_t i = marca; i < miron.Recibidos().size(); ++i)
        EXPECT_TRUE(miron.Recibidos()[i].codigo != Codigo::MostrarMision &&
                    miron.Recibidos()[i].codigo != Codigo::MostrarTarjeta);
    EXPECT_EQ(VistaDe(miron.Recibidos(), marca).Tablero(), VistaDe(b.Recibidos()).Tablero());
}

} // namespace
} // namespace soporte
