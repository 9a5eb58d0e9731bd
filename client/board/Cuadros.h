#pragma once
// The client's message boxes, input box, error report box and pointer, as
// Qt shows them. Texts are always plain: they may come from the network.
#include "Moderador.h"
#include "VistaCliente.h"

#include <QPointer>

class QInputDialog;
class QMessageBox;
class QWidget;

class Cuadros : public cliente::VistaCuadros {
public:
    // The error box shows the latest report, updated at most this often.
    static constexpr int IntervaloError = 250; // ms

    explicit Cuadros(QWidget* principal) : principal_(principal) {}
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> InputBox(const QString& pregunta, const QString& titulo, const QString& defecto) override;
    void CancelarInputBox() override;
    void ErrorSistema(const QString& titulo, const QString& texto) override;
    void PunteroEspera() override;
    void PunteroNormal() override;
    void VentanaQuePregunta(bool abierta) override;
    void Beep() override;

private:
    void MostrarError();
    // The pointer as the session asks for it, the normal one over any box
    // or window that asks: what it asks is for the player to answer,
    // whatever is awaited.
    void AplicarPuntero();
    // Counts a box from its opening to its closing.
    class CajaAbierta;

    QWidget* principal_;
    QPointer<QInputDialog> entrada_;
    QPointer<QMessageBox> error_;
    QString tituloError_, textoError_;
    bool espera_ = false;
    // The boxes and the windows that ask, open now.
    int preguntas_ = 0;
    mdlInterfase::Moderador moderadorError_{IntervaloError, [this] { MostrarError(); }};
};
