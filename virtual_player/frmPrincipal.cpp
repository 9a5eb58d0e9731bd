/*
 * Shows the player's state in labels and text boxes, in a tray icon and in an error box. The
 * constructor lays out the widgets and registers the window as view and as error reporter; the
 * destructor withdraws both. Presentar fills the icon arrays, so it has to run before the
 * blinking, which picks its icon by mdlVP::intColorAsignado. An error passes from ReportErr
 * through informe_ to EscribirError, which marks the tray icon, writes the report and updates the
 * box.
 */
#include "frmPrincipal.h"

#include "Errores.h"
#include "mdlSysTray.h"
#include "mdlVP.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

namespace {

enum class Marca { Ninguna, Turno, Error };

// Paints a disc on a transparent square: the turn mark swaps the thin dark outline for a thick
// white one, the error mark lays a red cross over it.
QIcon Icono(const QColor& color, Marca marca)
{
    QPixmap imagen(32, 32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(marca == Marca::Turno ? QColor(255, 255, 255) : QColor(60, 60, 60), marca == Marca::Turno ? 5 : 2));
    p.setBrush(color);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    if (marca == Marca::Error) {
        p.setPen(QPen(QColor(220, 0, 0), 5));
        p.drawLine(6, 6, 26, 26);
        p.drawLine(26, 6, 6, 26);
    }
    return QIcon(imagen);
}

} // namespace

frmPrincipal::frmPrincipal()
{
    setWindowTitle(QStringLiteral("Jugador Virtual"));
    auto* disposicion = new QFormLayout(this);
    disposicion->addRow(QStringLiteral("Agresividad:"), &lblAgresividad);
    disposicion->addRow(QStringLiteral("Actitud:"), &lblActitud);
    disposicion->addRow(QStringLiteral("Estado:"), &lblEstado);
    disposicion->addRow(QStringLiteral("Enviado"), &txtEnviado);
    disposicion->addRow(QStringLiteral("Recibido"), &txtRecibido);
    disposicion->addRow(QStringLiteral("Errores"), &txtErrores);
    disposicion->addRow(QStringLiteral("Misión"), &txtMision);
    for (QLabel* l : {&lblAgresividad, &lblActitud, &lblEstado})
        l->setTextFormat(Qt::PlainText);
    // The board read-out: one row per country (token, troops, value), then the continents.
    auto* mapa = new QGridLayout(&pctMapa);
    for (int p = 1; p <= 50; ++p) {
        const size_t i = static_cast<size_t>(p);
        // The grid makes these labels children of pctMapa, though they are members of the form.
        // They are declared after pctMapa and so destroyed before it; in the reverse order it
        // would delete widgets it does not own.
        mapa->addWidget(&shpFicha_[i], p - 1, 0);
        mapa->addWidget(&lblFicha_[i], p - 1, 1);
        mapa->addWidget(&lblValor_[i], p - 1, 2);
        shpFicha_[i].setFixedSize(12, 12);
        // Without this the label would not paint the Window colour that MostrarPais sets.
        shpFicha_[i].setAutoFillBackground(true);
    }
    // Countries fill rows 0 to 49; continent 1 goes to row 51 and continent 6 to row 56.
    for (size_t c = 1; c <= 6; ++c) {
        mapa->addWidget(&lblContinente_[c], 50 + static_cast<int>(c), 0, 1, 2);
        mapa->addWidget(&lblPorcentajeContinente_[c], 50 + static_cast<int>(c), 2);
    }
    disposicion->addRow(QStringLiteral("Mapa"), &pctMapa);
    mdlVP::EstablecerVista(this);
    for (QPlainTextEdit* t : {&txtEnviado, &txtRecibido, &txtErrores, &txtMision})
        t->setReadOnly(true);

    mnuSysTray.addAction(QStringLiteral("&Salir"), this, [this] { mdlSysTray::DescargarVentana(this); });

    tmrActivo.setInterval(500);
    connect(&tmrActivo, &QTimer::timeout, this, &frmPrincipal::tmrActivo_Timer);
    mdlInterfase::EstablecerReportador([this](const mdlInterfase::ErrorSistema& e) { ReportErr(e); });
}

frmPrincipal::~frmPrincipal()
{
    // Both registrations refer to this object and would dangle once it is gone.
    mdlVP::EstablecerVista(nullptr);
    mdlInterfase::EstablecerReportador({});
    mdlSysTray::QuitarIconoBandeja(this);
}

void frmPrincipal::Presentar(const QString& apodo, int colorPropio, const mdlVP::Paleta& paleta)
{
    paleta_ = paleta;
    for (size_t c = 1; c < 7; ++c) {
        imgLstSysTrayOK[c] = Icono(paleta.fichas[c], Marca::Ninguna);
        imgLstSysTrayActivo[c] = Icono(paleta.fichas[c], Marca::Turno);
        imgLstSysTrayError[c] = Icono(paleta.fichas[c], Marca::Error);
        lblContinente_[c].setText(paleta.continentes[c]);
    }
    const size_t color = static_cast<size_t>(colorPropio);
    mdlSysTray::AgregarIconoBandeja(this, apodo, imgLstSysTrayOK[color], {&mnuSysTray, false});
    setWindowIcon(imgLstSysTrayOK[color]);
    setWindowTitle(apodo);
}

