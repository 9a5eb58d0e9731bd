#pragma once
// A computer player program on the benchmark's server, killed with its object.
#include <QProcess>
#include <QtGlobal>

namespace bancos {

class Virtual {
public:
    // With `sinPausas` it thinks without the pauses that make it look human.
    Virtual(quint16 puerto, int color, bool sinPausas);
    ~Virtual();
    Virtual(const Virtual&) = delete;
    Virtual& operator=(const Virtual&) = delete;

private:
    QProcess proceso_;
};

} // namespace bancos
