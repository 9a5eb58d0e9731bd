// The opening of a game against the real server, with a fixed random seed.
#include "Impresion.h"
#include "Sesion.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <map>

using namespace soporte;
using Catalogo::Codigo;

namespace {

const QString kOtroJugador = QStringLiteral("Acción incorrecta. Imposible finalizar el turno dado que el mismo está "
                                            "en posesión de otro jugador. Intente resincronizarse.");

// Continents by country range, and the default bonus of each.
struct Continente {
    int desde, hasta, bonus;
};
// In the order of the continent fields of a 406, which the count round below relies on. Together
// the ranges cover 1..50 with no overlap.
const Continente kContinentes[] = {{25, 33, 6}, {8, 16, 5}, {1, 7, 4}, {34, 45, 8}, {17, 24, 5}, {46, 50, 2}};

// Runs a server with several clients and keeps them by colour in porColor. A test usually calls
// Lobby, sends a request, waits with SiguienteTurno until every client has its 405, and then
// compares what each one received with the server's database through Leer.
class Apertura : public SesionServidor {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, because a process inherits the environment as it stands
        // when it is started.
        qputenv("ZENTARNET_SEED", "777");
        SesionServidor::SetUp();
    }
    void TearDown() override
    {
        // Qt keeps connections by name for the whole process. Left in place, this one would make
        // Leer in the next test read the database of the previous server.
        if (QSqlDatabase::contains(QStringLiteral("lectura")))
            QSqlDatabase::removeDatabase(QStringLiteral("lectura"));
    }

    // Three players: Ana (4, administrator), Beto (2), Caro (6).
    void Lobby(const std::vector<std::pair<int, QString>>& opciones = {})
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 4, QStringLiteral("Ana")), 0);
        porColor[4] = &adm;
        porColor[2] = &Jugador(2, QStringLiteral("Beto"));
        porColor[6] = &Jugador(6, QStringLiteral("Caro"));
        if (!opciones.empty()) {
            // A flat list of id and value pairs: options 1 = "0" and 2 = "2" travel as "1", "0",
            // "2", "2".
            QStringList campos;
            for (const auto& [id, valor] : opciones)
                campos << QString::number(id) << valor;
            adm.Enviar(Catalogo::Armar(Catalogo::Sentido::AlServidor, Codigo::EnviarOpciones, campos));
            // Every client has to see the options before the messages are forgotten, or a late one
            // would be mixed with those of the test.
            for (auto& [color, c] : porColor)
                ASSERT_TRUE(c->Esperar(Codigo::EnviarOpciones));
        }
        OlvidarTodo();
    }
    // Lets what is still on its way arrive, then forgets it.
    void OlvidarTodo()
    {
        // All connections are processed before any is cleared, so a message that reaches one of
        // them while another is being processed is dropped as well.
        for (auto& [color, c] : porColor)
            c->Procesar(50);
        for (auto& [color, c] : porColor)
            c->Olvidar();
    }
    // Waits for the next 405 on every connection; the colour it announces.
    int SiguienteTurno(int segundos, int msEspera = 5000)
    {
        // 0 is no player's colour, so it serves as the result when a client hears nothing in time.
        // Otherwise the colour heard by the last connection is returned.
        int activo = 0;
        for (auto& [color, c] : porColor) {
            const auto m = c->Esperar(Codigo::InformarInicioTurno, msEspera);
            EXPECT_TRUE(m) << color;
            if (!m)
                return 0;
            EXPECT_EQ(m->at(1).toInt(), segundos);
            activo = m->at(0).toInt();
        }
        return activo;
    }
    // A value the server stored, read beside it.
    QVariant Leer(const QString& sql, const QVariantList& valores = {})
    {
        // The connection is opened on the first call and found again by name on later ones.
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("lectura"))
                              ? QSqlDatabase::database(QStringLiteral("lectura"))
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lectura"));
        if (!db.isOpen()) {
            db.setDatabaseName(servidor.RutaBaseDatos());
            // Read only, so that a check cannot change the data the server is working with.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open());
        }
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        // A query without rows fails here too, so the caller must ask for something that exists.
        EXPECT_TRUE(q.exec() && q.next()) << sql.toStdString();
        return q.value(0);
    }

    std::map<int, ClientePrueba*> porColor;
};

// Expands pairs of code and count into the full sequence: {301, 50} becomes fifty entries of 301.
std::vector<int> Esperados(std::initializer_list<std::pair<int, int>> tramos)
{
    std::vector<int> v;
    for (const auto& [codigo, veces] : tramos)
        v.insert(v.end(), veces, codigo);
    return v;
}

} // namespace

