#pragma once
// The box that announces the end of the game: the winner and his mission,
// beside a picture of the victory. "Aceptar" closes it, and so do Enter and
// Esc; it is unloaded then.
#include "Dialogo.h"

class QLabel;

class frmMisionCumplida : public Dialogo {
    Q_OBJECT
public:
    frmMisionCumplida(cliente::mdlCliente& sesion, QWidget* principal);

    QLabel* Image1;
    QLabel* lblGanador;
    QLabel* lblMision;
    QPushButton* cmdAceptar;

    // Written by the session when the server names the winner.
    void Textos(const QString& ganador, const QString& mision);
};

// The session fills it and then shows it; filling it loads it.
class FormularioMisionCumplida : public Formulario<frmMisionCumplida, cliente::VistaMisionCumplida> {
public:
    using Formulario::Formulario;
    void Textos(const QString& ganador, const QString& mision) override { Cargar().Textos(ganador, mision); }
};
