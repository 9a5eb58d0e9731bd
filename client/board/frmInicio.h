#pragma once
// The splash: shown on top while the client starts, it closes by itself three
// seconds after the program begins to handle events, or at once on a click.
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class frmInicio : public QWidget {
public:
    frmInicio();

    QLabel lblSlogan;
    QLabel lblVersion;
    // The hidden countdown, in seconds.
    QLabel lblTimer;
    QTimer Timer1;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Timer1_Timer();

    // Painted once for the screen it shows on.
    QPixmap fondo_;
};
