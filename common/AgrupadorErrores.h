#pragma once
// Error reports, coalesced so that a flood costs little: in each
// second the first few of each distinct error are reported at once, one by
// one; the rest are only counted, and at the end of that second one report
// stands for them all with their number.
#include "Errores.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <tuple>

namespace mdlInterfase {

class AgrupadorErrores : public QObject {
public:
    static constexpr int Ventana = 1000;         // ms
    static constexpr long PorVentana = 10;       // reports of one error one by one in a second

    // Writes one report: the error, and how many repeats it stands for (0: the error itself).
    using Salida = std::function<void(const mdlInterfase::ErrorSistema& error, long repeticiones)>;

    explicit AgrupadorErrores(Salida salida, QObject* padre = nullptr);
    void Informar(const mdlInterfase::ErrorSistema& error);

private:
    struct Grupo {
        mdlInterfase::ErrorSistema error;
        long informados = 0;   // reported one by one in this second
        long repeticiones = 0; // counted in this second
    };
    void CerrarVentana();

    // Every line of the error tells it apart; the texts are shared, not copied.
    using Clave = std::tuple<long, QString, QString, QString, QString>;
    Salida salida_;
    std::map<Clave, Grupo> grupos_;
    QTimer ventana_;
};

} // namespace mdlInterfase
