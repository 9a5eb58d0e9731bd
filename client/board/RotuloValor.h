#pragma once
// A label that shows a value (a count, a nickname, a country's name): it
// never reads its text as rich text, and assistive tools name it by the
// caption beside it and read what it shows as its value, so a screen reader
// says "Tropas" and "12" rather than a name that never changes.
#include <QLabel>

class RotuloValor : public QLabel {
    Q_OBJECT
public:
    // titulo: the caption it is named by, without its colon.
    RotuloValor(QWidget* padre, const char* nombre, const QString& titulo);
};

// A value label that shows a player's name: one too wide for the label is
// cut with "…" and shown whole in its tooltip, and the label asks its layout
// for no more width than its other contents need, so a long name (only a
// misbehaving server sends one) never widens or pushes its window.
class RotuloNombre : public RotuloValor {
public:
    using RotuloValor::RotuloValor;
    // The name as it is to show (a line of its own).
    void Nombre(const QString& visible);
    // What the label shows of it at its present width.
    QString Visto() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // Where the text goes: inside the frame, the margins and the indent.
    QRect Dentro() const;
    void AjustarAyuda();
};
