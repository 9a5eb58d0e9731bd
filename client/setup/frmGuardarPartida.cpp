/*
 * Shows the saved games beside a name box and turns the user's choice into a save or delete
 * request to the session. Choosing a row copies its name into the box, so saving over an existing
 * game and typing a new name go through the same path. Nothing is changed locally after a request:
 * the list is refilled through FormularioGuardarPartida. Rows are matched to the session's saved
 * games by index, so both must keep the same order.
 */
#include "frmGuardarPartida.h"

#include "Teclado.h"
#include "Validacion.h"
#include "mdlCliente.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmGuardarPartida::frmGuardarPartida(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmGuardarPartida"), lstPartidasGuardadas(new QListWidget(this)),
      txtNombrePartida(new QLineEdit(this)), cmdEliminar(Boton(QStringLiteral("&Eliminar"), "cmdEliminar")),
      cmdAceptar(Boton(QStringLiteral("&Guardar"), "cmdAceptar")),
      cmdCancelar(Boton(QStringLiteral("&Cancelar"), "cmdCancelar"))
{
    setWindowTitle(QStringLiteral("Guardar Partida"));
    auto* lblPartidas = new QLabel(QStringLiteral("Partidas Guardadas:"), this);
    auto* lblNombre = new QLabel(QStringLiteral("Nombre de Partida:"), this);
    lblPartidas->setBuddy(lstPartidasGuardadas);
    lblNombre->setBuddy(txtNombrePartida);
    lstPartidasGuardadas->setObjectName(QStringLiteral("lstPartidasGuardadas"));
    lstPartidasGuardadas->setAccessibleName(QStringLiteral("Partidas Guardadas"));
    lstPartidasGuardadas->setFixedSize(280, 150);
    txtNombrePartida->setObjectName(QStringLiteral("txtNombrePartida"));
    txtNombrePartida->setAccessibleName(QStringLiteral("Nombre de Partida"));
    Teclado::FiltrarTexto(txtNombrePartida, sesion, Reglas::LargoMaximoNombre);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(10, 10, 10, 10);
    rejilla->addWidget(lblPartidas, 0, 0, 1, 2);
    rejilla->addWidget(lstPartidasGuardadas, 1, 0, 3, 1);
    rejilla->addWidget(cmdEliminar, 1, 1, Qt::AlignTop);
    rejilla->addWidget(lblNombre, 4, 0, 1, 2);
    rejilla->addWidget(txtNombrePartida, 5, 0);
    rejilla->addWidget(cmdAceptar, 5, 1);
    rejilla->addWidget(cmdCancelar, 6, 1);
    // The list spans rows 1 to 3; the last of them takes the spare height, which keeps Eliminar
    // level with the top of the list.
    rejilla->setRowStretch(3, 1);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    cmdEliminar->setEnabled(false);
    cmdAceptar->setEnabled(false);
    BotonPredeterminado(cmdAceptar);
    BotonCancelar(cmdCancelar);
    // The arrow keys choose a row as a click does.
    connect(lstPartidasGuardadas, &QListWidget::itemClicked, this, [this] { lstPartidasGuardadas_Click(); });
    // A click on a new row raises both signals, and the handler may run twice with the same
    // result. A click on the row already chosen raises only itemClicked, which brings its name
    // back after the user typed over it.
    connect(lstPartidasGuardadas, &QListWidget::itemSelectionChanged, this, [this] { lstPartidasGuardadas_Click(); });
    // A name of blanks only would be saved as no name: it cannot be saved.
    connect(txtNombrePartida, &QLineEdit::textChanged, this,
            [this](const QString& texto) { cmdAceptar->setEnabled(!texto.trimmed().isEmpty()); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
    adjustSize();
    CentrarEnPantalla();
}

// Asks for the selection and not the current row, since a list can have a current row with nothing
// selected.
int frmGuardarPartida::FilaElegida() const
{
    const QList<QListWidgetItem*> elegidas = lstPartidasGuardadas->selectedItems();
    return elegidas.isEmpty() ? -1 : lstPartidasGuardadas->row(elegidas.first());
}

void frmGuardarPartida::lstPartidasGuardadas_Click()
{
    Atrapar("lstPartidasGuardadas_Click", [&] {
        // A refilled list has no row chosen: the name and Eliminar stay as they were.
        const int fila = FilaElegida();
        if (fila < 0)
            return;
        cmdEliminar->setEnabled(true);
        // Row 2 reads entry 2, so the list must not be sorted on its own. Setting the text also
        // enables Guardar, through textChanged.
        txtNombrePartida->setText(sesion_.vecPartidasGuardadas(fila));
    });
}

void frmGuardarPartida::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        // The text is checked as typed but sent trimmed: "  ronda " is saved as "ronda". The
        // dialog stays open after the request.
        const QString nombre = txtNombrePartida->text();
        if (!mdlInterfase::ValidaTexto(nombre, Reglas::LargoMaximoNombre)) {
            sesion_.Vista().Cuadros().MsgBox(Teclado::TextoNoValido(Reglas::LargoMaximoNombre),
                                             cliente::EstiloMsg::vbInformation, QStringLiteral("Atención"));
            return;
        }
        if (nombre.trimmed().isEmpty())
            return;
        sesion_.cGuardarPartida(nombre.trimmed());
    });
}

void frmGuardarPartida::cmdEliminar_Click()
{
    Atrapar("cmdEliminar_Click", [&] {
        const int fila = FilaElegida();
        if (fila < 0)
            return;
        // The row stays in the list until the session refills it.
        sesion_.cEliminarPartida(sesion_.vecPartidasGuardadas(fila));
    });
}

void FormularioGuardarPartida::LimpiarPartidasGuardadas()
{
    // Clearing drops the selection and so runs the click handler, which finds no row and returns.
    Cargar().lstPartidasGuardadas->clear();
}

void FormularioGuardarPartida::AgregarPartidaGuardada(const QString& fila)
{
    Cargar().lstPartidasGuardadas->addItem(fila);
}

void FormularioGuardarPartida::Descargar()
{
    Ocultar();
}