TEST_F(Apertura, InicioYRondasDeInicioAccionYRecuento)
{
    Lobby();
    porColor[4]->Pedir(Codigo::IniciarPartida);
    // The 405 is the last message of the start, so once every client has it the whole sequence has
    // arrived and can be compared.
    const int primero = SiguienteTurno(180);
    ASSERT_NE(primero, 0);

    // Everybody hears the same start, each his own mission only.
    const std::vector<int> inicio = Esperados({{404, 1}, {301, 50}, {402, 1}, {302, 1}, {409, 1}, {406, 3}, {303, 1}, {405, 1}});
    std::map<int, int> paises; // countries per colour, from the map
    std::map<int, int> duenio;
    for (auto& [color, c] : porColor) {
        SCOPED_TRACE(color);
        EXPECT_EQ(c->Codigos(), inicio);
        for (const Recibido& r : c->Recibidos()) {
            // The codes are compared for all three clients, but the map is built from one of them;
            // otherwise each country would be counted three times.
            if (r.codigo == Codigo::ActualizarPais && color == 4) {
                EXPECT_EQ(r.campos.mid(2, 2), QStringList({"1", "0"}));
                EXPECT_FALSE(duenio.count(r.campos[0].toInt()));
                duenio[r.campos[0].toInt()] = r.campos[1].toInt();
                ++paises[r.campos[1].toInt()];
            }
            if (r.codigo == Codigo::MostrarMision) {
                // The mission is looked up by the colour of the connection, so a client that was
                // sent another player's text fails here.
                const QVariant mision = Leer(QStringLiteral("SELECT Mis_Id FROM Jugadores WHERE Col_Id = ?"), {color});
                EXPECT_GT(mision.toInt(), 0);
                EXPECT_EQ(r.campos[0],
                          Leer(QStringLiteral("SELECT Mis_Desc FROM Misiones WHERE Mis_Id = ?"), {mision}).toString());
            }
            if (r.codigo == Codigo::InformarTropasDisponibles) {
                EXPECT_EQ(r.campos.mid(1), QStringList({"5", "0", "0", "0", "0", "0", "0"})); // option 10
            }
            if (r.codigo == Codigo::ActualizarTipoRonda) {
                EXPECT_EQ(r.campos, QStringList{"0"});
            }
        }
    }
    EXPECT_EQ(duenio.size(), 50u);
    std::vector<int> partes;
    for (const auto& [color, n] : paises)
        partes.push_back(n);
    // Fifty countries among three players make 17, 17 and 16. Who gets the smaller share is left
    // open, hence the sort.
    std::sort(partes.begin(), partes.end());
    EXPECT_EQ(partes, (std::vector<int>{16, 17, 17}));

    // The seating the clients were told is the server's ring.
    const auto ronda = porColor[2]->Recibidos()[51].campos;
    // Index 51 is the 402: one 404 and fifty 301 come before it.
    ASSERT_EQ(ronda.size(), 3);
    EXPECT_EQ(ronda[0].toInt(), primero);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Leer(QStringLiteral("SELECT Jug_Prox_Ronda FROM Jugadores WHERE Col_Id = ?"), {ronda[i].toInt()})
                      .toInt(),
                  ronda[(i + 1) % 3].toInt());

    // Three rounds of three turns each, ended by 407.
    int activo = primero;
    // No client attacks during these turns, so the countries counted at the start still hold when
    // the count round is reached on turn 9.
    for (int turno = 1; turno <= 9; ++turno) {
        SCOPED_TRACE(turno);
        // Clears the previous turn, so that the codes compared below belong to this one alone.
        OlvidarTodo();
        ClientePrueba& quien = *porColor[activo];
        quien.Pedir(Codigo::FinTurno);
        const int siguiente = SiguienteTurno(180);
        ASSERT_NE(siguiente, 0);
        const bool finRonda = turno % 3 == 0;
        // Turns 3, 6 and 9 open rounds 2, 3 and 4. Of these, only round 4 is a count round, the
        // kind that moves the first seat.
        const bool rota = turno == 9;
        std::vector<int> esperados;
        if (rota)
            esperados.push_back(402);
        if (finRonda)
            esperados.insert(esperados.end(), {409, 406, 406, 406});
        // Copied before the 408 is added, because only the player who ended the turn receives it.
        // The others get the same round messages and then the 405.
        std::vector<int> otros = esperados;
        otros.push_back(405);
        esperados.insert(esperados.end(), {408, 405});
        for (auto& [color, c] : porColor)
            EXPECT_EQ(c->Codigos(), color == activo ? esperados : otros) << color;
        // The 408 is next to last, just before the 405: at index 0 in a plain turn and at index 4
        // when a round opens without rotation.
        EXPECT_EQ(quien.Recibidos()[esperados.size() - 2].campos, QStringList{"0"});
        if (finRonda) {
            const auto& r = porColor[2]->Recibidos();
            // When the seat rotates, the 402 comes first and pushes the 409 from index 0 to 1; the
            // three 406 follow it.
            const size_t base = rota ? 1 : 0;
            EXPECT_EQ(r[base].campos, QStringList{QString::number(turno == 3 ? 0 : turno == 6 ? 1 : 2)});
            for (size_t k = base + 1; k <= base + 3; ++k) {
                const int color = r[k].campos[0].toInt();
                QStringList esperado;
                if (turno == 3)
                    esperado = {"3", "0", "0", "0", "0", "0", "0"}; // round 2: option 11
                else if (turno == 6)
                    esperado = {"0", "0", "0", "0", "0", "0", "0"}; // action round
                else {
                    // Count round: half the countries (at least 3) and every continent held whole.
                    esperado.append(QString::number(std::max(3, paises[color] / 2)));
                    // Adds the six fields in table order, each one the full bonus or 0. A single
                    // country in other hands is enough to lose it.
                    for (const Continente& k2 : kContinentes) {
                        bool entero = true;
                        for (int p = k2.desde; p <= k2.hasta; ++p)
                            entero = entero && duenio[p] == color;
                        esperado.append(QString::number(entero ? k2.bonus : 0));
                    }
                }
                EXPECT_EQ(r[k].campos.mid(1), esperado) << color;
            }
            if (rota) {
                // The first seat moves on: the old first's neighbour opens round 4.
                EXPECT_EQ(r[0].campos[0].toInt(), ronda[1].toInt());
                EXPECT_EQ(siguiente, ronda[1].toInt());
            }
        }
        activo = siguiente;
    }
    // Packs two columns into the one value Leer returns: round 4 of type 2 gives 4 * 10 + 2 = 42.
    EXPECT_EQ(Leer(QStringLiteral("SELECT Par_Ronda_Nro * 10 + Par_Ronda_Tipo FROM Partidas WHERE Par_Nombre = ?"),
                   {QStringLiteral("@ACTUAL@")})
                  .toInt(),
              42);
}

