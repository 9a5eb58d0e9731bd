// Options and saved games against a real server process, and what survives a
// stopped or killed server.
#include "Sesion.h"

#include <QDate>
#include <QRegularExpression>
#include <map>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace soporte;
using Catalogo::Codigo;

namespace {

// The server's game list puts the date straight before each name with nothing between them, so the
// tests build an expected entry as this ten-character text plus the name.
QString Hoy()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The option pairs of a 303 or 304 as id=value texts.
QStringList Pares(const QStringList& campos, bool conIndicador)
{
    // Fields alternate between id and value, and some messages end with one more field, a flag.
    // With the flag, the fields 1, 7, 12, F, 0 give fin = 4 and the pairs "1=7" and "12=F".
    QStringList pares;
    // A signed type matters here: an empty list with conIndicador gives -1, and the loop then
    // never runs.
    const qsizetype fin = campos.size() - (conIndicador ? 1 : 0);
    for (qsizetype i = 0; i + 1 < fin; i += 2)
        pares << campos[i] + u'=' + campos[i + 1];
    return pares;
}

// Every row a game owns in the per-game tables, without its id, as text.
QStringList FilasDePartida(const QString& ruta, const QString& nombre)
{
    QStringList filas;
    {
        // The connection lives in its own block because Qt wants every QSqlDatabase and QSqlQuery
        // that uses it destroyed before removeDatabase. It has its own name so that it stays apart
        // from the other connections of the test process.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lectura"));
        db.setDatabaseName(ruta);
        EXPECT_TRUE(db.open());
        QSqlQuery id(db);
        id.prepare(QStringLiteral("SELECT Par_Id FROM Partidas WHERE Par_Nombre = ?"));
        id.addBindValue(nombre);
        // The name is matched exactly as stored. An unknown name fails the test here but does not
        // leave the function, because EXPECT_TRUE goes on.
        EXPECT_TRUE(id.exec() && id.next()) << nombre.toStdString();
        const qlonglong par = id.value(0).toLongLong();
        // The order of the queries is part of the result: the game's own row comes first, and
        // callers read it with first(). The ORDER BY of the other tables makes two copies of a
        // game comparable as plain lists. The winner and the eliminator are the last columns of
        // their rows, so a test can check them with endsWith.
        const char* consultas[] = {
            "SELECT Par_Ronda_Nro, Par_Ronda_Tipo, Par_Ronda_Primero, Par_Activo_Ronda, Par_Activo_Estado, "
            "Par_Activo_Conquistas, Par_Jug_Ganador FROM Partidas WHERE Par_Id = ?",
            "SELECT Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, Mis_Id, Jug_Prox_Ronda, Jug_Eliminado_Por "
            "FROM Jugadores WHERE Par_Id = ? ORDER BY Col_Id",
            "SELECT Col_Id, Con_Id, Tdi_Cantidad FROM Tropas_Disponibles WHERE Par_Id = ? ORDER BY Col_Id, Con_Id",
            "SELECT Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = ? ORDER BY Pas_Id",
            "SELECT Tar_Id, Col_Id, Jut_Cobrada FROM Jugadores_Tarjetas WHERE Par_Id = ? ORDER BY Tar_Id",
            "SELECT Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = ? ORDER BY Opc_Id",
        };
        for (const char* sql : consultas) {
            QSqlQuery q(db);
            q.prepare(QString::fromUtf8(sql));
            q.addBindValue(par);
            EXPECT_TRUE(q.exec());
            while (q.next()) {
                QStringList fila;
                // A NULL column becomes an empty text between bars, so it looks the same as a
                // stored empty string.
                for (int i = 0; i < q.record().count(); ++i)
                    fila << q.value(i).toString();
                filas << fila.join(u'|');
            }
        }
    }
    // Runs after the block has released the connection, and frees the name for the next call,
    // which registers it again.
    QSqlDatabase::removeDatabase(QStringLiteral("lectura"));
    return filas;
}

using Partidas = SesionServidor;

// Uses a bare server instead of the fixture because the database has to be changed before the
// server process starts.
TEST(PartidaQueFallaAlGuardar, NoDejaCopiasAMedias)
{
    ServidorPrueba servidor;
    {
        // From the third game on, copying its options fails: the last step of a save.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("falla"));
        db.setDatabaseName(servidor.RutaBaseDatos());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // RAISE(ABORT) undoes only the failing insert and leaves the transaction open. The rows
        // written earlier in the same save disappear only if the server itself rolls them back,
        // and that is what this test checks.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER Falla BEFORE INSERT ON Opciones WHEN NEW.Par_Id >= 3 "
                                          "BEGIN SELECT RAISE(ABORT, 'falla'); END")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("falla"));
    ASSERT_TRUE(servidor.Iniciar());
    ClientePrueba adm;
    ASSERT_TRUE(adm.Conectar(servidor.Puerto()));
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.Pedir(Codigo::TipoPartida, 1);
    // Both saves use the same name. The first fits below the trigger's limit and the second hits
    // it, so a failed replacement must also leave the game it was going to replace.
    for (int esperado : {0, -99}) {
        adm.Pedir(Codigo::GuardarPartida, QStringLiteral("Uno"));
        const auto r = adm.Esperar(Codigo::AckGuardarPartida);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at(0).toInt(), esperado);
    }
    // The first save stays whole; the failed one left nothing behind.
    adm.Pedir(Codigo::PedirPartidasGuardadas);
    const auto l = adm.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(l);
    // In the lists these tests expect, the closing field is "1" when there is a game besides
    // @ACTUAL@ and "0" when there is none.
    EXPECT_EQ(*l, (QStringList{Hoy() + "@ACTUAL@", Hoy() + "Uno", "1"}));
    EXPECT_EQ(servidor.Terminar(), 0);
    // Of the rows read, only those of Opciones have two columns, so "1|3" is option 1 with value
    // 3. Options are the last step of a save, so finding it shows that the first save is still
    // complete.
    EXPECT_TRUE(FilasDePartida(servidor.RutaBaseDatos(), QStringLiteral("Uno")).contains(QStringLiteral("1|3")));
}

