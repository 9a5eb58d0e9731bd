#include "frmMapa.h"

#include "Reloj.h"
#include "mdlCliente.h"

#include <QPainter>

frmMapa::frmMapa(cliente::mdlCliente& sesion, QWidget* parent) : VentanaHija(parent), sesion_(sesion)
{
    setObjectName(QStringLiteral("pctMapa"));
    setWindowTitle(QStringLiteral("Mapa"));
    setAccessibleName(QStringLiteral("Mapa"));
    setFixedSize(TamanoMapa);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC5));
    setPalette(paleta);
    rejilla.Dimensiones(100, 50);
    rejilla.CalcularCeldas(TamanoMapa);
}

size_t frmMapa::Indice(int pais)
{
    if (pais < 0 || pais >= Elementos)
        cliente::ErrorSubindice();
    return static_cast<size_t>(pais);
}

void frmMapa::PrepararFicha(int pais, const QString& nombre)
{
    struct Ficha& f = fichas_.at(Indice(pais));
    // The neutral look of a country nobody has been reported to hold.
    f = {};
    f.relleno = sesion_.vecColores(0);
    f.borde = sesion_.vecColoresTexto(0);
    f.texto = sesion_.vecColoresTexto(0);
    f.tip = nombre;
    resaltados_[Indice(pais)] = false;
    update();
}

void frmMapa::Habilitar(bool habilitado)
{
    setEnabled(habilitado);
}

void frmMapa::FichaVisible(int pais, bool visible)
{
    fichas_.at(Indice(pais)).visible = visible;
    update();
}

void frmMapa::Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto, const QString& tropas)
{
    struct Ficha& f = fichas_.at(Indice(pais));
    f.relleno = relleno;
    f.borde = borde;
    f.texto = texto;
    f.tropas = tropas;
    update();
}

void frmMapa::LimpiarMapa()
{
    for (int k = 1; k < Elementos; ++k)
        OcultarImgPais(static_cast<std::uint8_t>(k));
}

void frmMapa::MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo)
{
    if (viejo != sesion_.byPaisOrigen && viejo != sesion_.byPaisDestino)
        OcultarImgPais(viejo);
    resaltados_.at(Indice(nuevo)) = true;
    update();
}

void frmMapa::OcultarImgPais(std::uint8_t pais)
{
    resaltados_.at(Indice(pais)) = false;
    update();
}

void frmMapa::EfectoDestelloPais(std::uint8_t pais)
{
    MostrarImgPais(pais, pais);
    Refresh();
    mdlInterfase::Pausa(sesion_.RelojCliente(), 300, false);
    if (pais != sesion_.byPaisOrigen)
        OcultarImgPais(pais);
}

void frmMapa::DeseleccionarOrigen()
{
    OcultarImgPais(sesion_.byPaisOrigen);
    sesion_.byPaisOrigen = 0;
}

void frmMapa::DeseleccionarDestino()
{
    OcultarImgPais(sesion_.byPaisDestino);
    sesion_.byPaisDestino = 0;
}

void frmMapa::Refresh()
{
    repaint();
}

void frmMapa::paintEvent(QPaintEvent* evento)
{
    QWidget::paintEvent(evento);
}
