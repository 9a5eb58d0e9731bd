#pragma once
// Handlers of the game-state messages, called by the dispatcher with fields
// the message table has already checked.
#include "Catalogo.h"
#include "Tablero.h"

#include <cstdint>

namespace mdlVP {

// Numbers the catalogue has already range-checked, narrowed without a check to
// the widths the tables hold (unlike aritmetica::Entero16 and Byte, which check).
inline std::uint8_t EstrecharPais(int v) { return static_cast<std::uint8_t>(v); }
inline std::int16_t Estrechar16(int v) { return static_cast<std::int16_t>(v); }

void cActualizarPais(std::uint8_t pais, std::int16_t color, std::int16_t tropas, std::int32_t tipo);
void cMostrarMision(const Catalogo::Aviso::MostrarMision& m);
void cActualizarRonda(const Catalogo::Aviso::ActualizarRonda& m);
void cInicioTurno(std::int16_t color);
void cTropasDisponibles(const Catalogo::Aviso::InformarTropasDisponibles& m);
void cConfirmarFinTurno();
void cActualizarTipoRonda(std::int32_t tipo);
void cAckAtacar(std::uint8_t origen, std::int16_t colorOrigen, std::int16_t tropasOrigen, std::uint8_t destino,
                std::int16_t colorDestino, std::int16_t tropasDestino);
void cAckMover(std::uint8_t origen, std::int16_t colorOrigen, std::int16_t tropasOrigen, std::uint8_t destino,
               std::int16_t colorDestino, std::int16_t tropasDestino, std::int32_t modo);
void cActualizarTarjetasJugadores(std::int16_t color, std::int16_t cantidad);
void cMostrarTarjeta(std::uint8_t pais, std::uint8_t figura, bool cobrada);
void cAckCobrarTarjeta(std::uint8_t pais, std::int16_t color, std::int16_t tropas);
void cAckCanjearTarjeta(std::uint8_t pais1, std::uint8_t pais2, std::uint8_t pais3);

} // namespace mdlVP
