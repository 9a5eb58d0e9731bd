#pragma once
// The wire format: "#", the code, "|", then every field followed by "|".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <functional>

namespace mdlInterfase {

// The program's dispatcher for one parsed message. Each program passes its own
// (the server binds the sending connection into it).
using Distribuidor = std::function<void(int codigo, const QStringList& campos)>;

QString ArmarMensajeVector(int codigo, const QStringList& campos);

// Text of one value of a message; a null database value is a run-time error.
inline QString TextoCampo(const QString& v) { return v; }
inline QString TextoCampo(const char* v) { return QString::fromUtf8(v); }
template <std::integral T> QString TextoCampo(T v) { return QString::number(v); }
QString TextoCampo(const QVariant& v);

template <typename... Valores> QString ArmarMensaje(int codigo, const Valores&... valores)
{
    QStringList campos;
    (campos.append(TextoCampo(valores)), ...);
    if (campos.isEmpty())
        campos.append(QString());
    return ArmarMensajeVector(codigo, campos);
}

// Parses the text of one message after its "#" and dispatches it. A code that is
// not a 16-bit number raises a run-time error and nothing is dispatched.
void InterpretarMensaje(const QString& texto, const Distribuidor& distribuir);

// A message's code as the parser reads it from the text before its first "|"
// (leading zeros and all): 0 with the code set, or the number of the run-time
// error that a code which is no 16-bit number raises. The receive buffer's
// judge reads codes with it too, so that both take a code alike.
long ConvertirCodigo(const QString& texto, short& codigo);

// Dispatches every message of one read, oldest first. A malformed message (text
// before the first "#", a bad code) is reported under the calling routine's name
// and skipped; the messages after it are still handled.
void SepararMensajes(const QString& texto, const Distribuidor& distribuir, const QString& rutina,
                     const QString& modulo);

// What the receive buffer does with a message whose bytes end in "|".
enum class Juicio {
    Entregar,  // hand it on now: it is whole, or no further bytes could make it whole (it is reported)
    Retener,   // it could be whole, but more of it might still come: held for the short wait
    Esperar,   // it cannot be whole yet: it waits for its end, however late that comes
};

// A connection's receive buffer: bytes are framed first and each message decoded
// from UTF-8 by itself; the text after the last complete message waits for the
// next read. A message is complete when the next "#" follows it, or when the
// read ends with "|" and the program's judge (which knows the fields of each
// code) hands it on. A message the judge holds is released as it is when no
// more bytes come within a short wait; one that cannot be whole yet, or that
// does not end in "|", waits for more bytes without a time limit. A message
// longer than the limit ends the connection, whatever pieces it came in. Each
// read costs only its own bytes. When the peer closes, what the buffer holds
// is ended: a message that could be whole is whole, one plainly unfinished
// is reported.
class BufferRecepcion {
public:
    static constexpr qsizetype Limite = 64 * 1024; // bytes of one message, its "#" included
    static constexpr int EsperaRetenido = 250;      // ms a held message waits for its rest

    // What the judge has read of the message that is still growing, kept
    // from one read to the next while it grows (and started afresh with each
    // new message), so that its code and each field are read once.
    struct Avance {
        qsizetype campos = 0;     // its first fields, checked
        qsizetype bytes = 0;      // the bytes after the "#" up to the first field not checked; 0 until the code is read
        int codigo = 0;           // its code, once read
        bool finAmbiguo = false;  // a field checked leaves its end to the short wait (a saved game listed by a bare short name)
    };
    // Judges the bytes of a message after its "#", ending in "|", with the
    // number of its fields (each field is followed by its "|").
    using Juez = std::function<Juicio(QByteArrayView mensaje, qsizetype campos, Avance& avance)>;

    explicit BufferRecepcion(Juez juez = {}) : juez_(std::move(juez)) {}

    // False when a message is longer than the limit: it is reported once, the
    // messages before it are handed on, and the connection must then be closed
    // (the buffer is emptied).
    bool Agregar(const QByteArray& bytes, const Distribuidor& distribuir, const QString& rutina,
                 const QString& modulo);
    // The last message could be whole and waits to know whether more of it comes.
    bool Retenido() const { return retenido_; }
    // Hands on the held message as it arrived.
    void Liberar(const Distribuidor& distribuir, const QString& rutina, const QString& modulo);
    // The peer closed: nothing more comes. What ends in "|" is handed on (a
    // held message is whole; one that cannot be whole is refused by its
    // reader, which names what it lacks); a message cut inside a field is
    // reported as cut. The buffer is emptied.
    void EntregarAlCierre(const Distribuidor& distribuir, const QString& rutina, const QString& modulo);
    // The peer closed, and a message its own close cut short is part of that
    // close: a held message is whole and handed on; anything else the buffer
    // holds was cut, and is dropped without a report. True when something
    // was dropped. The buffer is emptied.
    bool TerminarAlCierre(const Distribuidor& distribuir, const QString& rutina, const QString& modulo);
    void Vaciar();
    qsizetype Pendiente() const { return pendiente_.size(); }

private:
    QByteArray pendiente_;
    Juez juez_;
    qsizetype inicio_ = -1; // the last "#" in pendiente_, -1 when there is none
    qsizetype barras_ = 0;  // the "|" after it
    Avance avance_;         // of the message from inicio_
    bool retenido_ = false;
};

} // namespace mdlInterfase