// Goes through refused requests before and during a game. Each must bring an error to the client
// that asked, and none may bring about a start or the end of a turn.
TEST_F(Apertura, LosPedidosFueraDeLugarSeRechazan)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 4, QStringLiteral("Ana")), 0);
    porColor[4] = &adm;
    // Nothing is announced when the start cannot be made.
    adm.Pedir(Codigo::IniciarPartida);
    auto r = adm.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList({"Imposible iniciar la partida dado que se necesitan al menos dos jugadores.", "-1"}));
    EXPECT_TRUE(adm.NoLlega(Codigo::ConfirmarInicioPartida, 300));

    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    porColor[2] = &b;
    struct Caso {
        ClientePrueba* quien;
        Codigo pedido;
        QString texto;
    };
    // The first request comes from a player who is not the administrator. The second would be
    // valid in a running game, so here it is the missing start that refuses it.
    const Caso antes[] = {
        {&b, Codigo::IniciarPartida, kNoAdm},
        {&b, Codigo::FinTurno, QStringLiteral("Imposible ejecutar la acción dado que aún no se ha iniciado la partida.")},
    };
    for (const Caso& c : antes) {
        c.quien->Pedir(c.pedido);
        r = c.quien->Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, QStringList({c.texto, "-1"}));
    }
    OlvidarTodo();
    adm.Pedir(Codigo::IniciarPartida);
    const int primero = SiguienteTurno(180);
    // With two players the one not on turn is the remaining colour: 2 if 4 opens, 4 otherwise.
    ClientePrueba* otro = porColor[primero == 4 ? 2 : 4];
    // The administrator himself repeats the start, so the refusal is due to the game in progress
    // and not to his role.
    const Caso durante[] = {
        {&adm, Codigo::IniciarPartida, QStringLiteral("Imposible iniciar la partida dado que la partida ya está en curso.")},
        {otro, Codigo::FinTurno, kOtroJugador},
    };
    for (const Caso& c : durante) {
        c.quien->Pedir(c.pedido);
        r = c.quien->Esperar(Codigo::MostrarError);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, QStringList({c.texto, "-1"}));
    }
    // Neither a second start nor an end of turn went out.
    for (auto& [color, c] : porColor) {
        // Takes the 404 of the real start first, so that the next check looks for a second one.
        // After its 200 ms, the check for the end of a turn needs no further wait.
        EXPECT_TRUE(c->Esperar(Codigo::ConfirmarInicioPartida, 0));
        EXPECT_TRUE(c->NoLlega(Codigo::ConfirmarInicioPartida, 200));
        EXPECT_TRUE(c->NoLlega(Codigo::ConfirmarFinTurno, 0));
    }
}

TEST_F(Apertura, ElTiempoTerminaElTurno)
{
    // No minutes and two seconds of tolerance: the turn is announced with 0 and
    // the server ends it two seconds later.
    Lobby({{1, QStringLiteral("0")}, {2, QStringLiteral("2")}});
    porColor[4]->Pedir(Codigo::IniciarPartida);
    const int primero = SiguienteTurno(0);
    ASSERT_NE(primero, 0);
    // The wait must outlast the two seconds of tolerance. The field is -1 when the time ran out,
    // against 0 when the player asks for the end himself.
    const auto fin = porColor[primero]->Esperar(Codigo::ConfirmarFinTurno, 8000);
    ASSERT_TRUE(fin);
    EXPECT_EQ(*fin, QStringList{"-1"});
    const int siguiente = SiguienteTurno(0, 8000);
    EXPECT_NE(siguiente, primero);
    EXPECT_NE(siguiente, 0);
    for (auto& [color, c] : porColor)
        if (color != primero) {
            // Checked without waiting, because the next turn also runs out after two seconds and
            // would bring its player a 408 of his own.
            EXPECT_TRUE(c->NoLlega(Codigo::ConfirmarFinTurno, 0));
        }
}