TEST_F(Partidas, ListaVaciaYPartidaNueva)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.Pedir(Codigo::TipoPartida, 2);
    auto lista = adm.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(lista);
    // With no games at all the list still carries one empty entry before the closing "0".
    EXPECT_EQ(*lista, (QStringList{"", "0"}));

    adm.Pedir(Codigo::TipoPartida, 1);
    const auto defecto = adm.Esperar(Codigo::EnviarOpcionesDefault);
    const auto opciones = adm.Esperar(Codigo::EnviarOpciones);
    ASSERT_TRUE(defecto && opciones);
    // The options of a new or loaded game end in -1, while a change made by the administrator ends
    // in 0.
    EXPECT_EQ(opciones->last(), QStringLiteral("-1"));
    // The defaults carry no closing flag, so only the other message has its last field dropped
    // before the two are compared.
    EXPECT_EQ(Pares(*opciones, true), Pares(*defecto, false));
    EXPECT_TRUE(Pares(*defecto, false).contains(QStringLiteral("12=R")));

    adm.Pedir(Codigo::TipoPartida, 2);
    lista = adm.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(lista);
    // Choosing a new game has already written the working game to the database, even though nobody
    // has saved or started anything.
    EXPECT_EQ(*lista, (QStringList{Hoy() + QStringLiteral("@ACTUAL@"), "0"}));
}

