// The protocol's messages, one row each, in one table from which the checking
// table (Catalogo.cpp) and the messages' named fields and their readers
// (Catalogo.h) are generated. No include guard: each includer defines the
// ZN_ macros first and this file undefines them at its end.
//
// ZN_MENSAJE(direction, name, addressee, leading fields, group, trailing fields)
//   direction: AlServidor (requests) or DelServidor (the server's messages);
//   name: the message's Codigo; addressee: a Destino.
//   The group is repeated any number of times (one empty field, or nothing,
//   when it is repeated no time); a message without fields carries one empty field.
// ZN_CAMPO(name, kind) is one field; ZN_SERIE(name, n, kind) n fields of one
// kind named name1..name<n>, read as an array.
// Kinds: ZN_NUMERO (any 16-bit number), ZN_ENTERO(min, max), ZN_OPCIONAL(min,
// max) (the same, or empty), ZN_TEXTO (as it arrives), ZN_LIBRE (as it
// arrives, or missing at the end), ZN_PARTIDA (a saved game), ZN_MARCA ("S" or "N"),
// ZN_PAIS (1 to the number of countries), ZN_COLOR (1..6), ZN_COLOR0 (0..6),
// ZN_CANTIDAD (0 or more), ZN_DADO (0..6), ZN_OPCION (the id of an option the
// server stores: 1 or more).

#define ZN_NUMERO Entero, -32768, 32767, Fijo
#define ZN_ENTERO(minimo, maximo) Entero, minimo, maximo, Fijo
#define ZN_OPCIONAL(minimo, maximo) EnteroOpcional, minimo, maximo, Fijo
#define ZN_TEXTO Texto, -32768, 32767, Fijo
#define ZN_LIBRE Libre, -32768, 32767, Fijo
#define ZN_PARTIDA Partida, -32768, 32767, Fijo
#define ZN_MARCA Marca, -32768, 32767, Fijo
#define ZN_PAIS Entero, 1, 0, Paises
#define ZN_COLOR Entero, 1, 6, Fijo
#define ZN_COLOR0 Entero, 0, 6, Fijo
#define ZN_CANTIDAD Entero, 0, 32767, Fijo
#define ZN_DADO Entero, 0, 6, Fijo
#define ZN_OPCION Entero, 1, 32767, Fijo

// Requests.
ZN_MENSAJE(AlServidor, TipoPartida, Servidor, ZN_CAMPO(tipo, ZN_NUMERO), , )
ZN_MENSAJE(AlServidor, PartidaGuardada, Servidor, ZN_CAMPO(nombre, ZN_TEXTO), , )
ZN_MENSAJE(AlServidor, AltaJugador, Servidor, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(apodo, ZN_TEXTO), , )
ZN_MENSAJE(AlServidor, PedirConexionesActuales, Servidor, , , )
ZN_MENSAJE(AlServidor, BajarServidor, Servidor, , , )
ZN_MENSAJE(AlServidor, IAA, Servidor, , , )
ZN_MENSAJE(AlServidor, EnviarOpciones, Servidor, , ZN_CAMPO(opcion, ZN_NUMERO) ZN_CAMPO(valor, ZN_TEXTO), )
ZN_MENSAJE(AlServidor, EnviarOpcionesDefault, Servidor, , ZN_CAMPO(opcion, ZN_NUMERO) ZN_CAMPO(valor, ZN_TEXTO), )
ZN_MENSAJE(AlServidor, CambiarAdm, Servidor, ZN_CAMPO(color, ZN_COLOR), , )
ZN_MENSAJE(AlServidor, Resincronizar, Servidor, , , )
ZN_MENSAJE(AlServidor, ReconectarJugador, Servidor, ZN_CAMPO(color, ZN_COLOR), , )
ZN_MENSAJE(AlServidor, PedirPartidasGuardadas, Servidor, , , )
ZN_MENSAJE(AlServidor, EliminarPartida, Servidor, ZN_CAMPO(nombre, ZN_TEXTO), , )
ZN_MENSAJE(AlServidor, GuardarPartida, Servidor, ZN_CAMPO(nombre, ZN_TEXTO), , )
ZN_MENSAJE(AlServidor, IniciarPartida, Servidor, , , )
ZN_MENSAJE(AlServidor, FinTurno, Servidor, , , )
ZN_MENSAJE(AlServidor, AgregarTropas, Servidor, ZN_CAMPO(pais, ZN_PAIS) ZN_CAMPO(cantidad, ZN_NUMERO), , )
ZN_MENSAJE(AlServidor, Atacar, Servidor, ZN_CAMPO(atacante, ZN_PAIS) ZN_CAMPO(atacado, ZN_PAIS), , )
ZN_MENSAJE(AlServidor, Mover, Servidor,
           ZN_CAMPO(origen, ZN_PAIS) ZN_CAMPO(destino, ZN_PAIS) ZN_CAMPO(cantidad, ZN_NUMERO)
               ZN_CAMPO(modo, ZN_ENTERO(0, 1)), , )
