#include "frmJugadorVirtual.h"

#include "Pinturas.h"
#include "ReglasJugadorVirtual.h"
#include "Validacion.h"
#include "mdlCliente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ReglasJugadorVirtual;
using namespace cliente::EstiloMsg;

namespace {

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* rotulo = new QLabel(texto, padre);
    rotulo->setObjectName(QString::fromLatin1(nombre));
    rotulo->setTextFormat(Qt::PlainText);
    return rotulo;
}

QSlider* Deslizador(QWidget* padre, const char* nombre, const QString& accesible)
{
    auto* deslizador = new QSlider(Qt::Vertical, padre);
    deslizador->setObjectName(QString::fromLatin1(nombre));
    deslizador->setAccessibleName(accesible);
    deslizador->setRange(0, PosicionMaxima);
    deslizador->setPageStep(1);
    deslizador->setTickInterval(1);
    deslizador->setTickPosition(QSlider::TicksBothSides);
    // Position 0 at the top, and the arrow keys move the way they point.
    deslizador->setInvertedAppearance(true);
    deslizador->setInvertedControls(true);
    deslizador->setValue(PosicionMaxima / 2);
    deslizador->setMinimumHeight(120);
    return deslizador;
}

// A caption shows its "&" as typed, never as a mnemonic.
QString SinAtajo(QString texto)
{
    return texto.replace(u'&', QStringLiteral("&&"));
}

} // namespace