TEST_F(Partidas, OpcionesDelAdministrador)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& b = Jugador(2, QStringLiteral("Beto"));
    // The unknown option 99 does not spoil the request: the two known pairs are applied, and 99 is
    // left out of what everybody receives.
    adm.Enviar(QStringLiteral("#303|1|7|12|F|99|3|"));
    for (ClientePrueba* c : {&adm, &b}) {
        const auto m = c->Esperar(Codigo::EnviarOpciones);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->last(), QStringLiteral("0"));
        EXPECT_TRUE(Pares(*m, true).contains(QStringLiteral("1=7")));
        EXPECT_TRUE(Pares(*m, true).contains(QStringLiteral("12=F")));
        EXPECT_FALSE(Pares(*m, true).join(u' ').contains(QStringLiteral("99=")));
    }
    // A value longer than the server keeps is refused, even one that reads as a number.
    adm.Olvidar();
    // The value is 255 zeros and a 7, 256 characters in all. Read as a number it would be just 7,
    // so only its length can be the reason for the refusal.
    adm.Enviar(QStringLiteral("#303|1|%1|").arg(QString(255, u'0') + u'7'));
    const auto rechazo = adm.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(rechazo->at(1), QStringLiteral("-1"));
    EXPECT_TRUE(adm.NoLlega(Codigo::EnviarOpciones, 0));
    // A request cut short changes nothing.
    adm.Enviar(QStringLiteral("#303|1|9|12|#304|1|8|"));
    // The check that follows looks only at what has already arrived, so a wrong reply needs this
    // time to come in first. The 303 sent above ends with option 12 and no value, and the 304
    // after it is complete and sets the default of option 1 to 8.
    adm.Procesar(200);
    EXPECT_TRUE(adm.NoLlega(Codigo::EnviarOpciones, 0));
    // The new defaults reach the next game.
    adm.Pedir(Codigo::TipoPartida, 1);
    const auto nuevas = adm.Esperar(Codigo::EnviarOpciones);
    ASSERT_TRUE(nuevas);
    // The new game starts from the defaults and not from the previous game's options: option 1 is
    // 8, neither the 7 set before nor the 9 of the cut request, and option 12 is back to R.
    EXPECT_TRUE(Pares(*nuevas, true).contains(QStringLiteral("1=8")));
    EXPECT_TRUE(Pares(*nuevas, true).contains(QStringLiteral("12=R")));
}

