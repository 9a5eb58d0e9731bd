#pragma once
// The six colour slots of the lobby and of the administrator change: in the
// frame fraSeleccionColor the options optColor(1) to optColor(6), index =
// colour id, 1 to 3 in the left column and 4 to 6 in the right one, top to
// bottom, each with its chip imgFicha(i) on its left. A click on the chip of
// an enabled slot chooses it as a click on its option would.
#include <QGroupBox>
#include <QString>
#include <array>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace cliente {
struct RegistroJugador;
}

// A slot's caption and whether it can be chosen.
struct RotuloRanura {
    QString texto;
    bool habilitado;
};

class RanurasColor : public QGroupBox {
public:
    RanurasColor(const QString& titulo, QWidget* padre);

    // Colour 1..6; any other colour names no slot (null).
    QRadioButton* optColor(int color) const;
    QLabel* imgFicha(int color) const;
    // The slot's caption, shown as it is (a name from the network is never
    // read as markup or as an access key, and stays on one line), and
    // whether it can be chosen.
    void Rotular(int color, const QString& texto, bool habilitado);
    // Every slot, as the rule gives it for its colour.
    void Rotular(const std::function<RotuloRanura(int color)>& regla);
    // The caption as it was given.
    QString Rotulo(int color) const;
    // No slot is chosen any more when it was the chosen one.
    void Desmarcar(int color);
    // The highest colour whose option is enabled and chosen; 0 for none.
    int Elegido() const;
    // A row under the slots, across both columns.
    void AgregarFila(QWidget* etiqueta, QWidget* campo);

    // A slot chosen by a click on its option or on its chip.
    std::function<void(int color)> alElegir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::array<QRadioButton*, 7> opciones_{};
    std::array<QLabel*, 7> fichas_{};
    std::array<QString, 7> rotulos_;
    QButtonGroup* grupo_;
    QGridLayout* rejilla_;
};

// The caption of a colour slot in the lobby (frmSeleccionColor.Actualizar).
// Mode 1, no game running: a slot held by an open connection shows its name
// and cannot be chosen; every other slot is "Disponible". Any other mode, a
// game running: a slot with a player, connected or not, shows his name and
// can be chosen to come back to it; every other slot is "No disponible".
RotuloRanura RanuraLobby(long modo, const cliente::RegistroJugador& jugador);
// The slot of a colour in the administrator change: a player's name, and it
// can be chosen only when an open connection holds it and it is not the own
// colour; a colour without a player is "No Disponible".
RotuloRanura RanuraCambioAdm(int color, int miColor, const cliente::RegistroJugador& jugador);
