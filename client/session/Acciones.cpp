// Placing troops, attacking and moving, with the dice animation, the move
// effect and the question of how many troops follow a conquest.
#include "mdlCliente.h"

#include "Aleatorio.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace cliente {

namespace {

// The number of dice thrown from the faces of the second and third die.
int CantidadDados(std::int16_t segundo, std::int16_t tercero)
{
    if (segundo < 1)
        return 1;
    return tercero > 0 ? 3 : 2;
}

// A typed answer read as a number, rounded half to even; none when it is no
// number or does not fit a 16-bit integer.
std::optional<std::int16_t> NumeroEscrito(const QString& texto)
{
    const QString limpio = texto.trimmed();
    bool ok = false;
    double valor = QLocale::c().toDouble(limpio, &ok);
    if (!ok)
        valor = QLocale().toDouble(limpio, &ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    const double redondo = std::nearbyint(valor);
    if (redondo < std::numeric_limits<std::int16_t>::min() || redondo > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(redondo);
}

} // namespace

bool mdlCliente::EnTurnoDeAccion() const
{
    return lngEstadoCliente >= Atacando && lngEstadoCliente <= TarjetaTomadaYCobrada;
}

bool mdlCliente::EnElTablero(std::uint8_t pais) const
{
    return pais >= 1 && pais <= vecPaises.UBound();
}

quint64 mdlCliente::VersionPais(std::uint8_t pais) const
{
    return pais < versionPais_.size() ? versionPais_[pais] : 0;
}

void mdlCliente::cAgregarTropas(std::uint8_t pais, std::int16_t cantidad)
{
    Atrapar("cAgregarTropas", [&] {
        if (!EnElTablero(pais) || vecPaises(pais).Color != intMiColor)
            return;
        if (cantidad < 1 || cantidad > vecJugadores(intMiColor).TropasDisponibles)
            return;
        Enviar(Catalogo::AgregarTropas, pais, cantidad);
    });
}

void mdlCliente::cAtacar(std::uint8_t desde, std::uint8_t hasta)
{
    Atrapar("cAtacar", [&] {
        if (!EnElTablero(desde) || !EnElTablero(hasta))
            return;
        const RegistroPais& origen = vecPaises(desde);
        if (origen.Color != intMiColor || vecPaises(hasta).Color == intMiColor || origen.Tropas < 2)
            return;
        Enviar(Catalogo::Atacar, desde, hasta);
    });
}

void mdlCliente::cMover(std::uint8_t desde, std::uint8_t hasta, std::int16_t cantidad, long modo)
{
    Atrapar("cMover", [&] {
        if (!EnElTablero(desde) || !EnElTablero(hasta))
            return;
        const RegistroPais& origen = vecPaises(desde);
        // A follow-up move goes out before the conquest is recorded, so its
        // destination still shows the former owner.
        const bool destinoPropio = vecPaises(hasta).Color == intMiColor;
        if (origen.Color != intMiColor || destinoPropio != (modo != 0) || cantidad >= origen.Tropas)
            return;
        Enviar(Catalogo::Mover, desde, hasta, cantidad, modo);
    });
}

std::int16_t mdlCliente::PreguntarConquista(std::uint8_t hasta, std::int16_t limite)
{
    struct Abierta {
        bool& marca;
        const bool antes;
        explicit Abierta(bool& m) : marca(m), antes(m) { marca = true; }
        ~Abierta() { marca = antes; }
    } abierta(preguntaConquista_);
    const QString titulo = QStringLiteral("Ha conquistado ") + vecPaises(hasta).Nombre;
    while (EnTurnoDeAccion()) {
        const std::optional<QString> respuesta = vista_.Cuadros().InputBox(
            QStringLiteral("Ingrese la cantidad de tropas a mover al país conquistado"), titulo, QStringLiteral("1"));
        if (!respuesta || !EnTurnoDeAccion())
            return 1;
        const std::optional<std::int16_t> n = NumeroEscrito(*respuesta);
        if (n && *n >= 1 && *n <= limite)
            return *n;
    }
    return 1;
}

void mdlCliente::cAckAtacar(std::int16_t a1, std::int16_t a2, std::int16_t a3, std::int16_t d1, std::int16_t d2,
                            std::int16_t d3, std::uint8_t desde, std::int16_t colorDesde, std::int16_t tropasDesde,
                            std::uint8_t hasta, std::int16_t colorHasta, std::int16_t tropasHasta)
{
    Atrapar("cAckAtacar", [&] {
        // An attack ends the follow-up of the conquest before it (the server
        // takes that move no more): its question closes, sending nothing, so
        // no two questions are ever open.
        if (preguntaConquista_)
            vista_.Cuadros().CancelarInputBox();
        MostrarFormulario(vista_.frmDados(), 0);
        vista_.mdifrmPrincipal().ActualizarMenu();
        MostrarAtaque(a1, a2, a3, d1, d2, d3, desde, hasta);
        const quint64 versionDesde = VersionPais(desde);
        const quint64 versionHasta = VersionPais(hasta);
        if (colorDesde == intMiColor && colorHasta == intMiColor && tropasDesde >= 2) {
            // One troop moved in with the conquest; the bound is taken before
            // the question, whose wait lets other messages change the board.
            const std::int16_t limite = std::min<std::int16_t>(3, static_cast<std::int16_t>(vecPaises(desde).Tropas - 1));
            const std::int16_t n = PreguntarConquista(hasta, limite);
            if (n > 1 && EnTurnoDeAccion())
                cMover(desde, hasta, static_cast<std::int16_t>(n - 1), 0);
        }
        // A country that changed while the question was open keeps its newer values.
        if (VersionPais(desde) == versionDesde)
            cActualizarPais(desde, colorDesde, tropasDesde, 2);
        if (VersionPais(hasta) == versionHasta)
            cActualizarPais(hasta, colorHasta, tropasHasta, 2);
    });
}

void mdlCliente::MostrarAtaque(std::int16_t a1, std::int16_t a2, std::int16_t a3, std::int16_t d1, std::int16_t d2,
                               std::int16_t d3, std::uint8_t desde, std::uint8_t hasta)
{
    Atrapar("MostrarAtaque", [&] {
        VistaDados& dados = vista_.frmDados();
        VistaMapa& mapa = vista_.frmMapa();
        for (int jugador : {1, 2})
            for (int dado : {1, 2, 0})
                dados.Cara(jugador, dado, 0);
        mapa.LimpiarMapa();
        const int atacantes = CantidadDados(a2, a3);
        const int defensores = CantidadDados(d2, d3);
        int cuadro = 0;
        for (int contador = 2000; contador > 0; contador -= 200) {
            ++cuadro;
            mdlInterfase::Pausa(reloj_, 200, false);
            mapa.Refresh();
            dados.Refresh();
            const bool impar = cuadro % 2 == 1;
            mapa.MostrarImgPais(impar ? desde : hasta, impar ? desde : hasta);
            mapa.OcultarImgPais(impar ? hasta : desde);
            for (int i = 0; i < atacantes; ++i)
                dados.Cara(1, i, mdlInterfase::Dado());
            for (int i = 0; i < defensores; ++i)
                dados.Cara(2, i, mdlInterfase::Dado());
        }
        mapa.MostrarImgPais(desde, desde);
        mapa.MostrarImgPais(hasta, hasta);
        const std::int16_t ataque[] = {a1, a2, a3};
        const std::int16_t defensa[] = {d1, d2, d3};
        for (int i = 0; i < atacantes; ++i)
            dados.Cara(1, i, ataque[i]);
        for (int i = 0; i < defensores; ++i)
            dados.Cara(2, i, defensa[i]);
    });
}

void mdlCliente::EfectoMover(std::uint8_t desde, std::uint8_t hasta)
{
    Atrapar("EfectoMover", [&] {
        VistaMapa& mapa = vista_.frmMapa();
        mapa.LimpiarMapa();
        mapa.MostrarImgPais(desde, desde);
        mapa.Refresh();
        mdlInterfase::Pausa(reloj_, 300, false);
        mapa.OcultarImgPais(desde);
        mapa.MostrarImgPais(hasta, hasta);
        mapa.Refresh();
        mdlInterfase::Pausa(reloj_, 300, false);
        mapa.OcultarImgPais(hasta);
    });
}

void mdlCliente::cAckMover(std::uint8_t desde, std::int16_t colorDesde, std::int16_t tropasDesde, std::uint8_t hasta,
                           std::int16_t colorHasta, std::int16_t tropasHasta, long modo)
{
    Atrapar("cAckMover", [&] {
        if (modo == 1) {
            ActualizarEstadoCliente(EvMovimiento);
            EfectoMover(desde, hasta);
        }
        cActualizarPais(desde, colorDesde, tropasDesde, 3);
        cActualizarPais(hasta, colorHasta, tropasHasta, 3);
    });
}

} // namespace cliente
