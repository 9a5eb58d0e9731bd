#pragma once
// The box that announces the end of the game: the winner and his mission,
// beside a picture of the victory. "Aceptar" closes it, and so do Enter and Esc.
#include <QDialog>

class QLabel;
class QPushButton;

class frmMisionCumplida : public QDialog {
public:
    explicit frmMisionCumplida(QWidget* parent);

    QLabel* Image1;
    QLabel* lblGanador;
    QLabel* lblMision;
    QPushButton* cmdAceptar;

    // Written by the session when the server names the winner.
    void Textos(const QString& ganador, const QString& mision);
};
