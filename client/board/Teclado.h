#pragma once
// The typing rules of the client's boxes. A typed character the rule refuses
// is dropped and the client beeps; a typed character that would make the text
// longer than the box's limit is dropped. Enter, Esc, Backspace and the keys
// that move or select always pass. A text pasted or dropped into a name or
// chat box that would pass its limit is refused whole, with a message that
// names the limit; one that holds a refused character is let in, and the
// box's own check refuses it when the text is sent.
#include <QString>

class QLineEdit;

namespace cliente {
class mdlCliente;
}

namespace Teclado {

// A name or a chat line: none of ' | # @. largo: the most characters it takes.
void FiltrarTexto(QLineEdit* caja, cliente::mdlCliente& sesion, int largo);
// A number: digits only, at most largo of them typed.
void FiltrarEntero(QLineEdit* caja, cliente::mdlCliente& sesion, int largo);
// Entering the box selects all of its text.
void SeleccionarAlEntrar(QLineEdit* caja);

// What a box says of a text it does not send: a refused character, or more
// than largo characters.
QString TextoNoValido(int largo);
// What it says of a paste that would pass largo characters.
QString TextoDemasiadoLargo(int largo);

} // namespace Teclado
