#include "frmChat.h"

#include "AyudaVentanas.h"
#include "Pinturas.h"
#include "Reglas.h"
#include "Teclado.h"
#include "Validacion.h"
#include "mdlCliente.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

namespace {

const char* const kVentana = "frmChat";

// Design sizes, in twips.
constexpr int kEntradaArriba = 15;
constexpr int kEntradaAlto = 330;
constexpr int kBotonAncho = 1455;
constexpr int kBotonAlto = 315;

int MayorACero(double valor)
{
    return static_cast<int>(std::nearbyint(std::max(0.0, valor)));
}

QRect EnPixeles(const QRect& twips)
{
    return {Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height())};
}

} // namespace

DisposicionChat DisponerChat(int ancho, int alto)
{
    const double mitad = ancho / 2.0;
    DisposicionChat d;
    d.txtEnviado = QRect(0, kEntradaArriba, MayorACero(mitad - 2), kEntradaAlto);
    d.txtRecibido = QRect(MayorACero(mitad - 1), 0, MayorACero(mitad - 2), MayorACero(alto - 2.0));
    d.cmdEnviar = QRect(MayorACero(mitad - kBotonAncho - 2), 0, kBotonAncho, kBotonAlto);
    if (kEntradaAlto + kBotonAlto <= alto) {
        d.cmdEnviar.moveTop(kEntradaArriba + kEntradaAlto + 2);
    } else {
        d.cmdEnviar.moveTop(kEntradaArriba);
        d.txtEnviado.setWidth(MayorACero(mitad - kBotonAncho));
    }
    return d;
}

frmChat::frmChat(cliente::mdlCliente& sesion, QWidget* parent)
    : VentanaHija(parent), txtRecibido(new QPlainTextEdit(this)), txtEnviado(new QLineEdit(this)),
      cmdEnviar(new QPushButton(QStringLiteral("Enviar"), this)), sesion_(sesion)
{
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(QStringLiteral("Chat"));
    setWindowIcon(Icono(Pinturas::IconoChat(32, qApp->devicePixelRatio())));
    txtRecibido->setObjectName(QStringLiteral("txtRecibido"));
    txtRecibido->setAccessibleName(QStringLiteral("Mensajes recibidos"));
    txtRecibido->setReadOnly(true);
    txtRecibido->document()->setDocumentMargin(2);
    // A box of plain lines (each still in its colours) lays out only what
    // shows, and keeps no undo history of the lines.
    txtRecibido->setUndoRedoEnabled(false);
    txtEnviado->setObjectName(QStringLiteral("txtEnviado"));
    txtEnviado->setAccessibleName(QStringLiteral("Mensaje a enviar"));
    // A line the server would refuse cannot be typed or pasted.
    Teclado::FiltrarTexto(txtEnviado, sesion, Reglas::LargoMaximoChat);
    QPalette paleta = txtEnviado->palette();
    paleta.setColor(QPalette::Base, QColor(0xFF, 0xC0, 0x80));
    txtEnviado->setPalette(paleta);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setAccessibleName(QStringLiteral("Enviar"));
    cmdEnviar->setDefault(true);
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviar_Click(); });
    connect(txtEnviado, &QLineEdit::returnPressed, this, [this] { cmdEnviar_Click(); });
    resize(Px(8955), Px(690));
}

void frmChat::resizeEvent(QResizeEvent*)
{
    sesion_.Atrapar(
        "Form_Resize",
        [this] {
            const DisposicionChat d = DisponerChat(width() * 15, height() * 15);
            txtEnviado->setGeometry(EnPixeles(d.txtEnviado));
            cmdEnviar->setGeometry(EnPixeles(d.cmdEnviar));
            txtRecibido->setGeometry(EnPixeles(d.txtRecibido));
        },
        kVentana);
}

void frmChat::cmdEnviar_Click()
{
    sesion_.Atrapar(
        "cmdEnviar_Click",
        [this] {
            const QString texto = txtEnviado->text();
            // Control characters cannot travel either: the server refuses them.
            if (!mdlInterfase::ValidaTexto(texto, Reglas::LargoMaximoChat) ||
                std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
                sesion_.Vista().Cuadros().MsgBox(Teclado::TextoNoValido(Reglas::LargoMaximoChat),
                                                 cliente::EstiloMsg::vbExclamation, QStringLiteral("Atención"));
                return;
            }
            if (texto.trimmed().isEmpty())
                return;
            sesion_.cMensajeChatSaliente(texto);
            txtEnviado->clear();
            txtEnviado->setFocus();
        },
        kVentana);
}

void frmChat::AgregarLinea(const QString& nombre, std::uint32_t color, const QString& texto)
{
    QTextCursor cursor = txtRecibido->textCursor();
    cursor.movePosition(QTextCursor::End);
    // One change of the document per line: laid out once, the oldest line dropped once.
    cursor.beginEditBlock();
    if (!txtRecibido->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat formato;
    const QColor colorNombre = ColorBGR(color);
    formato.setForeground(colorNombre);
    formato.setFontWeight(QFont::Bold);
    const QColor fondo = FondoLegible(colorNombre, txtRecibido->palette().color(QPalette::Base));
    if (fondo != txtRecibido->palette().color(QPalette::Base))
        formato.setBackground(fondo);
    // A name too long for a line (only a misbehaving server sends one) is cut.
    cursor.insertText(NombreCorto(nombre, QFontMetrics(txtRecibido->font())) + QStringLiteral(": "), formato);
    QTextCharFormat normal;
    normal.setForeground(Qt::black);
    normal.setFontWeight(QFont::Normal);
    cursor.insertText(texto, normal);
    // Older lines go as new ones come, so a long game's chat does not grow
    // without end. They go a batch at a time: each removal makes the box
    // measure every line it keeps again.
    QTextDocument& documento = *txtRecibido->document();
    if (documento.blockCount() > MaximoLineas + LoteLineas) {
        QTextCursor viejas(&documento);
        viejas.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, documento.blockCount() - MaximoLineas);
        viejas.removeSelectedText();
    }
    cursor.endEditBlock();
    txtRecibido->setTextCursor(cursor);
    txtRecibido->ensureCursorVisible();
}