ZN_MENSAJE(AlServidor, TomarTarjeta, Servidor, , , )
ZN_MENSAJE(AlServidor, CobrarTarjeta, Servidor, ZN_CAMPO(pais, ZN_PAIS), , )
ZN_MENSAJE(AlServidor, CanjearTarjeta, Servidor, ZN_CAMPO(pais1, ZN_PAIS) ZN_CAMPO(pais2, ZN_PAIS) ZN_CAMPO(pais3, ZN_PAIS), , )
ZN_MENSAJE(AlServidor, MensajeChatSaliente, Servidor, ZN_CAMPO(texto, ZN_TEXTO), , )

// Server messages.
ZN_MENSAJE(DelServidor, ConfirmarAdm, Administrador, , , )
ZN_MENSAJE(DelServidor, PartidasGuardadas, Administrador, , ZN_CAMPO(partida, ZN_PARTIDA), ZN_CAMPO(lista, ZN_ENTERO(0, 1)))
ZN_MENSAJE(DelServidor, ConexionesActuales, Todos,
           ZN_SERIE(apodo, 6, ZN_TEXTO) ZN_SERIE(estado, 6, ZN_ENTERO(0, 2)) ZN_CAMPO(partida, ZN_ENTERO(1, 2)), , )
ZN_MENSAJE(DelServidor, ConfirmarAlta, Remitente,
           ZN_CAMPO(resultado, ZN_ENTERO(-5, 0)) ZN_CAMPO(color, ZN_COLOR0) ZN_CAMPO(apodo, ZN_TEXTO), , )
ZN_MENSAJE(DelServidor, AYA, Remitente, , , )
ZN_MENSAJE(DelServidor, ActualizarPais, Todos,
           ZN_CAMPO(pais, ZN_PAIS) ZN_CAMPO(color, ZN_COLOR0) ZN_CAMPO(tropas, ZN_CANTIDAD) ZN_CAMPO(tipo, ZN_ENTERO(0, 4)), , )
ZN_MENSAJE(DelServidor, MostrarMision, Color, ZN_CAMPO(texto, ZN_TEXTO),
           ZN_CAMPO(continente, ZN_ENTERO(0, 6)) ZN_CAMPO(destruir, ZN_COLOR0) ZN_CAMPO(paises, ZN_CANTIDAD)
               ZN_CAMPO(limitrofes, ZN_MARCA), )
// The last field marks the answer to a request with -1 (true in the server's
// original language) and an unrequested copy with 0; no option id is either,
// so the flag also tells where the message ends.
ZN_MENSAJE(DelServidor, EnviarOpciones, Todos, , ZN_CAMPO(opcion, ZN_OPCION) ZN_CAMPO(valor, ZN_TEXTO),
           ZN_CAMPO(indicador, ZN_ENTERO(-1, 0)))
ZN_MENSAJE(DelServidor, EnviarOpcionesDefault, Administrador, , ZN_CAMPO(opcion, ZN_OPCION) ZN_CAMPO(valor, ZN_TEXTO), )
ZN_MENSAJE(DelServidor, ConfirmarBajaAdm, Remitente, , , )
ZN_MENSAJE(DelServidor, ActualizarEstadoTurno, Remitente, ZN_CAMPO(estado, ZN_ENTERO(0, 11)), , )
ZN_MENSAJE(DelServidor, AckGuardarPartida, Remitente, ZN_CAMPO(resultado, ZN_ENTERO(-99, 0)), , )
// The refusal is shown from its text; the code, which the computer player
// reads (1 or 0 for the two refusals of a card request), may be missing or hold anything.
ZN_MENSAJE(DelServidor, MostrarError, Remitente, ZN_CAMPO(texto, ZN_TEXTO) ZN_CAMPO(codigo, ZN_LIBRE), , )
ZN_MENSAJE(DelServidor, ActualizarRonda, Todos, , ZN_CAMPO(color, ZN_COLOR), )
ZN_MENSAJE(DelServidor, InicioTurno, Todos, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(segundos, ZN_NUMERO), , )
ZN_MENSAJE(DelServidor, ConfirmarInicioPartida, Todos, , , )
ZN_MENSAJE(DelServidor, InformarInicioTurno, Todos, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(segundos, ZN_NUMERO), , )
ZN_MENSAJE(DelServidor, InformarTropasDisponibles, Todos,
           ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(libres, ZN_OPCIONAL(0, 32767)) ZN_SERIE(continente, 6, ZN_OPCIONAL(0, 32767)), , )