frmJugadorVirtual::frmJugadorVirtual(cliente::mdlCliente& sesion, QWidget* parent)
    : DialogoSinEscape(parent), TabStrip1(new QTabWidget(this)), sesion_(sesion)
{
    setObjectName(QStringLiteral("frmJugadorVirtual"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Solapas"));
    fraSolapas[0] = PaginaGeneral();
    fraSolapas[1] = PaginaPerfil();
    TabStrip1->addTab(fraSolapas[0], QStringLiteral("General"));
    TabStrip1->setTabToolTip(0, QStringLiteral("Selección de Nombre y Color"));
    TabStrip1->addTab(fraSolapas[1], QStringLiteral("Perfil"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Perfil del Jugador Virtual"));
    connect(TabStrip1, &QTabWidget::tabBarClicked, this, [this](int indice) {
        Atrapar("TabStrip1_Click", [&] { SeleccionarSolapa(indice + 1); });
    });

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setAccessibleName(QStringLiteral("Aceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAccessibleName(QStringLiteral("Cancelar"));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->setSpacing(10);
    disposicion->addWidget(TabStrip1);
    disposicion->addLayout(botones);

    // Form_Load.
    Atrapar("Form_Load", [&] {
        cmdAceptar->setEnabled(false);
        chkAleatorio->setChecked(true);
        HabilitarPerfil(false);
        Actualizar();
    });
    SeleccionarSolapa(1);
    setFixedSize(sizeHint());
    if (const QScreen* pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

QFrame* frmJugadorVirtual::PaginaGeneral()
{
    auto* pagina = new QFrame;
    pagina->setObjectName(QStringLiteral("fraSolapas0"));
    auto* rejilla = new QGridLayout(pagina);
    rejilla->setContentsMargins(14, 14, 14, 14);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(10);
    auto* grupo = new QButtonGroup(pagina);
    const Pinturas::ListaImagenes fichas = Pinturas::ListaFichas(devicePixelRatioF());
    for (int i = 1; i <= 6; ++i) {
        imgFicha[i] = new QLabel(pagina);
        imgFicha[i]->setObjectName(QStringLiteral("imgFicha%1").arg(i));
        imgFicha[i]->setPixmap(QPixmap::fromImage(fichas.Imagen(i)));
        imgFicha[i]->setAccessibleName(QStringLiteral("Ficha del color %1").arg(i));
        optColor[i] = new QRadioButton(pagina);
        optColor[i]->setObjectName(QStringLiteral("optColor%1").arg(i));
        optColor[i]->setEnabled(false);
        grupo->addButton(optColor[i], i);
        connect(optColor[i], &QRadioButton::clicked, this, [this, i] { optColor_Click(i); });
        // Colours 1 to 3 on the left, 4 to 6 on the right.
        const int fila = (i - 1) % 3;
        const int columna = i <= 3 ? 0 : 3;
        rejilla->addWidget(imgFicha[i], fila, columna);
        rejilla->addWidget(optColor[i], fila, columna + 1, Qt::AlignLeft);
    }
    // Room for the longest name in each column.
    for (int columna : {1, 4})
        rejilla->setColumnMinimumWidth(columna, 150);
    rejilla->setColumnMinimumWidth(2, 12);
    lblNickName = Rotulo(QStringLiteral("Nombre:"), pagina, "lblNickName");
    txtNickName = new QLineEdit(pagina);
    txtNickName->setObjectName(QStringLiteral("txtNickName"));
    txtNickName->setAccessibleName(QStringLiteral("Nombre"));
    txtNickName->setToolTip(QStringLiteral("Ingrese su nombre de jugador"));
    txtNickName->setMaxLength(mdlInterfase::LargoMaximoNombre);
    txtNickName->installEventFilter(this);
    lblNickName->setBuddy(txtNickName);
    connect(txtNickName, &QLineEdit::textChanged, this, [this] { txtNickName_Change(); });
    rejilla->setRowMinimumHeight(3, 6);
    rejilla->addWidget(lblNickName, 4, 0, 1, 2, Qt::AlignRight);
    rejilla->addWidget(txtNickName, 4, 2, 1, 3);
    rejilla->setRowStretch(5, 1);
    return pagina;
}

QFrame* frmJugadorVirtual::PaginaPerfil()
{
    auto* pagina = new QFrame;
    pagina->setObjectName(QStringLiteral("fraSolapas1"));
    chkAleatorio = new QCheckBox(QStringLiteral("Perfil Aleatorio"), pagina);
    chkAleatorio->setObjectName(QStringLiteral("chkAleatorio"));
    chkAleatorio->setAccessibleName(QStringLiteral("Perfil Aleatorio"));
    connect(chkAleatorio, &QCheckBox::clicked, this, [this] { chkAleatorio_Click(); });
    SldAgresividad = Deslizador(pagina, "SldAgresividad", QStringLiteral("Nivel de Agresividad"));
    lblAgresividad = Rotulo(QStringLiteral("Nivel de Agresividad:"), pagina, "lblAgresividad");
    lblMuyAgresivo = Rotulo(QStringLiteral("Muy Agresivo"), pagina, "lblMuyAgresivo");
    lblPocoAgresivo = Rotulo(QStringLiteral("Poco Agresivo"), pagina, "lblPocoAgresivo");
    SldActitud = Deslizador(pagina, "SldActitud", QStringLiteral("Actitud"));
    lblActitud = Rotulo(QStringLiteral("Actitud:"), pagina, "lblActitud");
    lblArriesgado = Rotulo(QStringLiteral("Arriesgado"), pagina, "lblArriesgado");
    lblConservador = Rotulo(QStringLiteral("Conservador"), pagina, "lblConservador");

    auto* rejilla = new QGridLayout(pagina);
    rejilla->setContentsMargins(14, 14, 14, 14);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(6);
    rejilla->addWidget(chkAleatorio, 0, 0, 1, 5, Qt::AlignLeft);
    rejilla->setRowMinimumHeight(1, 8);
    // Each slider with its name above and its two ends beside its top and its bottom.
    const struct {
        QLabel* nombre;
        QSlider* deslizador;
        QLabel* arriba;
        QLabel* abajo;
        int columna;
    } columnas[] = {{lblAgresividad, SldAgresividad, lblMuyAgresivo, lblPocoAgresivo, 0},
                    {lblActitud, SldActitud, lblArriesgado, lblConservador, 3}};
    for (const auto& c : columnas) {
        rejilla->addWidget(c.nombre, 2, c.columna, 1, 2);
        rejilla->addWidget(c.deslizador, 3, c.columna, 2, 1, Qt::AlignHCenter);
        rejilla->addWidget(c.arriba, 3, c.columna + 1, Qt::AlignTop | Qt::AlignLeft);
        rejilla->addWidget(c.abajo, 4, c.columna + 1, Qt::AlignBottom | Qt::AlignLeft);
    }
    rejilla->setColumnMinimumWidth(2, 24);
    rejilla->setColumnStretch(5, 1);
    return pagina;
}

void frmJugadorVirtual::CambiarEstadoPantalla(int intNuevoEstado)
{
    if (intNuevoEstado != 0 && intNuevoEstado != 1)
        return;
    setWindowTitle(Titulo(intNuevoEstado));
    txtNickName->setVisible(intNuevoEstado == 0);
    lblNickName->setVisible(intNuevoEstado == 0);
}

void frmJugadorVirtual::HabilitarPerfil(bool blnValor)
{
    for (QWidget* control : std::initializer_list<QWidget*>{SldAgresividad, SldActitud, lblAgresividad, lblActitud,
                                                            lblMuyAgresivo, lblPocoAgresivo, lblConservador,
                                                            lblArriesgado})
        control->setEnabled(blnValor);
}

void frmJugadorVirtual::SeleccionarSolapa(int intSolapa)
{
    if (intSolapa >= 1 && intSolapa <= TabStrip1->count())
        TabStrip1->setCurrentIndex(intSolapa - 1);
}

void frmJugadorVirtual::Actualizar()
{
    Atrapar("Actualizar", [&] {
        const long estado = sesion_.lngEstadoCliente;
        for (int i = 1; i <= 6; ++i) {
            const OpcionColor opcion = Opcion(estado, sesion_.vecJugadores(i));
            captions_[static_cast<size_t>(i)] = opcion.caption;
            optColor[i]->setText(SinAtajo(opcion.caption));
            optColor[i]->setAccessibleName(opcion.caption);
            optColor[i]->setEnabled(opcion.habilitada);
        }
        CambiarEstadoPantalla(ModoDeEstado(estado));
    });
}

void frmJugadorVirtual::optColor_Click(int indice)
{
    Atrapar("optColor_Click", [&] {
        if (sesion_.lngEstadoCliente != cliente::mdlCliente::Validado)
            txtNickName->setText(ApodoDeCaption(captions_.at(static_cast<size_t>(indice))));
        if (!txtNickName->text().trimmed().isEmpty())
            cmdAceptar->setEnabled(true);
    });
}

void frmJugadorVirtual::txtNickName_Change()
{
    Atrapar("txtNickName_Change", [&] {
        cmdAceptar->setEnabled(ColorElegido() != 0 && !txtNickName->text().trimmed().isEmpty());
    });
}

void frmJugadorVirtual::chkAleatorio_Click()
{
    Atrapar("chkAleatorio_Click", [&] { HabilitarPerfil(!chkAleatorio->isChecked()); });
}

void frmJugadorVirtual::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        const Perfil perfil = chkAleatorio->isChecked()
                                  ? PerfilAleatorio()
                                  : PerfilDeDeslizadores(SldAgresividad->value(), SldActitud->value());
        QString motivo;
        const std::optional<QString> argumento =
            Argumento({sesion_.intPuerto, sesion_.strServidor, txtNickName->text(), ColorElegido(), perfil}, motivo);
        if (!argumento) {
            sesion_.Vista().Cuadros().MsgBox(motivo, vbExclamation, QStringLiteral("Atención"));
            return;
        }
        sesion_.IniciarJugadorVirtual(*argumento);
        accept();
    });
}

int frmJugadorVirtual::ColorElegido() const
{
    for (int i = 1; i <= 6; ++i)
        if (optColor[i]->isChecked() && optColor[i]->isEnabled())
            return i;
    return 0;
}

bool frmJugadorVirtual::eventFilter(QObject* objeto, QEvent* evento)
{
    // txtNickName_KeyPress: a character that cannot travel in a name is dropped, with a beep.
    if (objeto == txtNickName && evento->type() == QEvent::KeyPress) {
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        if (!tecla.isEmpty() && !mdlInterfase::ValidaTexto(tecla, 0)) {
            sesion_.Vista().Cuadros().Beep();
            return true;
        }
    }
    return DialogoSinEscape::eventFilter(objeto, evento);
}

void frmJugadorVirtual::Atrapar(const char* rutina, const std::function<void()>& cuerpo)
{
    sesion_.Atrapar(rutina, cuerpo, "frmJugadorVirtual");
}
