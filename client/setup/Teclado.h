#pragma once
// The typing rules of the set-up dialogs' boxes. A typed character the rule
// refuses is dropped and the client beeps; a typed character that would make
// the text longer than the box's limit is dropped. Enter, Esc, Backspace and
// the keys that move or select always pass. A pasted text is not filtered:
// the dialog's own check refuses it when the button is pressed.
class QLineEdit;

namespace cliente {
class mdlCliente;
}

namespace Teclado {

// A name: none of ' | # @. largo: the most characters that can be typed.
void FiltrarTexto(QLineEdit* caja, cliente::mdlCliente& sesion, int largo);
// A number: digits only.
void FiltrarEntero(QLineEdit* caja, cliente::mdlCliente& sesion, int largo);
// Entering the box selects all of its text.
void SeleccionarAlEntrar(QLineEdit* caja);

} // namespace Teclado
