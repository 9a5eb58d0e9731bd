#pragma once
// Tells of every peer that closes its side (or whose connection breaks) as
// soon as its system knows it, once. A connection read only as fast as the
// others read what it makes the server send has its close behind what it sent
// before: the socket itself would tell of it only once all that is read.
#include <QObject>
#include <QSocketNotifier>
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
    // closed already is told of at the next turn of the loop.
    void Vigilar(int descriptor, quint64 id);
    void Olvidar(int descriptor);

private:
    void Atender();

    std::function<void(quint64)> alCerrar_;
    int epoll_ = -1;
    std::unique_ptr<QSocketNotifier> aviso_;
};

} // namespace mdlServidor
