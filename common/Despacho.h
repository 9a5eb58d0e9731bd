#pragma once
// A program's dispatch table for the messages it receives in one direction of
// the catalogue: one handler per code, called with the message's named fields,
// and the codes it ignores on purpose. A test of each program checks the
// table against the catalogue, so a code added later without a handler fails.
#include "Catalogo.h"

#include <functional>
#include <map>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Catalogo {

// What disagrees between a dispatch table and the catalogue's direction: a code
// with neither a handler nor a place among the ignored, a code with more than
// one, and a code the direction does not have. Empty when they agree.
QStringList Desacuerdos(Sentido sentido, const std::vector<int>& atendidos, const std::vector<int>& ignorados);

namespace detalle {
template <class> struct UltimoArgumento;
template <class C, class R, class... A> struct UltimoArgumento<R (C::*)(A...) const> {
    using tipo = std::remove_cvref_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
};
} // namespace detalle

// Contexto: what the program passes to every handler before the fields (the
// server passes the sending connection).
template <Sentido S, typename... Contexto> class Despacho {
public:
    using Llamada = std::function<void(Contexto..., const Leido&)>;

    // The handler's last parameter names its message: const Aviso::AckAtacar& and the like.
    template <class F> Despacho& Atender(F manejador)
    {
        using M = typename detalle::UltimoArgumento<decltype(&F::operator())>::tipo;
        static_assert(M::kSentido == S, "a handler of a message of the other direction");
        llamadas_.emplace(M::kCodigo, [manejador](Contexto... contexto, const Leido& m) {
            manejador(contexto..., m.template Como<M>());
        });
        atendidos_.push_back(M::kCodigo);
        return *this;
    }
    Despacho& Ignorar(std::initializer_list<Codigo> codigos)
    {
        ignorados_.insert(ignorados_.end(), codigos.begin(), codigos.end());
        return *this;
    }

    // Null for a code without a handler.
    const Llamada* Buscar(int codigo) const
    {
        const auto it = llamadas_.find(codigo);
        return it == llamadas_.end() ? nullptr : &it->second;
    }
    QStringList Desacuerdos() const { return Catalogo::Desacuerdos(S, atendidos_, ignorados_); }

private:
    std::map<int, Llamada> llamadas_;
    std::vector<int> atendidos_;
    std::vector<int> ignorados_;
};

} // namespace Catalogo
