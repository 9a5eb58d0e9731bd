// How the virtual player keeps its picture of the game and starts its turns.
#include "Manejadores.h"

#include "Aritmetica.h"
#include "Errores.h"
#include "Valoracion.h"
#include "mdlVP.h"

namespace mdlVP {

using aritmetica::En;

namespace {

const QString Modulo = QStringLiteral("mdlVP");

void Rutina(const char* nombre, const std::function<void()>& cuerpo)
{
    mdlInterfase::Atrapar(QString::fromUtf8(nombre), Modulo, cuerpo);
}

} // namespace

void cActualizarPais(std::uint8_t pais, std::int16_t color, std::int16_t tropas, std::int32_t tipo)
{
    Rutina("cActualizarPais", [&] {
        RegistroPaisVP& p = En(vecPaises, pais);
        p.Color = color;
        p.Tropas = tropas;
        EntornoActual()->MostrarPais(pais, color, tropas);
        CalcularMisPaisesPorContinente();
        MostrarPorcentajeCompletitudContinentes();
        // Before the own mission is known there is nothing to value against;
        // the mission message values every country when it comes.
        if (tipo != 0 && MisionConocida())
            CalcularValorPais();
    });
}

void cMostrarMision(const Catalogo::Aviso::MostrarMision& m)
{
    Rutina("cMostrarMision", [&] {
        EntornoActual()->MostrarMision(m.texto);
        // A mission without objective rows has no objective: no country is
        // worth more for it, and no count of countries is divided by.
        vecObjetivos.clear();
        blnMisionSinObjetivos = m.grupo.empty();
        for (const auto& objetivo : m.grupo) {
            RegistroObjetivo& o = vecObjetivos.emplace_back();
            o.Continente = objetivo.continente;
            o.Color = Estrechar16(objetivo.destruir);
            o.EsDestruir = o.Color > 0;
            o.Cantidad = Estrechar16(objetivo.paises);
            o.Limitrofes = objetivo.limitrofes;
        }
        CalcularValorPais();
    });
}

void cActualizarRonda(const Catalogo::Aviso::ActualizarRonda& m)
{
    Rutina("cActualizarRonda", [&] {
        for (RegistroJugador& j : vecJugadores)
            j.Orden = 0;
        for (int g = 0; g < m.grupo.size(); ++g)
            En(vecJugadores, m.grupo[g].color).Orden = static_cast<std::int16_t>(g + 1);
    });
}

void cInicioTurno(std::int16_t color)
{
    Rutina("cInicioTurno", [&] {
        // Another's turn, or a turn of a won game, which has none for anybody.
        if (color != intMiColor || EstadoCliente() == mdlCliente::PartidaFinalizada)
            return;
        // A replayed turn start inside the turn changes nothing of the turn;
        // after a reconnection it is the start of the turn as far as we know it.
        if (EnRepeticion() && !RepeticionDeReconexion())
            return;
        sngUmbralAtaque = sngAgresividad / sngDivisorAgresividad;
        for (size_t i = 1; i < vecPaises.size(); ++i)
            vecPaises[i].TropasFijas = 0;
        ReiniciarFallas();
        if (EnRepeticion())
            return;
        EntornoActual()->Parpadeo(true);
        ActualizarEstadoCliente(lngTipoDeRonda == 0 || lngTipoDeRonda == 2 ? mdlCliente::EvTurnoAgregar
                                                                          : mdlCliente::EvTurnoAccion);
        // Armed now, so a first step that fails still gets its second try.
        IniciarTimer();
        if (lngTipoDeRonda == 2)
            vCanjearTarjetas();
        else
            EfectuarAccion();
    });
}

void cTropasDisponibles(const Catalogo::Aviso::InformarTropasDisponibles& m)
{
    Rutina("cTropasDisponibles", [&] {
        RegistroJugador& j = En(vecJugadores, m.color);
        decltype(j.TropasPorPool) pools{};
        std::int16_t suma = 0;
        for (int pool = 0; pool < 7; ++pool) {
            // Pool 0 holds the free troops, pools 1..6 those of each continent. An
            // empty field stands for a pool the server has no row for: none.
            const std::optional<int>& campo = pool == 0 ? m.libres : m.continente[static_cast<size_t>(pool - 1)];
            const std::int16_t tropas = Estrechar16(campo.value_or(0));
            pools[static_cast<size_t>(pool)] = tropas;
            suma = aritmetica::Entero16(static_cast<long long>(suma) + tropas);
        }
        // Refused before anything is stored: the pools stay those of before.
        j.TropasPorPool = pools;
        j.TropasDisponibles = suma;
    });
}

void cConfirmarFinTurno()
{
    Rutina("cConfirmarFinTurno", [] {
        EntornoActual()->Vigilancia(false);
        ActualizarEstadoCliente(mdlCliente::EvFinTurno);
        EntornoActual()->Parpadeo(false);
    });
}

void cActualizarTipoRonda(std::int32_t tipo)
{
    lngTipoDeRonda = tipo;
}

void cAckAtacar(std::uint8_t origen, std::int16_t colorOrigen, std::int16_t tropasOrigen, std::uint8_t destino,
                std::int16_t colorDestino, std::int16_t tropasDestino)
{
    Rutina("cAckAtacar", [&] {
        cActualizarPais(origen, colorOrigen, tropasOrigen, 2);
        cActualizarPais(destino, colorDestino, tropasDestino, 2);
        if (colorOrigen != intMiColor || colorDestino != intMiColor) {
            EfectuarAccion();
            return;
        }
        sngUmbralAtaque = sngAgresividad;
        if (tropasOrigen <= 1) {
            EfectuarAccion();
            return;
        }
        // Extra troops into the conquered country: exactly 1 (of 2) or 2, or none.
        const std::int16_t extra = tropasOrigen == 2 ? 1 : 2;
        En(vecPaises, origen).Tropas = static_cast<std::int16_t>(tropasOrigen - extra);
        const std::uint8_t elegido = vObtenerPaisObjetivoAgregar(ListaPaises{0, origen, destino});
        if (elegido == origen || elegido == 0)
            EfectuarAccion();
        else
            cMover(origen, elegido, extra, 0);
    });
}

void cAckMover(std::uint8_t origen, std::int16_t colorOrigen, std::int16_t tropasOrigen, std::uint8_t destino,
               std::int16_t colorDestino, std::int16_t tropasDestino, std::int32_t modo)
{
    Rutina("cAckMover", [&] {
        if (modo == 1) {
            ActualizarEstadoCliente(mdlCliente::EvMovimiento);
            RegistroPaisVP& d = En(vecPaises, destino);
            if (d.Color == intMiColor)
                d.TropasFijas = aritmetica::Entero16(d.TropasFijas + 1);
        }
        cActualizarPais(origen, colorOrigen, tropasOrigen, 3);
        cActualizarPais(destino, colorDestino, tropasDestino, 3);
        EfectuarAccion();
    });
}

void cActualizarTarjetasJugadores(std::int16_t color, std::int16_t cantidad)
{
    Rutina("cActualizarTarjetasJugadores", [&] { En(vecJugadores, color).CantTarjetas = cantidad; });
}

void cMostrarTarjeta(std::uint8_t pais, std::uint8_t figura, bool cobrada)
{
    Rutina("cMostrarTarjeta", [&] {
        ActualizarEstadoCliente(mdlCliente::EvTarjetaRecibida);
        for (size_t s = 1; s <= 5; ++s) {
            RegistroTarjetaVP& t = En(vecTarjetas, static_cast<long long>(s));
            if (t.Pais == 0) {
                t = RegistroTarjetaVP{pais, figura, cobrada};
                break;
            }
        }
        EfectuarAccion();
    });
}

void cAckCobrarTarjeta(std::uint8_t pais, std::int16_t color, std::int16_t tropas)
{
    Rutina("cAckCobrarTarjeta", [&] {
        if (color == intMiColor) {
            ActualizarEstadoCliente(mdlCliente::EvTarjetaCobrada);
            for (size_t s = 1; s <= 5; ++s) {
                RegistroTarjetaVP& t = En(vecTarjetas, static_cast<long long>(s));
                if (t.Pais == pais) {
                    t.Cobrada = true;
                    break;
                }
            }
            EfectuarAccion();
        }
        cActualizarPais(pais, color, tropas, 4);
    });
}

void cAckCanjearTarjeta(std::uint8_t pais1, std::uint8_t pais2, std::uint8_t pais3)
{
    Rutina("cAckCanjearTarjeta", [&] {
        for (size_t s = 1; s <= 5; ++s) {
            RegistroTarjetaVP& t = En(vecTarjetas, static_cast<long long>(s));
            if (t.Pais == pais1 || t.Pais == pais2 || t.Pais == pais3)
                t.Pais = 0;
        }
        EfectuarAccion();
    });
}

} // namespace mdlVP
