#pragma once
// A person's whole game against computer players, played only through the
// real windows of his client, as he would play it: the connection wizard
// organises a new game with the server his client starts; he chooses the
// game's options (as they come), takes colour 1 in the lobby and adds the computer players
// from the lobby's "Jugador Virtual..." dialog; he starts the game, places
// his troops by clicking his own countries and ends each action turn from
// the toolbar, until somebody wins (the mission-accomplished box names him)
// or the round limit comes; then he shuts the server down from the
// administration menu, and every program his client started must end with
// exit code 0 and no error report on its standard error.
//
// The server is seeded (ZENTARNET_SEED), the computer players think without
// pauses (ZENTARNET_VP_PAUSE_SCALE=0) and the client's animations take no
// time (its test clock), so a game is quick and plays the same every time.
#include "ClienteCompleto.h"
#include "ConductorModal.h"

#include <QByteArray>
#include <map>

struct AjustesPartida {
    QByteArray semilla;
    // Computer players: colours 2 to virtuales + 1.
    int virtuales = 3;
    // The game stops being played after this many rounds.
    int limiteRondas = 60;
};

struct ResultadoPartida {
    // The colour that won and the mission the server announced; 0 when the
    // round limit came first.
    int ganador = 0;
    QString mision;
    int rondas = 0;
    int turnos = 0;
    int turnosPropios = 0;
    // The troops the person placed by his clicks.
    int tropasColocadas = 0;
    // The server's refusals of the person's requests.
    int rechazos = 0;
};

class PartidaVirtuales {
public:
    explicit PartidaVirtuales(const AjustesPartida& ajustes);

    // The game organised, the computer players in it, and started: its board dealt.
    void Organizar();
    // The person's turns until a winner or the round limit.
    void Jugar();
    // The server shut down from the menu; every program the client started has ended cleanly.
    void Terminar();

    const ResultadoPartida& Resultado() const { return resultado_; }
    // The nickname each colour registered with.
    static QString Apodo(int color);

private:
    void Vigilar();
    bool MiTurno() const;
    void CerrarAvisos();
    void Colocar();
    // Places a pool's troops on the country with the pop-up menu of the board.
    void AgregarDesdeMenu(int pais, int pool);
    void FinDeTurno();
    // The winner and his mission as the server's database holds them, once it has ended.
    void ComprobarGanador();
    cliente::mdlCliente& Sesion() { return c.Sesion(); }

    AjustesPartida ajustes_;
    ResultadoPartida resultado_;
    // The continent of each country, as the client's map database holds it.
    std::map<int, int> continentes_;
    int finesDeTurno_ = 0;
    bool anunciada_ = false;
    bool tableroCapturado_ = false;
    soporte::ClienteCompleto c;
    soporte::ConductorModal modal;
};
