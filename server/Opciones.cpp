#include "Opciones.h"

#include "Bitacora.h"
#include "mdlServidor.h"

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

} // namespace mdlServidor
