#include "Consultas.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "mdlInterfase.h"

namespace mdlAcciones {

using namespace mdlInterfase;

int Entero16(const QVariant& valor)
{
    bool ok = false;
    const qlonglong v = mdlServidor::Requerido(valor).toLongLong(&ok);
    return mdlServidor::EnRango16(v, ok);
}

bool PaisEnRango(int pais)
{
    return pais >= 1 && pais <= Catalogo::UltimoPais();
}

namespace {
// Columns that are Null while no game is running read as 0 (nobody's turn).
int EnteroONada(const QVariant& v)
{
    return v.isNull() ? 0 : Entero16(v);
}
} // namespace

EstadoPais LeerPais(int partida, int pais)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Col_Id, Tro_Cantidad, Tro_Fijos FROM Tropas WHERE Par_Id = ? AND Pas_Id = ?"),
        adOpenForwardOnly, {partida, pais});
    if (rs.Eof())
        throw ErrorEjecucion(ErrUsoNull, QStringLiteral("El país %1 no está en la partida").arg(pais));
    return {Entero16(rs.Valor(0)), Entero16(rs.Valor(1)), Entero16(rs.Valor(2))};
}

bool Limitrofes(int desde, int hasta)
{
    return Entero16(EjecutarConsultaValor(
               QStringLiteral("SELECT COUNT(*) FROM Limites WHERE Pas_Id_Desde = ? AND Pas_Id_Hasta = ?"),
               {desde, hasta})) > 0;
}

int ColorActivo(int partida)
{
    return EnteroONada(mdlServidor::ValorPartida(mdlServidor::ColumnaPartida::ActivoRonda, partida));
}

int TipoRondaActiva(int partida)
{
    return EnteroONada(mdlServidor::ValorPartida(mdlServidor::ColumnaPartida::RondaTipo, partida));
}

QString NombrePais(int pais)
{
    return EjecutarConsultaValor(QStringLiteral("SELECT Pas_Nombre FROM Paises WHERE Pas_Id = ?"), {pais}).toString();
}

} // namespace mdlAcciones
