#pragma once
// What a game step decided to tell, kept until its writes are committed: the
// messages in the order they must leave, the log lines, the timer and the turn
// state shown on the window.
#include <QString>
#include <QStringList>
#include <vector>

namespace mdlServidor {

struct Envio {
    enum class A { Indice, Color };
    A a = A::Indice;
    int valor = 0; // a socket (0 = every open one) or a colour
    QString texto;
};

struct Salida {
    std::vector<Envio> envios;
    QStringList log;
    bool detenerTimer = false;
    int iniciarTimer = -1; // seconds of a new turn timer; -1 none
    int nuevoEstado = -1;  // turn state to show; -1 unchanged

    void Todos(const QString& texto) { envios.push_back({Envio::A::Indice, 0, texto}); }
    void AIndice(int indice, const QString& texto) { envios.push_back({Envio::A::Indice, indice, texto}); }
    void AColor(int color, const QString& texto) { envios.push_back({Envio::A::Color, color, texto}); }
};

} // namespace mdlServidor
