// The hand of cards: taking, collecting and exchanging, and what the server
// answers about the cards of every player.
#include "mdlCliente.h"

#include "Reglas.h"

namespace cliente {

// Returns a pointer into the hand itself, so callers change the card in place. Slots count from 1
// and the first match wins: with countries 12, 0, 7, 0, 0 a search for 0 gives slot 2 and one for
// 7 gives slot 3.
RegistroTarjeta* mdlCliente::TarjetaDe(std::uint8_t pais)
{
    for (long k = 1; k <= Reglas::TarjetasPorMano; ++k)
        if (vecTarjetas(k).Pais == pais)
            return &vecTarjetas(k);
    return nullptr;
}

void mdlCliente::cTomarTarjeta()
{
    Atrapar("cTomarTarjeta", [&] {
        // With a full hand nothing is sent. The free slot is only looked for here; cMostrarTarjeta
        // fills it.
        if (TarjetaDe(0))
            Enviar(Catalogo::TomarTarjeta);
    });
}

void mdlCliente::cCobrarTarjeta()
{
    Atrapar("cCobrarTarjeta", [&] {
        VistaTarjetas& tarjetas = vista_.frmTarjetas();
        // A frame left over an empty slot selects nothing.
        for (int marco = 0; marco < Reglas::TarjetasPorMano; ++marco) {
            // Frames count from 0 and hand slots from 1, so frame 2 stands for slot 3.
            const RegistroTarjeta& tarjeta = vecTarjetas(marco + 1);
            if (!tarjetas.Seleccionada(marco) || tarjeta.Pais == 0)
                continue;
            // The first chosen card decides alone: if its country has another owner or it was
            // already collected, the search ends without trying later frames.
            if (vecPaises(tarjeta.Pais).Color != intMiColor || tarjeta.Cobrada)
                return;
            Enviar(Catalogo::CobrarTarjeta, tarjeta.Pais);
            tarjetas.OcultarSeleccion(marco);
            return;
        }
    });
}

void mdlCliente::cCanjearTarjeta()
{
    Atrapar("cCanjearTarjeta", [&] {
        const VistaTarjetas& tarjetas = vista_.frmTarjetas();
        // Copies the chosen cards in frame order and leaves out empty slots, so two cards plus a
        // marked empty slot count as two and send nothing.
        std::vector<RegistroTarjeta> elegidas;
        for (int marco = 0; marco < Reglas::TarjetasPorMano; ++marco)
            if (tarjetas.Seleccionada(marco) && vecTarjetas(marco + 1).Pais != 0)
                elegidas.push_back(vecTarjetas(marco + 1));
        if (elegidas.size() != 3)
            return;
        if (!Reglas::TernaCanjeable(elegidas[0].Figura, elegidas[1].Figura, elegidas[2].Figura))
            return;
        // The hand stays unchanged here; cAckCanjearTarjeta empties the slots.
        Enviar(Catalogo::CanjearTarjeta, elegidas[0].Pais, elegidas[1].Pais, elegidas[2].Pais);
    });
}

void mdlCliente::cActualizarTarjetasJugadores(std::int16_t color, std::int16_t cantidad)
{
    Atrapar("cActualizarTarjetasJugadores", [&] {
        vecJugadores(color).CantTarjetas = cantidad;
        vista_.frmJugadores().ActualizarDetalleJugadorSeleccionado();
    });
}

void mdlCliente::cActualizarCanjesJugador(std::int16_t color, std::int16_t canjes)
{
    Atrapar("cActualizarCanjesJugador", [&] {
        vecJugadores(color).Canjes = canjes;
        vista_.frmJugadores().ActualizarDetalleJugadorSeleccionado();
    });
}

void mdlCliente::cMostrarTarjeta(std::uint8_t pais, std::uint8_t figura, bool cobrada)
{
    Atrapar("cMostrarTarjeta", [&] {
        ActualizarEstadoCliente(EvTarjetaRecibida);
        // A card for a full hand is not kept.
        if (RegistroTarjeta* libre = TarjetaDe(0))
            *libre = {pais, figura, cobrada};
        MostrarFormulario(vista_.frmTarjetas(), 0);
        vista_.frmTarjetas().Actualizar();
        vista_.mdifrmPrincipal().ActualizarMenu();
    });
}

void mdlCliente::cAckCobrarTarjeta(std::uint8_t pais, std::int16_t color, std::int16_t tropas)
{
    Atrapar("cAckCobrarTarjeta", [&] {
        if (color == intMiColor) {
            ActualizarEstadoCliente(EvTarjetaCobrada);
            // The card keeps its slot and is only marked: cCobrarTarjeta then refuses it, while
            // cCanjearTarjeta still accepts it.
            if (RegistroTarjeta* tarjeta = TarjetaDe(pais))
                tarjeta->Cobrada = true;
            vista_.frmTarjetas().Actualizar();
        }
        // Runs for any colour, whereas the hand above changes only when the own colour collected.
        cActualizarPais(pais, color, tropas, 4);
        vista_.frmTarjetas().DeseleccionarTarjetas();
    });
}

void mdlCliente::cAckCanjearTarjeta(std::uint8_t pais1, std::uint8_t pais2, std::uint8_t pais3)
{
    Atrapar("cAckCanjearTarjeta", [&] {
        for (long k = 1; k <= Reglas::TarjetasPorMano; ++k) {
            RegistroTarjeta& tarjeta = vecTarjetas(k);
            // Country 0 alone marks a slot as free, so the old Figura and Cobrada may stay:
            // cMostrarTarjeta overwrites the whole record. The other cards do not move up.
            if (tarjeta.Pais == pais1 || tarjeta.Pais == pais2 || tarjeta.Pais == pais3)
                tarjeta.Pais = 0;
        }
        vista_.frmTarjetas().Actualizar();
        vista_.frmTarjetas().DeseleccionarTarjetas();
    });
}

} // namespace cliente
