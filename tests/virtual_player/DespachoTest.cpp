// Every server message has its handler or is ignored on purpose: a code added
// to the catalogue without either fails here.
#include "mdlVP.h"

#include <gtest/gtest.h>

namespace {

TEST(Despacho, CadaMensajeDelServidorTieneManejadorOSeIgnoraAdrede)
{
    EXPECT_EQ(mdlVP::TablaDeDespacho().Desacuerdos(), QStringList());
}

} // namespace
