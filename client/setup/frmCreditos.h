#pragma once
// The about box: the credits scroll upwards through a fixed viewport, with a
// speed bar and a stop/play button; only "Aceptar" closes it, and it is
// unloaded then. Positions are kept
// in twips, as doubles (the strip moves by half twips), and converted to
// pixels only when placing.
#include "Dialogo.h"
#include "Pinturas.h"

#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWidget;

class frmCreditos : public Dialogo {
    Q_OBJECT
public:
    // Form_Load: placed in the middle of the screen, scrolling from the start.
    frmCreditos(cliente::mdlCliente& sesion, QWidget* principal);

    QWidget* Picture1;
    QWidget* Picture2;
    QLabel* LblVersion;
    QFrame* Frame3;
    QScrollBar* HScroll1;
    QToolButton* cmdStopPlay;
    QPushButton* cmdAceptar;
    const Pinturas::ListaImagenes ImageList1;
    QTimer Timer1;

    void Timer1_Timer();
    void cmdStopPlay_Click();

    // The strip's top and height, in twips.
    double TopPicture2() const { return top_; }
    double AlturaPicture2() const;
    // The picture of ImageList1 that cmdStopPlay shows (1 still, 2 scrolling).
    int ImagenStopPlay() const { return imagenStopPlay_; }

private:
    void LlenarCreditos();
    void MostrarStopPlay(int imagen);
    void UbicarPicture2();

    double top_ = 0.0;
    int imagenStopPlay_ = 0;
};

using FormularioCreditos = Formulario<frmCreditos, cliente::VistaVentana>;