void frmPrincipal::MostrarPerfil(float umbralAtaque, float actitud)
{
    lblAgresividad.setText(QString::number(static_cast<double>(umbralAtaque)));
    lblActitud.setText(QString::number(static_cast<double>(actitud)));
}

void frmPrincipal::Parpadeo(bool activo)
{
    if (activo) {
        tmrActivo.start();
        return;
    }
    tmrActivo.stop();
    // The timer may stop in either half of the blink, so the resting icon is put back here; this
    // also clears an error mark.
    CambiarIcono(imgLstSysTrayOK[static_cast<size_t>(mdlVP::intColorAsignado)]);
}

void frmPrincipal::Retirar()
{
    // From here on closeEvent no longer emits Cerrada. The timer stops before the icon goes, so no
    // tick tries to change a removed icon.
    retirada_ = true;
    tmrActivo.stop();
    mdlSysTray::QuitarIconoBandeja(this);
}

void frmPrincipal::MostrarEstado(const QString& estado)
{
    lblEstado.setText(estado);
}

// The traffic read-outs would take every message sent and read, and the
// window never shows: they stay empty, and cost nothing.
void frmPrincipal::MostrarEnviado(const QString& mensaje)
{
    if (txtEnviado.isVisible())
        txtEnviado.setPlainText(mensaje);
}

void frmPrincipal::MostrarRecibido(const QByteArray& bytes)
{
    if (txtRecibido.isVisible())
        txtRecibido.setPlainText(QString::fromUtf8(bytes));
}

void frmPrincipal::MostrarErrorServidor(const QString& texto)
{
    txtErrores.setPlainText(texto);
}

void frmPrincipal::MostrarMision(const QString& texto)
{
    txtMision.setPlainText(texto);
}

void frmPrincipal::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    if (!retirada_)
        emit Cerrada();
}

void frmPrincipal::tmrActivo_Timer()
{
    // The colour indexes the icon arrays directly, so it must be assigned before the timer starts.
    const size_t color = static_cast<size_t>(mdlVP::intColorAsignado);
    blnIconoTurno = !blnIconoTurno;
    CambiarIcono(blnIconoTurno ? imgLstSysTrayActivo[color] : imgLstSysTrayOK[color]);
}

void frmPrincipal::CambiarIcono(const QIcon& icono)
{
    mdlSysTray::CambiarIconoBandeja(this, icono);
}

void frmPrincipal::ReportErr(const mdlInterfase::ErrorSistema& error)
{
    informe_.Informar(error);
}

void frmPrincipal::EscribirError(const mdlInterfase::ErrorSistema& error, long repeticiones)
{
    const size_t color = static_cast<size_t>(mdlVP::intColorAsignado);
    // The reporter is set from the constructor on, so an error may precede the colour; a negative
    // one becomes a huge size_t, which this range also rejects. The cross lasts until the next
    // blink or Parpadeo(false).
    if (color >= 1 && color <= 6)
        CambiarIcono(imgLstSysTrayError[color]);
    if (error.numero == 0)
        return;
    // The qualifier is needed: the plain name would find this member, which takes the same
    // arguments, and recurse without end.
    mdlInterfase::EscribirError(error, repeticiones);
    // Nobody watches a computer player: the box never waits, and one box shows the latest report.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return;
    // The box deletes itself on closing, which nulls the QPointer: the next error then builds a
    // new box, while an open one just gets new text.
    if (!cajaError_) {
        cajaError_ = new QMessageBox(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, this);
        cajaError_->setTextFormat(Qt::PlainText);
        cajaError_->setAttribute(Qt::WA_DeleteOnClose);
    }
    cajaError_->setWindowTitle(mdlInterfase::TituloError(error.numero));
    cajaError_->setText(mdlInterfase::TextoError(error, repeticiones));
    cajaError_->open();
}

namespace {
// Bounds the index into arrays of 51 slots: 1 and 50 pass, 0 and 51 do not.
bool EnTablero(int pais)
{
    return pais >= 1 && pais <= 50;
}
} // namespace

void frmPrincipal::MostrarPais(std::uint8_t pais, int color, int tropas)
{
    if (!EnTablero(pais))
        return;
    const size_t i = pais;
    QPalette paleta = shpFicha_[i].palette();
    // A colour outside 1 to 6, such as the 0 from PrepararFicha, paints the token gray.
    paleta.setColor(QPalette::Window, color >= 1 && color <= 6 ? paleta_.fichas[static_cast<size_t>(color)] : QColor(Qt::gray));
    shpFicha_[i].setPalette(paleta);
    lblFicha_[i].setText(QString::number(tropas));
}

void frmPrincipal::PrepararFicha(std::uint8_t pais)
{
    if (!EnTablero(pais))
        return;
    const size_t i = pais;
    // If the country table does not reach this index, the token gets no name but is still reset.
    if (i < mdlVP::vecPaises.size())
        lblFicha_[i].setToolTip(mdlVP::vecPaises[i].Nombre);
    MostrarPais(pais, 0, 0);
}

void frmPrincipal::MostrarValor(std::uint8_t pais, float valor)
{
    if (EnTablero(pais))
        lblValor_[pais].setText(QString::number(static_cast<double>(valor)));
}

void frmPrincipal::MostrarPorcentajeContinente(int continente, double porcentaje)
{
    if (continente >= 1 && continente <= 6)
        lblPorcentajeContinente_[static_cast<size_t>(continente)].setText(QString::number(porcentaje));
}
