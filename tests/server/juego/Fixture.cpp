#include "Fixture.h"

#include "Catalogo.h"
#include "Soporte.h"

namespace prueba {

using namespace mdlInterfase;

void PartidaFija::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), dir_.path());
    ASSERT_TRUE(conectarBaseDatos(QStringLiteral("Servidor.zorv"), ModoBaseDatos::Escritura, dir_.path()));
    // One row is left out of the count, in line with the Pas_Id > 0 filter used below: 51 rows
    // give 50 as the last country.
    Catalogo::EstablecerUltimoPais(EjecutarConsultaValor(QStringLiteral("SELECT COUNT(*) - 1 FROM Paises")).toInt());
    EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Ronda_Nro, Par_Ronda_Tipo, "
                                   "Par_Activo_Estado, Par_Activo_Conquistas) VALUES (?, '@ACTUAL@', 1, 0, 0, 0)"),
                    {kPartida});
    // The rows under Par_Id 0 serve as defaults. Without this copy Opcion would have nothing to
    // update.
    EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor, Opc_Desc) "
                                   "SELECT ?, Opc_Id, Opc_Valor, Opc_Desc FROM Opciones WHERE Par_Id = 0"),
                    {kPartida});
}

// Runs before dir_ is destroyed, so the connection is closed by the time the temporary directory
// is removed.
void PartidaFija::TearDown()
{
    desconectarBaseDatos();
}

// Needs at least one colour, because the first one becomes the opener. Earlier players are not
// removed, so a test that wants another set deletes them first.
void PartidaFija::Jugadores(const QList<int>& anillo)
{
    for (int i = 0; i < anillo.size(); ++i) {
        const int c = anillo[i];
        // The modulo closes the ring: {4, 2, 6} gives 4 to 2, 2 to 6 and 6 back to 4.
        EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, "
                                       "Mis_Id, Jug_Prox_Ronda) VALUES (?, ?, ?, 'N', 0, 0, ?)"),
                        {kPartida, c, QStringLiteral("J%1").arg(c), anillo[(i + 1) % anillo.size()]});
        // The shuffled order exposes any query that relies on insertion order instead of sorting.
        // The 0 is stored as NULL in Con_Id, the pool tied to no continent.
        for (const int k : {4, 2, 0, 6, 1, 5, 3})
            EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Par_Id, Col_Id, Con_Id, Tdi_Cantidad) "
                                           "VALUES (?, ?, ?, 0)"),
                            {kPartida, c, k == 0 ? QVariant() : QVariant(k)});
    }
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Primero = ?, Par_Activo_Ronda = ? WHERE Par_Id = ?"),
                    {anillo.first(), anillo.first(), kPartida});
}

// Changes a value only if the defaults already contain that id; otherwise no row matches and
// nothing is reported.
void PartidaFija::Opcion(int id, const QString& valor)
{
    EjecutarComando(QStringLiteral("UPDATE Opciones SET Opc_Valor = ? WHERE Par_Id = ? AND Opc_Id = ?"),
                    {valor, kPartida, id});
}

// Clears the game's troops first, so it can be called again to reset the map between cases. Each
// country starts with 2 troops, 1 of them in Tro_Fijos.
void PartidaFija::TodoA(int color)
{
    EjecutarComando(QStringLiteral("DELETE FROM Tropas WHERE Par_Id = ?"), {kPartida});
    EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) "
                                   "SELECT ?, Pas_Id, ?, 2, 1 FROM Paises WHERE Pas_Id > 0"),
                    {kPartida, color});
}

void PartidaFija::Dar(int color, std::initializer_list<int> paises)
{
    for (const int p : paises)
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Col_Id = ? WHERE Par_Id = ? AND Pas_Id = ?"),
                        {color, kPartida, p});
}

// Both ends are included: 1 to 17 is 17 countries. Where ranges overlap, the last call decides the
// owner.
void PartidaFija::DarRango(int color, int desde, int hasta)
{
    EjecutarComando(QStringLiteral("UPDATE Tropas SET Col_Id = ? WHERE Par_Id = ? AND Pas_Id BETWEEN ? AND ?"),
                    {color, kPartida, desde, hasta});
}

// Leaves the player on turn and the opener of the round as they were.
void PartidaFija::Ronda(int numero, int tipo, int estado)
{
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Nro = ?, Par_Ronda_Tipo = ?, Par_Activo_Estado = ? "
                                   "WHERE Par_Id = ?"),
                    {numero, tipo, estado, kPartida});
}

void PartidaFija::Mision(int color, int mision)
{
    EjecutarComando(QStringLiteral("UPDATE Jugadores SET Mis_Id = ? WHERE Par_Id = ? AND Col_Id = ?"),
                    {mision, kPartida, color});
}

void PartidaFija::OtraPartida(int id, int color)
{
    EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Ronda_Nro, Par_Ronda_Tipo, "
                                   "Par_Activo_Estado, Par_Activo_Conquistas) VALUES (?, ?, 4, 2, 0, 0)"),
                    {id, QStringLiteral("Guardada %1").arg(id)});
    EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor, Opc_Desc) "
                                   "SELECT ?, Opc_Id, Opc_Valor, Opc_Desc FROM Opciones WHERE Par_Id = 0"),
                    {id});
    // c % 4 + 1 links 1 to 2, 2 to 3, 3 to 4 and 4 back to 1.
    for (int c = 1; c <= 4; ++c) {
        EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje, "
                                       "Mis_Id, Jug_Prox_Ronda) VALUES (?, ?, ?, 'N', 0, 0, ?)"),
                        {id, c, QStringLiteral("G%1").arg(c), c % 4 + 1});
        for (int k = 0; k <= 6; ++k)
            EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Par_Id, Col_Id, Con_Id, Tdi_Cantidad) "
                                           "VALUES (?, ?, ?, 9)"),
                            {id, c, k == 0 ? QVariant() : QVariant(k)});
    }
    EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) "
                                   "SELECT ?, Pas_Id, ?, 2, 1 FROM Paises WHERE Pas_Id > 0"),
                    {id, color});
}

// A NULL result also comes back as 0, for instance a SUM over no rows.
int PartidaFija::Valor(const QString& sql, const QVariantList& valores)
{
    return EjecutarConsultaValor(sql, valores).toInt();
}

QStringList Trazas(const mdlServidor::Salida& s)
{
    QStringList t;
    for (const mdlServidor::Envio& e : s.envios) {
        const QString a = e.a == mdlServidor::Envio::A::Color ? QStringLiteral("c%1").arg(e.valor)
                          : e.valor == 0                       ? QStringLiteral("*")
                                                               : QStringLiteral("i%1").arg(e.valor);
        // The first character of the wire text is dropped: "#408|0|" sent to colour 3 becomes
        // "c3:408|0|".
        t.append(a + u':' + e.texto.mid(1));
    }
    return t;
}

QStringList DeCodigo(const QStringList& trazas, int codigo)
{
    QStringList r;
    // The colon and the bar pin the match to the code itself, so a field that happens to hold the
    // same number is not taken for it.
    const QString marca = u':' + QString::number(codigo) + u'|';
    for (const QString& t : trazas)
        if (t.contains(marca))
            r.append(t);
    return r;
}

// Gives the first match, or -1 when the trace is absent.
int Posicion(const QStringList& trazas, const QString& traza)
{
    return static_cast<int>(trazas.indexOf(traza));
}

} // namespace prueba