ZN_MENSAJE(DelServidor, ConfirmarFinTurno, Color, ZN_CAMPO(motivo, ZN_ENTERO(-1, 0)), , )
ZN_MENSAJE(DelServidor, ActualizarTipoRonda, Todos, ZN_CAMPO(tipo, ZN_ENTERO(0, 2)), , )
ZN_MENSAJE(DelServidor, AckAtacar, Todos,
           ZN_CAMPO(atacante1, ZN_DADO) ZN_CAMPO(atacante2, ZN_DADO) ZN_CAMPO(atacante3, ZN_DADO)
               ZN_CAMPO(defensor1, ZN_DADO) ZN_CAMPO(defensor2, ZN_DADO) ZN_CAMPO(defensor3, ZN_DADO)
                   ZN_CAMPO(atacante, ZN_PAIS) ZN_CAMPO(colorAtacante, ZN_COLOR) ZN_CAMPO(tropasAtacante, ZN_CANTIDAD)
                       ZN_CAMPO(atacado, ZN_PAIS) ZN_CAMPO(colorAtacado, ZN_COLOR) ZN_CAMPO(tropasAtacado, ZN_CANTIDAD),
           , )
ZN_MENSAJE(DelServidor, AckMover, Todos,
           ZN_CAMPO(origen, ZN_PAIS) ZN_CAMPO(colorOrigen, ZN_COLOR) ZN_CAMPO(tropasOrigen, ZN_CANTIDAD)
               ZN_CAMPO(destino, ZN_PAIS) ZN_CAMPO(colorDestino, ZN_COLOR) ZN_CAMPO(tropasDestino, ZN_CANTIDAD)
                   ZN_CAMPO(modo, ZN_ENTERO(0, 1)),
           , )
ZN_MENSAJE(DelServidor, ActualizarTarjetasJugadores, Todos, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(tarjetas, ZN_CANTIDAD), , )
ZN_MENSAJE(DelServidor, MostrarTarjeta, Color,
           ZN_CAMPO(pais, ZN_PAIS) ZN_CAMPO(figura, ZN_ENTERO(1, 4)) ZN_CAMPO(cobrada, ZN_MARCA), , )
ZN_MENSAJE(DelServidor, AckCobrarTarjeta, Todos,
           ZN_CAMPO(pais, ZN_PAIS) ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(tropas, ZN_CANTIDAD), , )
ZN_MENSAJE(DelServidor, AckCanjearTarjeta, Remitente,
           ZN_CAMPO(pais1, ZN_PAIS) ZN_CAMPO(pais2, ZN_PAIS) ZN_CAMPO(pais3, ZN_PAIS), , )
ZN_MENSAJE(DelServidor, MisionCumplida, Todos, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(mision, ZN_TEXTO), , )
ZN_MENSAJE(DelServidor, AckAgregarTropas, Todos, ZN_CAMPO(cero, ZN_ENTERO(0, 0)), , )
ZN_MENSAJE(DelServidor, ActualizarCanjesJugador, Todos, ZN_CAMPO(color, ZN_COLOR) ZN_CAMPO(canjes, ZN_CANTIDAD), , )
ZN_MENSAJE(DelServidor, MensajeChatEntrante, Todos, ZN_CAMPO(color, ZN_COLOR0) ZN_CAMPO(texto, ZN_TEXTO), , )

#undef ZN_NUMERO
#undef ZN_ENTERO
#undef ZN_OPCIONAL
#undef ZN_TEXTO
#undef ZN_LIBRE
#undef ZN_PARTIDA
#undef ZN_MARCA
#undef ZN_PAIS
#undef ZN_COLOR
#undef ZN_COLOR0
#undef ZN_CANTIDAD
#undef ZN_DADO
#undef ZN_OPCION
#undef ZN_MENSAJE
#undef ZN_CAMPO
#undef ZN_SERIE
