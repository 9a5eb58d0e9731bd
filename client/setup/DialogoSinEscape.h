#pragma once
// A dialog with no button bound to Esc: the key does nothing, as a player
// expects of a box that only its own buttons close.
#include <QDialog>
#include <QKeyEvent>

class DialogoSinEscape : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (evento->key() == Qt::Key_Escape)
            evento->accept();
        else
            QDialog::keyPressEvent(evento);
    }
};
