#include "frmMapa.h"

#include "Reloj.h"
#include "mdlCliente.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

QColor ColorBGR(std::uint32_t valor)
{
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

} // namespace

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
    fichasPintadas_[Indice(pais)] = QPixmap();
    update();
}

void frmMapa::CargarMundo(const DatosMapa& datos)
{
    Pinturas::Mundo mundo;
    mundo.columnas = rejilla.intColumnasMapa + 1;
    mundo.filas = rejilla.intFilasMapa + 1;
    for (int y = 0; y < mundo.filas; ++y)
        for (int x = 0; x < mundo.columnas; ++x)
            mundo.paises.push_back(rejilla.matMapa(x, y));
    mundo.continentes = datos.continentes;
    mundo.limites = datos.limites;
    const QSize celda(rejilla.intAnchoCelda, rejilla.intAltoCelda);
    tablero_ = std::make_unique<Pinturas::Tablero>(mundo, celda, TamanoMapa);
    for (size_t k = 1; k < datos.celdasFicha.size() && k < lugares_.size(); ++k)
        lugares_[k] = Pinturas::LugarDeFicha(static_cast<int>(k), datos.celdasFicha[k], celda);
    limites_ = datos.limites;
    dprDibujos_ = 0;
    update();
}

std::vector<std::uint8_t> frmMapa::Limitrofes(std::uint8_t pais) const
{
    std::vector<std::uint8_t> vecinos;
    for (const auto& [desde, hasta] : limites_)
        if (desde == pais)
            vecinos.push_back(static_cast<std::uint8_t>(hasta));
    return vecinos;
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
    RepintarFicha(pais);
}

void frmMapa::RepintarFicha(int pais)
{
    fichasPintadas_[Indice(pais)] = QPixmap();
    update(Lugar(pais).ficha.united(Lugar(pais).rotulo));
}

void frmMapa::ResaltarFicha(int pais, bool resaltada)
{
    struct Ficha& f = fichas_.at(Indice(pais));
    if (f.resaltada == resaltada)
        return;
    f.resaltada = resaltada;
    RepintarFicha(pais);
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

void frmMapa::PrepararDibujos(qreal dpr)
{
    if (dpr == dprDibujos_)
        return;
    dprDibujos_ = dpr;
    mapa_ = QPixmap::fromImage(tablero_->Mapa(dpr));
    luces_.fill(QPixmap());
    fichasPintadas_.fill(QPixmap());
}

const QPixmap& frmMapa::FichaPintada(int pais)
{
    QPixmap& pintada = fichasPintadas_[static_cast<size_t>(pais)];
    if (!pintada.isNull())
        return pintada;
    const struct Ficha& f = fichas_[static_cast<size_t>(pais)];
    const Pinturas::LugarFicha& lugar = lugares_[static_cast<size_t>(pais)];
    const QRect caja = lugar.ficha.united(lugar.rotulo);
    QImage imagen(caja.size() * dprDibujos_, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(dprDibujos_);
    imagen.fill(Qt::transparent);
    {
        QPainter pintor(&imagen);
        pintor.translate(-caja.topLeft());
        Pinturas::PintarFicha(pintor, lugar, ColorBGR(f.relleno), ColorBGR(f.texto), f.tropas, f.resaltada);
    }
    pintada = QPixmap::fromImage(imagen);
    return pintada;
}

void frmMapa::paintEvent(QPaintEvent* evento)
{
    if (!tablero_) {
        // Without the map there is no board: the player is told why.
        QPainter pintor(this);
        pintor.setPen(QColor(0x80, 0x40, 0x00));
        pintor.setFont(QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold));
        pintor.drawText(rect().adjusted(40, 0, -40, 0), Qt::AlignCenter | Qt::TextWordWrap,
                        QStringLiteral("No se pudo leer el mapa del juego (Cliente.zorv).\nSin él no es posible conectarse."));
        return;
    }
    PrepararDibujos(devicePixelRatioF());
    QPainter pintor(this);
    pintor.setClipRegion(evento->region());
    pintor.drawPixmap(0, 0, mapa_);
    for (int k = 1; k < Elementos; ++k) {
        if (!resaltados_[static_cast<size_t>(k)] || lugares_[static_cast<size_t>(k)].ficha.isEmpty())
            continue;
        QPixmap& luz = luces_[static_cast<size_t>(k)];
        if (luz.isNull())
            luz = QPixmap::fromImage(tablero_->Resaltado(k, dprDibujos_));
        pintor.drawPixmap(tablero_->RectPais(k).topLeft(), luz);
    }
    for (int k = 1; k < Elementos; ++k) {
        const Pinturas::LugarFicha& lugar = lugares_[static_cast<size_t>(k)];
        if (fichas_[static_cast<size_t>(k)].visible && !lugar.ficha.isEmpty())
            pintor.drawPixmap(lugar.ficha.united(lugar.rotulo).topLeft(), FichaPintada(k));
    }
}
