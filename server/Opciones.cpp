#include "Opciones.h"

#include "Bitacora.h"
#include "Reglas.h"
#include "mdlServidor.h"

#include <limits>
#include <map>

namespace mdlServidor {

QString ValorOpcion(int opcion)
{
    QString valor;
    Atrapar(QStringLiteral("ValorOpcion"), [&] {
        const QVariant v = mdlInterfase::EjecutarConsultaValor(
            QStringLiteral("SELECT Opc_Valor FROM Opciones WHERE Opc_Id = ? AND Par_Id = ?"),
            {opcion, static_cast<qlonglong>(intPartidaActual)});
        valor = v.isNull() ? QString() : v.toString();
    });
    return valor;
}

int ValorOpcionEntero(int opcion)
{
    bool ok = false;
    const int v = ValorOpcion(opcion).trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return v;
}

bool OpcionesEnRango(const std::function<QString(int opcion)>& valor)
{
    using namespace Reglas;
    constexpr int kMaximo = std::numeric_limits<short>::max();
    // The least each numeric option may be.
    std::map<int, int> minimos = {{OpcDuracion, 0},      {OpcTolerancia, 0},       {OpcPrimeraRonda, 0},
                                  {OpcSegundaRonda, 0},  {OpcTarjetaPropia, 0},    {OpcObjetivoComun, 0},
                                  {OpcTropasInicio, 1},  {OpcBonusCanje1, 0},      {OpcBonusCanje1 + 1, 0},
                                  {OpcBonusCanje1 + 2, 0}, {OpcBonusCanjeIncremento, 0}};
    for (int k = 1; k <= CantidadContinentes; ++k)
        minimos[OpcBonusContinente + k] = 0;
    std::map<int, int> numeros;
    for (const auto& [opcion, minimo] : minimos) {
        bool ok = false;
        const int v = valor(opcion).trimmed().toInt(&ok);
        if (!ok || v < minimo || v > kMaximo)
            return false;
        numeros[opcion] = v;
    }
    return numeros[OpcDuracion] * 60 + numeros[OpcTolerancia] <= kMaximo;
}

} // namespace mdlServidor