TEST_F(Partidas, GuardarListarEliminarYCargar)
{
    // A pointer and not a reference, because the client is replaced when the server restarts. The
    // lambdas below capture it by reference and so follow it to the new client.
    ClientePrueba* adm = &PartidaEnCurso();
    auto guardar = [&](const QString& nombre) {
        adm->Pedir(Codigo::GuardarPartida, nombre);
        const auto r = adm->Esperar(Codigo::AckGuardarPartida);
        // 99 stands for no answer. It differs from both 0 and -99, so a missing reply fails either
        // expectation.
        return r ? r->at(0).toInt() : 99;
    };
    auto lista = [&] {
        adm->Pedir(Codigo::PedirPartidasGuardadas);
        const auto r = adm->Esperar(Codigo::PartidasGuardadas);
        return r ? *r : QStringList{};
    };
    EXPECT_EQ(guardar(QStringLiteral("Uno")), 0);
    EXPECT_EQ(guardar(QStringLiteral("Dos")), 0);
    // Names are compared without regard to letter case or outer blanks, but the new spelling is
    // stored as sent, blanks included.
    EXPECT_EQ(guardar(QStringLiteral(" uno ")), 0);  // replaces Uno
    // The name of the working game is reserved, and a name with a single quote is refused with the
    // same code.
    EXPECT_EQ(guardar(QStringLiteral("@ACTUAL@")), -99);
    EXPECT_EQ(guardar(QStringLiteral("x'y")), -99);
    const QString h = Hoy();
    // Ordered by name: the blank sorts first.
    EXPECT_EQ(lista(), (QStringList{h + " uno ", h + "@ACTUAL@", h + "Dos", "1"}));

    // Deleting follows the same name matching as saving, so " DOS" removes Dos. The answer to a
    // deletion is the new list.
    adm->Pedir(Codigo::EliminarPartida, QStringLiteral(" DOS"));
    auto r = adm->Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{h + " uno ", h + "@ACTUAL@", "1"}));
    // The game in use cannot be deleted.
    adm->Pedir(Codigo::EliminarPartida, QStringLiteral("@ACTUAL@"));
    ASSERT_TRUE(adm->Esperar(Codigo::MostrarError));
    adm->Pedir(Codigo::EliminarPartida, QStringLiteral("Ninguna"));
    // Deleting a name that does not exist is not an error: the list comes back as usual.
    ASSERT_TRUE(adm->Esperar(Codigo::PartidasGuardadas));

    // A game is loaded into a server that runs none.
    EXPECT_EQ(servidor.Terminar(), 0);
    // This destroys the clients of the stopped server, so adm points to nothing valid until it is
    // assigned again below. Nothing may use it, or the lambdas, in between.
    clientes.clear();
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    adm = &Nuevo();
    ASSERT_TRUE(adm->Esperar(Codigo::ConfirmarAdm));
    adm->Pedir(Codigo::PartidaGuardada, QStringLiteral("Ninguna"));
    // A failed load must leave the server without a game, or the load that follows would be
    // refused as a second one.
    ASSERT_TRUE(adm->Esperar(Codigo::MostrarError));

    // Loading makes it the current game; a copy of it becomes the working game.
    adm->Pedir(Codigo::PartidaGuardada, QStringLiteral(" uno "));
    ASSERT_TRUE(adm->Esperar(Codigo::EnviarOpcionesDefault));
    const auto o = adm->Esperar(Codigo::EnviarOpciones);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->last(), QStringLiteral("-1"));
    EXPECT_EQ(lista(), (QStringList{h + " uno ", h + "@ACTUAL@", "1"}));
    // Saving under the loaded game's own name keeps the game being played.
    EXPECT_EQ(guardar(QStringLiteral("Uno")), 0);
    // The save replaced " uno " with "Uno". Without the leading blank the name now sorts after
    // @ACTUAL@.
    EXPECT_EQ(lista(), (QStringList{h + "@ACTUAL@", h + "Uno", "1"}));
    // After a load every player, the administrator too, takes the colour back.
    adm->Pedir(Codigo::ReconectarJugador, 1);
    const auto alta = adm->Esperar(Codigo::ConfirmarAlta);
    ASSERT_TRUE(alta);
    EXPECT_EQ(alta->at(0), QStringLiteral("0"));
    // A second load while a game runs is refused.
    adm->Pedir(Codigo::PartidaGuardada, QStringLiteral("Uno"));
    ASSERT_TRUE(adm->Esperar(Codigo::MostrarError));
}

// A game saved before it started has no board: it is not loaded, and the
// server stays ready for a new game. Saving before any game only gets its refusal.
TEST_F(Partidas, UnaPartidaSinEmpezarNoSeCarga)
{
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.Pedir(Codigo::GuardarPartida, QStringLiteral("Ana"));
    const auto sinPartida = adm.Esperar(Codigo::AckGuardarPartida);
    ASSERT_TRUE(sinPartida);
    // The refusal must come as the usual answer to a save, and the connection must go on working,
    // since the same client creates a game next.
    EXPECT_EQ(sinPartida->at(0), QStringLiteral("-99"));

    adm.Pedir(Codigo::TipoPartida, 1);
    ASSERT_TRUE(adm.Esperar(Codigo::EnviarOpciones));
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.Pedir(Codigo::GuardarPartida, QStringLiteral("Ana"));
    const auto guardada = adm.Esperar(Codigo::AckGuardarPartida);
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->at(0), QStringLiteral("0"));
    const QString noIniciada = QStringLiteral("Imposible cargar la partida dado que la misma no fue iniciada.");
    adm.Pedir(Codigo::PartidaGuardada, QStringLiteral("Ana"));
    auto rechazo = adm.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(*rechazo, (QStringList{noIniciada, "-1"}));
    // Nothing changed: the lobby goes on and the game starts.
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(beto.Esperar(Codigo::InformarInicioTurno));
    EXPECT_EQ(servidor.Terminar(), 0);
    EXPECT_FALSE(servidor.Errores().contains(QStringLiteral("Error en sistema"))) << servidor.Errores().toStdString();

    // The working game of a server that stopped before its start is not loaded either.
    clientes.clear();
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    // A failed ASSERT inside a helper only returns from that helper. This wrapper makes it stop
    // the test too.
    ASSERT_NO_FATAL_FAILURE(NuevaPartida(Nuevo()));
    EXPECT_EQ(servidor.Terminar(), 0);
    clientes.clear();
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    ClientePrueba& tercero = Nuevo();
    ASSERT_TRUE(tercero.Esperar(Codigo::ConfirmarAdm));
    // The working game's row stays in the database after its server ends, so its reserved name can
    // be asked for in a load, although it cannot be used in a save.
    tercero.Pedir(Codigo::PartidaGuardada, QStringLiteral("@ACTUAL@"));
    rechazo = tercero.Esperar(Codigo::MostrarError);
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(*rechazo, (QStringList{noIniciada, "-1"}));
    // After the refusal the same client can still create a game and take a colour, which shows
    // that the failed load left nothing half set.
    tercero.Pedir(Codigo::TipoPartida, 1);
    ASSERT_TRUE(tercero.Esperar(Codigo::EnviarOpciones));
    EXPECT_EQ(Alta(tercero, 1, QStringLiteral("Ana")), 0);
    EXPECT_EQ(servidor.Terminar(), 0);
    EXPECT_FALSE(servidor.Errores().contains(QStringLiteral("Error en sistema"))) << servidor.Errores().toStdString();
}

