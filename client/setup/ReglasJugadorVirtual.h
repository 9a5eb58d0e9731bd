#pragma once
// What the computer-player dialog decides, apart from its widgets: its mode,
// the profile from the sliders or at random, and the one argument text the
// computer player is started with.
#include <QString>
#include <optional>

namespace cliente {
struct RegistroJugador;
}

namespace ReglasJugadorVirtual {

// Mode 0 "Activar Jugador Virtual" (a new player joins the lobby of a new
// game), mode 1 "Asignar Jugador Virtual" (it takes over a player's colour).
int ModoDeEstado(long estadoCliente);
QString Titulo(int modo);

// The nickname a colour's caption gives in the "Asignar" mode (and to a
// player coming back through the lobby): the administrator's leading "@" goes.
QString ApodoDeCaption(const QString& caption);

// Why the server will refuse that colour to the computer player, or empty
// when it may take it. In the "Asignar" mode a colour that a connection holds
// stays with that connection while it answers: the user's own colour always,
// any other connected player's as well.
QString RechazoDelServidor(int modo, int color, int miColor, const cliente::RegistroJugador& jugador);

// Aggressiveness and attitude in percent.
struct Perfil {
    int agresividad = 0;
    int actitud = 0;
};
constexpr int PosicionMaxima = 6;
// Slider positions 0 (top) to 6 (bottom).
Perfil PerfilDeDeslizadores(int agresividad, int actitud);
// Drawn from the client's generator: aggressiveness 0..90, then attitude 0..100.
Perfil PerfilAleatorio();

struct DatosArgumento {
    quint16 puerto = 0;
    QString servidor;
    QString apodo;
    int color = 0;
    Perfil perfil;
};
// Every value checked again (port, host of letters, digits, ".", ":" and "-",
// nickname by the client's rules, colour 1..6, percents 0..100), then
// "|port|host|nickname|colour|aggressiveness|attitude" with the nickname as
// typed. Nothing when a value is wrong; motivo then says which and why.
std::optional<QString> Argumento(const DatosArgumento& datos, QString& motivo);

} // namespace ReglasJugadorVirtual
