/*
 * Rebuilds a picture of the game from received messages, prints it as text, and dumps the server's
 * database to compare with it. VistaDe starts from an empty picture and passes the messages in
 * arrival order to Aplicar, which overwrites what each one reports. Order matters: fixed troops
 * come from the difference between a message and the board as it stood before. Espia shares
 * nothing with the picture.
 */
#include "Vista.h"

#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace soporte {

using Catalogo::Codigo;

QString Vista::Tablero() const
{
    QString t = QStringLiteral("ronda %1 activo %2 ganador %3\n").arg(tipoRonda).arg(activo).arg(ganador);
    for (const auto& [pais, p] : paises)
        t += QStringLiteral("pais %1: %2 x %3\n").arg(pais).arg(p.dueno).arg(p.tropas);
    for (const auto& [color, p] : pools)
        t += QStringLiteral("pools %1: %2\n").arg(color).arg(p.join(u','));
    // Aplicar adds up gains even while the starting count is unknown, so the sums mean nothing
    // until this flag is set. Zeros are skipped because a lookup alone creates an entry.
    if (fijosConocidos)
        for (const auto& [pais, f] : fijos)
            if (f != 0)
                t += QStringLiteral("fijos %1: %2\n").arg(pais).arg(f);
    for (const auto& [color, n] : cartas)
        if (n != 0)
            t += QStringLiteral("cartas %1: %2\n").arg(color).arg(n);
    return t;
}

// A code the catalogue doesn't list from the server counts as no broadcast.
bool EsDifusion(int codigo)
{
    const Catalogo::Definicion* d = Catalogo::Buscar(codigo, Catalogo::Sentido::DelServidor);
    return d && d->destino == Catalogo::Destino::Todos;
}

Vista VistaDe(const std::vector<Recibido>& recibidos, size_t desde)
{
    Vista v;
    for (size_t i = desde; i < recibidos.size(); ++i)
        Aplicar(v, recibidos[i]);
    return v;
}

// Fields are read by position, so a message must carry all those its case uses. Codes without a
// case change nothing.
void Aplicar(Vista& v, const Recibido& r)
{
    {
        const QStringList& c = r.campos;
        auto n = [&](int k) { return c.at(k).toInt(); };
        switch (r.codigo) {
        case Codigo::ActualizarPais:
            v.paises[n(0)] = {n(1), n(2)};
            break;
        // The gain needs the old count, so the board is updated after it: 3 troops seen and 5
        // reported add 2.
        case Codigo::AckCobrarTarjeta:
            // The bonus stays where it was collected.
            v.fijos[n(0)] += n(2) - v.paises[n(0)].tropas;
            v.paises[n(0)] = {n(1), n(2)};
            // Without this check, a country whose card isn't in the hand would gain an entry.
            if (v.mano.count(n(0)))
                v.mano[n(0)] = v.mano[n(0)].left(1) + u'S';
            break;
        case Codigo::AckAtacar:
            // Losses come out of the fixed troops too; a conquest keeps none.
            v.fijos[n(6)] = std::min(v.fijos[n(6)], n(8));
            // A conquest shows as a new owner, so the old one must be read before the board
            // changes.
            v.fijos[n(9)] = v.paises[n(9)].dueno != n(10) ? 0 : std::min(v.fijos[n(9)], n(11));
            v.paises[n(6)] = {n(7), n(8)};
            v.paises[n(9)] = {n(10), n(11)};
            break;
        case Codigo::AckMover:
            // Regrouped troops stay put; follow-up troops do not.
            if (n(6) == 1)
                v.fijos[n(3)] += n(5) - v.paises[n(3)].tropas;
            v.paises[n(0)] = {n(1), n(2)};
            v.paises[n(3)] = {n(4), n(5)};
            break;
        case Codigo::InformarTropasDisponibles:
            v.pools[n(0)] = c.mid(1);
            break;
        case Codigo::ActualizarTarjetasJugadores:
            v.cartas[n(0)] = n(1);
            break;
        case Codigo::MostrarTarjeta:
            v.mano[n(0)] = c.at(1) + c.at(2).trimmed().toUpper();
            break;
        case Codigo::AckCanjearTarjeta:
            for (int k = 0; k < 3; ++k)
                v.mano.erase(n(k));
            break;
        case Codigo::ActualizarCanjesJugador:
            v.canjes[n(0)] = n(1);
            break;
        case Codigo::ActualizarTipoRonda:
            v.tipoRonda = n(0);
            // An action round starts with no fixed troops; a replay of the
            // round in course tells nothing about them.
            if (n(0) == 1 && !v.repeticion) {
                // Nothing here clears this again; later gains and losses count from these zeros.
                v.fijosConocidos = true;
                for (auto& [pais, f] : v.fijos)
                    f = 0;
            }
            break;
        case Codigo::InformarInicioTurno:
            v.activo = n(0);
            break;
        case Codigo::MisionCumplida:
            v.ganador = n(0);
            break;
        default:
            break;
        }
    }
}

Espia::Espia(const QString& ruta)
{
    // The connection name is shared across the process, so only one Espia may exist at a time.
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("espia"));
    db_.setDatabaseName(ruta);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    EXPECT_TRUE(db_.open());
}

Espia::~Espia()
{
    db_.close();
    // The handle must be let go first, or Qt finds the connection still in use when removing it.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("espia"));
}

void Espia::Leer(const QString& sql, const std::function<void(QSqlQuery&)>& fila)
{
    QSqlQuery q(db_);
    // A failed query ends only this method: fila is not called and the caller carries on.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next())
        fila(q);
}

QString Espia::Volcado()
{
    QString texto;
    for (const char* tabla : {"Partidas", "Jugadores", "Tropas", "Tropas_Disponibles", "Jugadores_Tarjetas", "Opciones"})
        Leer(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(tabla)), [&](QSqlQuery& q) {
            for (int i = 0; i < q.record().count(); ++i)
                texto += q.value(i).toString() + (i + 1 < q.record().count() ? u'|' : u'\n');
        });
    return texto;
}

} // namespace soporte