TEST_F(Partidas, UnaPartidaGuardadaSobreviveAlServidor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 3, QStringLiteral("Ana")), 0);
    // A fresh game has 3 for this option, so finding 6 after a load proves that the value came
    // from the saved game and not from the defaults.
    adm.Enviar(QStringLiteral("#303|1|6|"));
    ASSERT_TRUE(adm.Esperar(Codigo::EnviarOpciones));
    ClientePrueba& beto = Jugador(2, QStringLiteral("Beto"));
    adm.Pedir(Codigo::IniciarPartida);
    ASSERT_TRUE(beto.Esperar(Codigo::InformarInicioTurno));
    adm.Pedir(Codigo::GuardarPartida, QStringLiteral("Persistente"));
    ASSERT_TRUE(adm.Esperar(Codigo::AckGuardarPartida));
    const QStringList antes = FilasDePartida(servidor.RutaBaseDatos(), QStringLiteral("Persistente"));
    // Two empty lists would compare equal at the end and prove nothing.
    ASSERT_FALSE(antes.isEmpty());

    // The second round restarts a server that had itself loaded the game, so the saved copy has to
    // survive being loaded as well as the kill.
    for (bool matar : {true, false}) {
        ClientePrueba& otro = ReiniciarYCargar(matar, QStringLiteral("Persistente"));
        const auto o = otro.Esperar(Codigo::EnviarOpciones);
        ASSERT_TRUE(o);
        EXPECT_TRUE(Pares(*o, true).contains(QStringLiteral("1=6")));
        // The colour is the one the administrator held when the game was saved. A load gives no
        // colour back by itself, not even to the administrator.
        otro.Pedir(Codigo::ReconectarJugador, 3);
        const auto alta = otro.Esperar(Codigo::ConfirmarAlta);
        ASSERT_TRUE(alta);
        EXPECT_EQ(alta->at(0), QStringLiteral("0"));
    }
    EXPECT_EQ(servidor.Terminar(), 0);
    // Neither the two loads nor the reconnections may alter the saved rows, and the working copy
    // made by the last load must match them as well.
    EXPECT_EQ(FilasDePartida(servidor.RutaBaseDatos(), QStringLiteral("Persistente")), antes);
    EXPECT_EQ(FilasDePartida(servidor.RutaBaseDatos(), QStringLiteral("@ACTUAL@")), antes);
}


