// Every request code has its routine: a code added to the catalogue without
// one fails here.
#include "mdlServidor.h"

#include <gtest/gtest.h>

namespace {

TEST(Despacho, CadaPedidoDelCatalogoTieneSuRutina)
{
    EXPECT_EQ(mdlServidor::TablaDeDespacho().Desacuerdos(), QStringList());
}

} // namespace
