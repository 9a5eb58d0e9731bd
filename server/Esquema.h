#pragma once
// What the server adds to a database made by an older build: the indexes its
// statements search by, which the generated file already has.
namespace mdlServidor {

// Creates each index the file lacks; its games and options are left as they are.
void CompletarEsquema();

} // namespace mdlServidor