TEST_F(Partidas, NombresConTextoDeConsultaSeGuardanYBorranLiteralmente)
{
    ClientePrueba& adm = PartidaEnCurso();
    // Several names would match others if they were used as LIKE patterns: "100%_listo" fits "100x
    // listo", and "_x_" fits "axa". The rest would change a query if they were pasted into its
    // text. Double quotes are accepted, unlike single ones.
    const QStringList nombres = {"100%_listo", "100x listo", "_x_", "axa", "x\" OR 1=1 --", "DROP TABLE Partidas"};
    for (const QString& n : nombres) {
        adm.Pedir(Codigo::GuardarPartida, n);
        const auto r = adm.Esperar(Codigo::AckGuardarPartida);
        ASSERT_TRUE(r) << n.toStdString();
        EXPECT_EQ(r->at(0), QStringLiteral("0")) << n.toStdString();
    }
    const QString h = Hoy();
    // The order ignores letter case.
    adm.Pedir(Codigo::EliminarPartida, QStringLiteral("100%_listo"));
    auto l = adm.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(l);
    // Had the deleted name worked as a pattern, this game would have gone with it.
    EXPECT_TRUE(l->contains(h + "100x listo")) << l->join(u',').toStdString();
    EXPECT_FALSE(l->contains(h + "100%_listo")) << l->join(u',').toStdString();
    adm.Pedir(Codigo::EliminarPartida, QStringLiteral("_x_"));
    l = adm.Esperar(Codigo::PartidasGuardadas);
    ASSERT_TRUE(l);
    // The deletion of "_x_" left axa alone. In plain byte order DROP would come before axa,
    // because capitals sort before small letters.
    EXPECT_EQ(*l, (QStringList{h + "100x listo", h + "@ACTUAL@", h + "axa", h + "DROP TABLE Partidas",
                               h + "x\" OR 1=1 --", "1"}));
    // Each name keeps its own rows.
    EXPECT_FALSE(FilasDePartida(servidor.RutaBaseDatos(), QStringLiteral("x\" OR 1=1 --")).isEmpty());
    EXPECT_TRUE(ReiniciarYCargar(false, QStringLiteral("x\" OR 1=1 --")).Esperar(Codigo::EnviarOpciones));
}


// Runs a SQL command on the server's database beside the running server.
void Ejecutar(const QString& ruta, const QString& sql, const QVariantList& valores)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("escritura"));
        db.setDatabaseName(ruta);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        q.prepare(sql);
        // The values fill the question marks in order, so a caller must list them as they appear
        // in the SQL text.
        for (const QVariant& v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        // An UPDATE that matches no row still succeeds, so the row count is what shows that the
        // intended row, and only that one, was changed.
        EXPECT_EQ(q.numRowsAffected(), 1) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("escritura"));
}

// Sets the environment variable before the base fixture prepares the server, because a process
// receives its environment when it starts. It stays set through the whole test, so servers
// restarted in the middle get it too, and it is removed afterwards to keep it from the tests that
// follow.
class PartidaEmpezada : public SesionServidor {
protected:
    void SetUp() override
    {
        qputenv("ZENTARNET_SEED", "4242");
        SesionServidor::SetUp();
    }
    void TearDown() override { qunsetenv("ZENTARNET_SEED"); }
};

