#pragma once
// Tells of every peer that closes its side (or whose connection breaks) as
// soon as its system knows it, once. A connection read only as fast as the
// others read what it makes the server send has its close behind what it sent
// before: the socket itself would tell of it only once all that is read.
//
// A descriptor leaves the watch when it is closed. Connections are named by
// ids that are never used again, so a close told for one already let go
// names nobody, and a newcomer that gets the same descriptor number is
// watched afresh.
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace mdlServidor {

class Cierres : public QObject {
public:
    // `alCerrar(id)` runs from the event loop for each close seen.
    explicit Cierres(std::function<void(quint64 id)> alCerrar, QObject* padre = nullptr);
    ~Cierres() override;
    Cierres(const Cierres&) = delete;
    Cierres& operator=(const Cierres&) = delete;

    // Watches the socket's descriptor for the connection `id`; a peer that has
    // closed already is told of at the next turn of the loop. False with the
    // system's reason when it cannot: that close is seen only once the
    // socket reads the end of the stream.
    bool Vigilar(int descriptor, quint64 id, QString& error);
    // Tells now of the closes the system knows of that the loop has not
    // reached yet.
    void Atender();

private:
    std::function<void(quint64)> alCerrar_;
    int epoll_ = -1;
    QString error_;  // why there is no watch
    std::unique_ptr<QSocketNotifier> aviso_;
};

} // namespace mdlServidor
