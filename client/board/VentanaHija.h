#pragma once
// A child window of the main frame: its content widget is the window's own
// class, and what the session asks of every window (showing, hiding, whether
// it shows) acts on the frame around it. Closing it by its close box only
// hides it; the main window's "Ver" menu shows it again. A frame that stays
// on top stays in front of every other child window, also of one shown later.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

template <typename Interfaz> class VentanaHija : public QWidget, public Interfaz {
public:
    using QWidget::QWidget;

    bool Visible() const override
    {
        const QMdiSubWindow* marco = Marco();
        return marco && !marco->isHidden();
    }
    // Child windows never wait: every mode shows them in front.
    void Mostrar(int) override
    {
        if (QMdiSubWindow* marco = Marco()) {
            marco->show();
            marco->raise();
            // The area keeps such frames on top when it activates a window, not when one is raised.
            if (QMdiArea* area = marco->mdiArea())
                for (QMdiSubWindow* otro : area->subWindowList())
                    if (otro != marco && !otro->isHidden() && otro->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                        otro->raise();
        }
    }
    void Ocultar() override
    {
        if (QMdiSubWindow* marco = Marco())
            marco->hide();
    }

protected:
    QMdiSubWindow* Marco() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }
};