TEST_F(PartidaEmpezada, SobreviveGuardadaAlServidorDetenidoOMatado)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 4, QStringLiteral("Ana")), 0);
    // The server decides who plays first, so the clients are kept by colour and the test acts
    // through whichever one turns out to be active.
    std::map<int, ClientePrueba*> porColor{{4, &adm}};
    porColor[2] = &Jugador(2, QStringLiteral("Beto"));
    porColor[6] = &Jugador(6, QStringLiteral("Caro"));
    for (auto& [color, c] : porColor)
        c->Procesar(50);
    // Forgetting what came before the start leaves only messages of the started game, and the
    // country search below relies on that.
    for (auto& [color, c] : porColor)
        c->Olvidar();
    adm.Pedir(Codigo::IniciarPartida);
    const auto turno = adm.Esperar(Codigo::InformarInicioTurno);
    ASSERT_TRUE(turno);
    const int activo = turno->at(0).toInt();
    ASSERT_TRUE(porColor.count(activo)) << activo;
    int pais = 0;
    // Each update carries the country first and its owner second. The last country owned by the
    // active player is kept, and 0 means that none was found.
    for (const Recibido& r : adm.Recibidos())
        if (r.codigo == Codigo::ActualizarPais && r.campos[1].toInt() == activo)
            pais = r.campos[0].toInt();
    ASSERT_NE(pais, 0);
    // The active player places troops of the opening round: one, then two.
    for (int cantidad : {1, 2}) {
        // Without this, the wait below could be satisfied by an earlier update instead of the one
        // this placement causes.
        adm.Olvidar();
        porColor[activo]->Pedir(Codigo::AgregarTropas, pais, cantidad);
        const auto p = adm.Esperar(Codigo::ActualizarPais);
        ASSERT_TRUE(p) << cantidad;
        EXPECT_EQ(p->at(0).toInt(), pais);
    }
    // Nothing in an opening round eliminates or wins: both are written into the
    // working copy, which a save copies.
    const QString ruta = servidor.RutaBaseDatos();
    // Picks a player other than the active one: 2 if 6 is active, otherwise 6.
    const int otro = activo == 6 ? 2 : 6;
    // The change goes straight into the file while the server runs, and the subquery limits it to
    // the working game, because each game has its own row for the same colour.
    Ejecutar(ruta,
             QStringLiteral("UPDATE Jugadores SET Jug_Eliminado_Por = ? WHERE Col_Id = ? AND Par_Id = "
                            "(SELECT Par_Id FROM Partidas WHERE Par_Nombre = '@ACTUAL@')"),
             {activo, otro});
    Ejecutar(ruta, QStringLiteral("UPDATE Partidas SET Par_Jug_Ganador = ? WHERE Par_Nombre = '@ACTUAL@'"), {activo});
    adm.Pedir(Codigo::GuardarPartida, QStringLiteral("Empezada"));
    const auto g = adm.Esperar(Codigo::AckGuardarPartida);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->at(0), QStringLiteral("0"));
    const QStringList guardadas = FilasDePartida(ruta, QStringLiteral("Empezada"));
    // The save is a full copy: every table read gives the same rows under both names.
    EXPECT_EQ(guardadas, FilasDePartida(ruta, QStringLiteral("@ACTUAL@")));
    // The placed troops are in the copy: one dealt and three placed.
    EXPECT_EQ(guardadas.filter(QRegularExpression(QStringLiteral("^%1\\|%2\\|4\\|").arg(pais).arg(activo))).size(), 1);
    // The winner closes the game's row, the eliminator the eliminated player's.
    ASSERT_FALSE(guardadas.isEmpty());
    EXPECT_TRUE(guardadas.first().endsWith(QStringLiteral("|%1").arg(activo))) << guardadas.first().toStdString();
    // The second field made only of letters is the player's name. It tells this row from the
    // others that may start with the same number, such as those of troops or cards.
    const QStringList eliminado = guardadas.filter(QRegularExpression(QStringLiteral("^%1\\|[A-Za-z]+\\|").arg(otro)));
    ASSERT_EQ(eliminado.size(), 1);
    EXPECT_TRUE(eliminado.first().endsWith(QStringLiteral("|%1").arg(activo))) << eliminado.first().toStdString();

    for (bool matar : {false, true}) {
        SCOPED_TRACE(matar ? "SIGKILL" : "SIGTERM");
        ClientePrueba& nuevo = ReiniciarYCargar(matar, QStringLiteral("Empezada"));
        // The options are awaited before the tables are read, because the file is read directly
        // and the load has to be done by then.
        ASSERT_TRUE(nuevo.Esperar(Codigo::EnviarOpciones));
        // The working copy is made anew by each load, so the winner and the eliminator written by
        // hand must come back from the saved game along with the placed troops.
        EXPECT_EQ(FilasDePartida(ruta, QStringLiteral("@ACTUAL@")), guardadas);
        EXPECT_EQ(FilasDePartida(ruta, QStringLiteral("Empezada")), guardadas);
    }
}

} // namespace
