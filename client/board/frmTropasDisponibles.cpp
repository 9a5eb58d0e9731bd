/*
 * Builds a small window of fixed size with seven rows, a caption and a value box in each, one row
 * for each pool of troops. The constructor keeps the value boxes in valores_ under their row
 * number, and that number is the pool that callers pass later. New text comes in through lblTDI,
 * which finds its box with Valor, where the pool is checked.
 */
#include "frmTropasDisponibles.h"

#include "AyudaVentanas.h"
#include "Pinturas.h"
#include "Registros.h"
#include "RotuloValor.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QVBoxLayout>

frmTropasDisponibles::frmTropasDisponibles(QWidget* parent) : VentanaHija(parent)
{
    setObjectName(QStringLiteral("frmTropasDisponibles"));
    setWindowTitle(QStringLiteral("Agregar"));
    setWindowIcon(Icono(Pinturas::IconoTropas(32, qApp->devicePixelRatio())));
    setFixedSize(142, 196);
    auto* marco = new QGroupBox(QStringLiteral("Detalle"), this);
    marco->setObjectName(QStringLiteral("fraDetalle"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(4, 2, 4, 4);
    exterior->addWidget(marco);
    auto* filas = new QGridLayout(marco);
    filas->setContentsMargins(6, 4, 6, 4);
    filas->setVerticalSpacing(3);
    // The position in this list is the pool number, so moving a caption would leave its figures
    // beside another name.
    static const char* const titulos[] = {"Libres:", "África:", "A. del Norte:", "A. del Sur:",
                                          "Asia:",   "Europa:", "Oceanía:"};
    for (int k = 0; k < 7; ++k) {
        const QString titulo = QString::fromUtf8(titulos[k]);
        QLabel* t = Rotulo(marco, "lblTitTDI", titulo);
        t->setObjectName(QStringLiteral("lblTitTDI_%1").arg(k));
        // The value box takes the caption without its last character, the colon: "Asia:" gives
        // "Asia". A caption added without a colon would lose a letter.
        QLabel* v = new RotuloValor(marco, "lblTDI", titulo.chopped(1));
        v->setObjectName(QStringLiteral("lblTDI_%1").arg(k));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setIndent(3);
        v->setFixedSize(32, 19);
        Pintar(v, QColor(0xFF, 0xFF, 0xC0));
        filas->addWidget(t, k, 0);
        filas->addWidget(v, k, 1);
        valores_[static_cast<size_t>(k)] = v;
    }
}

QLabel* frmTropasDisponibles::Valor(int pool) const
{
    // The check comes before the cast, because as a size_t a pool of -1 would become a huge index.
    if (pool < 0 || pool > 6)
        cliente::ErrorSubindice();
    return valores_[static_cast<size_t>(pool)];
}

void frmTropasDisponibles::lblTDI(int pool, const QString& texto)
{
    Valor(pool)->setText(texto);
}
