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
