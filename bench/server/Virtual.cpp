/*
 * Runs a computer player as a child process whose life follows the object: the constructor
 * launches it with its settings in one argument, and the destructor kills it.
 */
#include "Virtual.h"

#include <QProcessEnvironment>
#include <QString>

namespace bancos {

// The last two numbers add up to 100 for any colour: colour 3 gives 40 and 60, colour 6 gives 100
// and 0.
Virtual::Virtual(quint16 puerto, int color, bool sinPausas)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (sinPausas)
        entorno.insert(QStringLiteral("ZENTARNET_VP_PAUSE_SCALE"), QStringLiteral("0"));
    proceso_.setProcessEnvironment(entorno);
    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port, host, nickname, colour, aggressiveness and attitude.
    proceso_.start(QStringLiteral(ZN_VIRTUAL_BENCH), {QStringLiteral("|%1|127.0.0.1|Bot%2|%2|%3|%4")
                                                           .arg(puerto)
                                                           .arg(color)
                                                           .arg(20 * (color - 1))
                                                           .arg(100 - 20 * (color - 1))});
}

Virtual::~Virtual()
{
    proceso_.kill();
    // The process object must not be destroyed while its program still runs, hence the wait of up
    // to five seconds.
    proceso_.waitForFinished(5000);
}

} // namespace bancos
