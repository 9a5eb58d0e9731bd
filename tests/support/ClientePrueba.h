#pragma once
// A scripted peer for protocol tests: a real TCP connection on loopback that
// sends wire texts and collects every message the server sends back.
#include "Buzon.h"
#include "Catalogo.h"
#include "ConexionCliente.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

namespace soporte {

class ClientePrueba : public Buzon {
public:
    ClientePrueba();
    ~ClientePrueba();

    // Connects and waits for the connection; false when it fails within the wait.
    bool Conectar(quint16 puerto, int msEspera = 5000);
    void Enviar(const QString& texto);
    // Raw bytes, which may stop inside a message or inside a character.
    void Escribir(const QByteArray& bytes);
    template <typename... Valores> void Pedir(Catalogo::Codigo codigo, const Valores&... valores)
    {
        Enviar(Catalogo::AlServidor(codigo, valores...));
    }

    // Waits for a connection list in which that colour is held by an open connection.
    bool EsperarColorConectado(int color, int msEspera = 20000);
    // Waits for a connection list in which that colour's player has no connection.
    bool EsperarColorSinConexion(int color, int msEspera = 20000);
    // Handles events until the connection is closed by the server, up to the wait.
    bool EsperarCierre(int msEspera = 5000);
    // Handles events for that long, collecting whatever arrives.
    void Procesar(int ms);

    // How many messages with that code arrived so far, kept or not.
    long Cuenta(int codigo) const { return cuentas_.value(codigo); }
    // Whether what arrives is kept for Esperar and Recibidos (the default); a
    // peer of a long flood only counts it.
    void GuardarRecibidos(bool guardar) { guardar_ = guardar; }

    bool Conectado() const;
    void Cerrar();
    // Writes out all it has and closes its side only, as a client that leaves
    // does, but goes on taking what comes: its system never answers the
    // server with a reset, for it writes nothing after (a probe goes unanswered).
    void CerrarSuLado();
    // Whether a keep-alive probe (202) is answered with 203 at once (the default).
    void ResponderAYA(bool responder) { responderAYA_ = responder; }
    QTcpSocket& Socket() { return conexion_.Socket(); }

private:
    // Waits for a connection list that gives that colour that state of its connection.
    bool EsperarConexionDelColor(int color, const QString& estado, int msEspera);

    ConexionCliente conexion_{QStringLiteral("ClientePrueba"), QStringLiteral("soporte")};
    QHash<int, long> cuentas_;
    bool guardar_ = true;
    bool responderAYA_ = true;
    bool suLadoCerrado_ = false;
};

} // namespace soporte
