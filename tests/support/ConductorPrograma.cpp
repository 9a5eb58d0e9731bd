// Drives the real client program from inside, as a player would, for tests
// that need the program itself (its process, its exit status). Loaded into it
// with LD_PRELOAD, it waits for the program's windows and works their
// widgets, found by their names: the wizard joins the server on the port in
// ZN_UNIRSE_PUERTO, or organises a new game with the server it starts on the
// port in ZN_ORGANIZAR_PUERTO; the lobby takes the colour ZN_UNIRSE_COLOR
// with the nickname ZN_UNIRSE_APODO. Each text the main window's state panel shows is
// written to standard output as a line "estado: <text>", and each message box
// that opens as "caja: <text>", for the test to read.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

QString Variable(const char* nombre)
{
    return QString::fromLocal8Bit(qgetenv(nombre));
}

void Escribir(const QString& linea)
{
    std::fputs((linea + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QWidget* Ventana(const char* nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nombre) && w->isVisible())
            return w;
    return nullptr;
}

// A button of the wizard's stage.
QAbstractButton* DeEtapa(QWidget* asistente, int etapa, const char* boton)
{
    QWidget* marco = asistente->findChild<QWidget*>(QStringLiteral("fraEtapas%1").arg(etapa));
    return marco ? marco->findChild<QAbstractButton*>(QString::fromLatin1(boton)) : nullptr;
}

void Pulsar(QAbstractButton* boton)
{
    if (boton && boton->isEnabled())
        boton->click();
}

class Conductor : public QObject {
public:
    Conductor() : QObject(qApp)
    {
        connect(&pulso_, &QTimer::timeout, this, [this] { Paso(); });
        pulso_.start(20);
    }

private:
    void Paso()
    {
        if (QWidget* asistente = Ventana("frmComienzo"); asistente && !unido_) {
            const QString organizar = Variable("ZN_ORGANIZAR_PUERTO");
            Pulsar(asistente->findChild<QAbstractButton*>(
                organizar.isEmpty() ? QStringLiteral("optUnirse") : QStringLiteral("optOrganizar")));
            Pulsar(DeEtapa(asistente, 0, "cmdSiguiente"));
            if (organizar.isEmpty()) {
                asistente->findChild<QLineEdit*>(QStringLiteral("txtServidorRemoto"))->setText(QStringLiteral("127.0.0.1"));
                asistente->findChild<QLineEdit*>(QStringLiteral("txtPuertoRemoto"))->setText(Variable("ZN_UNIRSE_PUERTO"));
            } else {
                asistente->findChild<QLineEdit*>(QStringLiteral("txtPuerto"))->setText(organizar);
            }
            unido_ = true;
            Pulsar(DeEtapa(asistente, organizar.isEmpty() ? 2 : 1, "cmdFinalizar"));
        }
        if (QWidget* lobby = Ventana("frmSeleccionColor"); lobby && !registrado_) {
            auto* color = lobby->findChild<QAbstractButton*>(QStringLiteral("optColor") + Variable("ZN_UNIRSE_COLOR"));
            if (color && color->isEnabled()) {
                Pulsar(color);
                lobby->findChild<QLineEdit*>(QStringLiteral("txtNickName"))->setText(Variable("ZN_UNIRSE_APODO"));
                registrado_ = true;
                Pulsar(lobby->findChild<QAbstractButton*>(QStringLiteral("cmdAceptar")));
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && !cajas_.contains(caja)) {
                cajas_.append(caja);
                Escribir(QStringLiteral("caja: ") + caja->text());
            }
        if (QWidget* principal = Ventana("mdifrmPrincipal"))
            if (auto* panel = principal->findChild<QLabel*>(QStringLiteral("panel5")); panel && panel->text() != estado_) {
                estado_ = panel->text();
                Escribir(QStringLiteral("estado: ") + estado_);
            }
    }

    QTimer pulso_;
    bool unido_ = false;
    bool registrado_ = false;
    QString estado_;
    QList<QPointer<QMessageBox>> cajas_;
};

// From the application's first turn of its loop: the program builds its windows first.
void Arrancar()
{
    QMetaObject::invokeMethod(qApp, [] { new Conductor; }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Arrancar)
