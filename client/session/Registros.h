#pragma once
// The client's picture of the game: the records of countries, players, cards
// and options, and the tables that hold them. Every index from a message or a
// window is checked: a bad one is a subscript error (9) before anything is
// read or written.
#include "Errores.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace cliente {

struct RegistroPais {
    QString Nombre;
    std::int16_t Color = 0;
    std::int16_t Tropas = 0;
};

struct RegistroJugador {
    QString Nombre;
    std::int16_t Orden = 0;
    std::int16_t Canjes = 0;
    std::int16_t CantTarjetas = 0;
    std::int16_t TropasDisponibles = 0;
    std::int32_t TipoConexion = 0;
    std::array<std::int16_t, 7> TropasPorPool{};
};

struct RegistroTarjeta {
    std::uint8_t Pais = 0;
    std::int32_t Figura = 0;
    bool Cobrada = false;
};

struct RegistroOpcion {
    std::int16_t Id = 0;
    QString Valor;
};

[[noreturn]] inline void ErrorSubindice()
{
    throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Subíndice fuera del intervalo"));
}

// A table indexed from 0 whose every access is checked, read as vec(i).
template <typename T> class Tabla {
public:
    Tabla() = default;
    explicit Tabla(int elementos) : elementos_(static_cast<size_t>(elementos)) {}

    T& operator()(long i)
    {
        Validar(i);
        return elementos_[static_cast<size_t>(i)];
    }
    const T& operator()(long i) const
    {
        Validar(i);
        return elementos_[static_cast<size_t>(i)];
    }
    // The index of the last element; -1 for a table never sized.
    int UBound() const { return static_cast<int>(elementos_.size()) - 1; }
    int Cantidad() const { return static_cast<int>(elementos_.size()); }
    bool Vacia() const { return elementos_.empty(); }
    // Sizes the table anew to 0..ultimo, every element empty.
    void Redim(int ultimo) { elementos_.assign(static_cast<size_t>(ultimo + 1), T{}); }
    void Agregar(const T& elemento) { elementos_.push_back(elemento); }

    auto begin() { return elementos_.begin(); }
    auto end() { return elementos_.end(); }
    auto begin() const { return elementos_.begin(); }
    auto end() const { return elementos_.end(); }

private:
    void Validar(long i) const
    {
        if (i < 0 || i >= static_cast<long>(elementos_.size()))
            ErrorSubindice();
    }

    std::vector<T> elementos_;
};

// The value itself when it is not negative, else 0 of the same kind.
template <typename T> T MayorACero(T valor)
{
    return valor < T{} ? T{} : valor;
}

} // namespace cliente
