#pragma once
// The turn timer: it ticks every second and ends the turn when its seconds have
// run out, measured on a seconds-since-midnight clock.
namespace mdlServidor {

void ActivarTimer(int segundos);
void DesactivarTimer();
bool TimerActivo();
// One tick (the host's timer calls it every second).
void TickTurno();

// Seconds left of a turn of `largo` seconds started at `inicio` (seconds since
// midnight) when the clock reads `ahora`; a start before midnight is moved back
// a day and stays so.
inline float RestanteTurno(float& inicio, float ahora, int largo)
{
    if (ahora < inicio)
        inicio -= 86400.0f;
    return static_cast<float>(largo) - (ahora - inicio);
}

} // namespace mdlServidor
