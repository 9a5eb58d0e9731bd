/*
 * Draws the board and turns pointer moves and clicks into the session's origin and destination
 * countries. A move finds the country under the pointer and updates the highlight, the tooltip and
 * the cursor; a release asks ReglasMapa for a decision, which is then carried out here. Country 0
 * means none throughout. Changes only set flags, drop cached pixmaps and request a repaint, and
 * paintEvent draws what is missing at the screen's pixel ratio. CargarMundo has to provide the
 * board first, since until then paintEvent shows a message instead.
 */
#include "frmMapa.h"

#include "AyudaVentanas.h"
#include "LineaVisible.h"
#include "Reloj.h"
#include "RotuloValor.h"
#include "frmPropiedades.h"
#include "frmSeleccion.h"
#include "mdlCliente.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const char* const kVentana = "frmMapa";

} // namespace

frmMapa::frmMapa(cliente::mdlCliente& sesion, QWidget* parent) : VentanaHija(parent), sesion_(sesion)
{
    setObjectName(QStringLiteral("pctMapa"));
    setWindowTitle(QStringLiteral("Mapa"));
    setAccessibleName(QStringLiteral("Mapa"));
    setFixedSize(TamanoMapa);
    // Without tracking, moves arrive only while a button is held, and byPaisActual would not
    // follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC5));
    setPalette(paleta);
    // The grid needs its size here because CargarMundo later reads its column and row counts and
    // cell size.
    rejilla.Dimensiones(100, 50);
    rejilla.CalcularCeldas(TamanoMapa);
    const Pinturas::ListaImagenes iconos = Pinturas::ListaIconos(qApp->devicePixelRatio());
    setWindowIcon(Icono(iconos.Imagen(1)));
    prohibido_ = QCursor(QPixmap::fromImage(iconos.Imagen(2)), Pinturas::PuntoCursorProhibido.x(),
                         Pinturas::PuntoCursorProhibido.y());
}

// LlenarPropiedades uses propiedades_ without a test, so EjecutarOnMouseOver and Ficha check it
// before they get there. PonerDesde and PonerHasta test seleccion_ themselves.
void frmMapa::Acompanantes(frmSeleccion* seleccion, frmPropiedades* propiedades)
{
    seleccion_ = seleccion;
    propiedades_ = propiedades;
}

void frmMapa::Menus(QMenu* accion, QMenu* agregar)
{
    mnuAccion_ = accion;
    mnuAgregar_ = agregar;
}

std::uint8_t frmMapa::PaisEn(QPointF punto) const
{
    // A troop label (and its token) takes the pointer over the country under it.
    for (int k = 1; k < Elementos; ++k) {
        const Pinturas::LugarFicha& lugar = lugares_[static_cast<size_t>(k)];
        if (fichas_[static_cast<size_t>(k)].visible && !lugar.ficha.isEmpty() &&
            lugar.Caja().contains(punto.toPoint()))
            return static_cast<std::uint8_t>(k);
    }
    // Outside the visible tokens, the grid cell under the point decides.
    return static_cast<std::uint8_t>(rejilla.PaisEn(punto.x(), punto.y()));
}

ReglasMapa::Puntero frmMapa::Puntero(std::uint8_t pais) const
{
    ReglasMapa::Puntero p;
    p.pais = pais;
    // For no country, or a number past the session's table, only the number is filled in and the
    // rest keeps its defaults.
    if (pais == 0 || pais > sesion_.vecPaises.UBound())
        return p;
    const cliente::RegistroPais& registro = sesion_.vecPaises(pais);
    p.propio = registro.Color == sesion_.intMiColor;
    p.tropas = registro.Tropas;
    p.limitrofe = EsLimitrofe(pais);
    return p;
}

void frmMapa::mouseMoveEvent(QMouseEvent* evento)
{
    pctMapa_MouseMove(evento->position());
}

void frmMapa::mouseReleaseEvent(QMouseEvent* evento)
{
    pctMapa_MouseUp(evento->button(), evento->position().toPoint());
}

void frmMapa::mouseDoubleClickEvent(QMouseEvent*)
{
    pctMapa_DblClick();
}

void frmMapa::pctMapa_MouseMove(QPointF punto)
{
    sesion_.Atrapar(
        "pctMapa_MouseMove",
        [&] {
            byPaisActual = PaisEn(punto);
            // Moves within one country end here. The previous country is replaced only after the
            // effect has run, because the effect needs it to put out the old highlight.
            if (byPaisActual == byPaisAnterior)
                return;
            EjecutarOnMouseOver(byPaisActual, byPaisAnterior, false);
            byPaisAnterior = byPaisActual;
        },
        kVentana);
}

void frmMapa::EjecutarOnMouseOver(std::uint8_t pais, std::uint8_t anterior, bool forzar)
{
    sesion_.Atrapar(
        "EjecutarOnMouseOver",
        [&] {
            // The information window and the tooltip follow the pointer even when the map effect
            // is switched off; forzar runs the rest regardless of that setting.
            if (propiedades_ && propiedades_->Visible())
                MostrarPropiedades(pais);
            setToolTip(byPaisActual == 0 ? QString() : fichas_.at(Indice(byPaisActual)).tip);
            if (!forzar && !sesion_.blnEfectoMapa)
                return;
            MostrarMouseOver(anterior, pais);
            MostrarImgPais(byPaisActual, anterior);
            const ReglasMapa::Cursor cursor = ReglasMapa::CursorSobre(
                sesion_.lngEstadoCliente, Puntero(byPaisActual), {sesion_.byPaisOrigen, sesion_.byPaisDestino});
            // SinCambio leaves the present cursor alone; otherwise 1 is the forbidden cursor and 0
            // the normal one.
            if (cursor != ReglasMapa::Cursor::SinCambio)
                CambiarCursor(cursor == ReglasMapa::Cursor::Prohibido ? 1 : 0);
        },
        kVentana);
}

void frmMapa::MostrarMouseOver(std::uint8_t anterior, std::uint8_t nuevo)
{
    if (nuevo != 0)
        ResaltarFicha(nuevo, true);
    ResaltarFicha(anterior, false);
}

void frmMapa::MostrarPropiedades(std::uint8_t pais)
{
    // The pointer has the last word: if it is over no country, the window is emptied whatever pais
    // says.
    LlenarPropiedades(byPaisActual == 0 ? 0 : pais);
}

void frmMapa::LlenarPropiedades(std::uint8_t pais)
{
    sesion_.Atrapar(
        "MostrarPropiedades",
        [&] {
            frmPropiedades& p = *propiedades_;
            // Remembered so that Ficha can fill the window again when this country's values
            // change.
            paisPropiedades_ = pais;
            if (pais == 0 || !tablero_) {
                p.NombrePais(QString());
                p.lblOwner->Nombre(QString());
                p.lblEjercitos->clear();
                p.imgPais->clear();
                return;
            }
            const cliente::RegistroPais& registro = sesion_.vecPaises(pais);
            p.NombrePais(registro.Nombre);
            const QColor dueno = ColorBGR(sesion_.vecColores(registro.Color));
            Pintar(p.lblOwner, FondoLegible(dueno, p.palette().color(QPalette::Window)), dueno, false);
            p.lblOwner->Nombre(cliente::LineaVisible(sesion_.vecJugadores(registro.Color).Nombre));
            p.lblEjercitos->setText(QString::number(registro.Tropas));
            // The country fits a box 1000 twips wide and 1300 high, keeping its shape.
            const QRect r = tablero_->RectPais(pais);
            // An empty rectangle would make the factor below divide by zero.
            if (r.width() <= 0 || r.height() <= 0) {
                p.imgPais->clear();
                return;
            }
            // The smaller ratio wins so that both sides fit, and 15 twips make a pixel. A country
            // of 60 by 40 pixels gives min(1300 / 40, 1000 / 60) = 16.67, hence 67 by 44 pixels.
            const double factor = std::min(1300.0 / r.height(), 1000.0 / r.width());
            const QSize tamano(static_cast<int>(std::nearbyint(r.width() * factor / 15.0)),
                               static_cast<int>(std::nearbyint(r.height() * factor / 15.0)));
            p.FormaPais(Luz(pais), tamano);
        },
        kVentana);
}

void frmMapa::CambiarCursor(int cursor)
{
    if (cursor == 0)
        unsetCursor();
    else if (cursor == 1)
        setCursor(prohibido_);
    else
        return;
    // pctMapa_MouseUp reads this to ignore clicks under the forbidden cursor, so it must match the
    // cursor set above. An unknown code changes neither.
    cursor_ = cursor;
}

bool frmMapa::EsLimitrofe(std::uint8_t destino) const
{
    // 0 is ruled out first because the list holds a lone 0 when the origin has no neighbours.
    return destino != 0 && std::find(PaisesLimitrofes.begin(), PaisesLimitrofes.end(), destino) != PaisesLimitrofes.end();
}

void frmMapa::ActualizarPaisesLimitrofes()
{
    // Nothing of the previous origin's list survives, whatever the reading finds.
    PaisesLimitrofes.assign(1, 0);
    std::vector<std::uint8_t> vecinos = Limitrofes(sesion_.byPaisOrigen);
    if (!vecinos.empty())
        PaisesLimitrofes = std::move(vecinos);
}

void frmMapa::pctMapa_MouseUp(Qt::MouseButton boton, QPoint punto)
{
    sesion_.Atrapar(
        "pctMapa_MouseUp",
        [&] {
            // The forbidden pointer says a click has no use here.
            if (cursor_ == 1)
                return;
            // The click acts on the country found by the last move; punto only places the menu.
            const std::uint8_t c = byPaisActual;
            // A button other than left or right counts as the middle one.
            const ReglasMapa::Boton cual = boton == Qt::LeftButton    ? ReglasMapa::Boton::Izquierdo
                                           : boton == Qt::RightButton ? ReglasMapa::Boton::Derecho
                                                                      : ReglasMapa::Boton::Medio;
            const ReglasMapa::Decision d =
                ReglasMapa::AlSoltar(sesion_.lngEstadoCliente, cual, Puntero(c), {sesion_.byPaisOrigen, sesion_.byPaisDestino});
            if (d.origenDeColocacion) {
                // The former placement origin loses its light while byPaisOrigen still holds its
                // number.
                if (sesion_.byPaisOrigen != 0) {
                    OcultarImgPais(sesion_.byPaisOrigen);
                    PonerDesde(0);
                }
                MostrarImgPais(c, c);
                PonerDesde(c);
                sesion_.byPaisOrigen = c;
            }
            // Deselecting comes before the new selections, since it sets both session countries to
            // 0 and would wipe out a choice made earlier.
            if (d.deseleccionar) {
                DeseleccionarOrigen();
                DeseleccionarDestino();
            }
            if (d.nuevoOrigen) {
                // SeleccionarOrigen must run first: the neighbour list is read from the
                // byPaisOrigen it sets.
                SeleccionarOrigen(c);
                ActualizarPaisesLimitrofes();
            }
            if (d.nuevoDestino)
                SeleccionarDestino(c);
            QMenu* menu = d.menu == ReglasMapa::Decision::Menu::Agregar  ? mnuAgregar_
                          : d.menu == ReglasMapa::Decision::Menu::Accion ? mnuAccion_
                                                                         : nullptr;
            // No menu opens when the decision asks for none, when Menus has not supplied it, or
            // when it is disabled.
            if (menu && menu->menuAction()->isEnabled())
                menu->popup(mapToGlobal(punto));
        },
        kVentana);
}

void frmMapa::pctMapa_DblClick()
{
    sesion_.Atrapar("pctMapa_DblClick", [&] { sesion_.cAgregarTropas(byPaisActual, 1); }, kVentana);
}

void frmMapa::SeleccionarOrigen(std::uint8_t pais)
{
    sesion_.byPaisOrigen = pais;
    MostrarImgPais(pais, pais);
    PonerDesde(pais);
}

void frmMapa::SeleccionarDestino(std::uint8_t pais)
{
    sesion_.byPaisDestino = pais;
    MostrarImgPais(pais, pais);
    PonerHasta(pais);
}

void frmMapa::PonerDesde(std::uint8_t pais)
{
    if (seleccion_)
        seleccion_->lblDesde->setText(pais == 0 ? QString() : fichas_.at(Indice(pais)).tip);
}

void frmMapa::PonerHasta(std::uint8_t pais)
{
    if (seleccion_)
        seleccion_->lblHasta->setText(pais == 0 ? QString() : fichas_.at(Indice(pais)).tip);
}

// Guards the per-country arrays. 0 is accepted, as "no country" has an element of its own that
// paintEvent skips.
size_t frmMapa::Indice(int pais)
{
    if (pais < 0 || pais >= Elementos)
        cliente::ErrorSubindice();
    return static_cast<size_t>(pais);
}

void frmMapa::PrepararFicha(int pais, const QString& nombre)
{
    // The word struct is needed because the method Ficha hides the type of the same name inside
    // the class.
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
    // The grid's counts are its highest indexes, so 1 is added. The cells are then appended row by
    // row, cell (x, y) landing at y * columnas + x.
    mundo.columnas = rejilla.intColumnasMapa + 1;
    mundo.filas = rejilla.intFilasMapa + 1;
    for (int y = 0; y < mundo.filas; ++y)
        for (int x = 0; x < mundo.columnas; ++x)
            mundo.paises.push_back(rejilla.matMapa(x, y));
    mundo.continentes = datos.continentes;
    mundo.limites = datos.limites;
    const QSize celda(rejilla.intAnchoCelda, rejilla.intAltoCelda);
    tablero_ = std::make_unique<Pinturas::Tablero>(mundo, celda, TamanoMapa);
    // Element 0 is skipped, and both sizes bound the loop so that a longer or shorter list in the
    // data stays within the arrays.
    for (size_t k = 1; k < datos.celdasFicha.size() && k < lugares_.size(); ++k)
        lugares_[k] = Pinturas::LugarDeFicha(static_cast<int>(k), datos.celdasFicha[k], celda);
    limites_ = datos.limites;
    // No real pixel ratio is 0, so the next call to PrepararDibujos sees a change and throws away
    // the pixmaps of the previous board.
    dprDibujos_ = 0;
    update();
}

std::vector<std::uint8_t> frmMapa::Limitrofes(std::uint8_t pais) const
{
    std::vector<std::uint8_t> vecinos;
    // Borders are read in one direction: the pair (3, 7) makes 7 a neighbour of 3, and 3 is a
    // neighbour of 7 only if (7, 3) is listed too.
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
    update(Lugar(pais).Caja());
}

void frmMapa::Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto, const QString& tropas)
{
    struct Ficha& f = fichas_.at(Indice(pais));
    f.relleno = relleno;
    f.borde = borde;
    f.texto = texto;
    f.tropas = tropas;
    RepintarFicha(pais);
    // The information window shows the country's values as they change, not
    // only when the pointer comes to it again.
    if (propiedades_ && pais != 0 && pais == paisPropiedades_)
        LlenarPropiedades(static_cast<std::uint8_t>(pais));
}

void frmMapa::RepintarFicha(int pais)
{
    // A null pixmap marks the token as out of date; FichaPintada draws it again at the next paint.
    fichasPintadas_[Indice(pais)] = QPixmap();
    update(Lugar(pais).Caja());
}

void frmMapa::ResaltarFicha(int pais, bool resaltada)
{
    struct Ficha& f = fichas_.at(Indice(pais));
    // An unchanged state returns early and keeps the cached token.
    if (f.resaltada == resaltada)
        return;
    f.resaltada = resaltada;
    RepintarFicha(pais);
}

void frmMapa::LimpiarMapa()
{
    // Only the country highlights go; the tokens and the session's selection stay.
    for (int k = 1; k < Elementos; ++k)
        OcultarImgPais(static_cast<std::uint8_t>(k));
}

void frmMapa::MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo)
{
    // The origin and the destination keep their light when the pointer leaves them. The old
    // country is put out before the new one is lit, so passing the same country twice ends with it
    // lit.
    if (viejo != sesion_.byPaisOrigen && viejo != sesion_.byPaisDestino)
        OcultarImgPais(viejo);
    resaltados_.at(Indice(nuevo)) = true;
    RepintarLuz(nuevo);
}

void frmMapa::OcultarImgPais(std::uint8_t pais)
{
    resaltados_.at(Indice(pais)) = false;
    RepintarLuz(pais);
}

void frmMapa::RepintarLuz(int pais)
{
    // Only the country's own box: the pointer lights one country at a time.
    if (tablero_ && !Lugar(pais).ficha.isEmpty())
        update(tablero_->RectPais(pais));
}

void frmMapa::EfectoDestelloPais(std::uint8_t pais)
{
    MostrarImgPais(pais, pais);
    // Repaints at once, so that the light is on screen before the pause begins.
    Refresh();
    mdlInterfase::Pausa(sesion_.RelojCliente(), 300, false);
    // The selected origin stays lit after its flash.
    if (pais != sesion_.byPaisOrigen)
        OcultarImgPais(pais);
}

void frmMapa::DeseleccionarOrigen()
{
    // The light goes out first, because byPaisOrigen is the only record here of which country to
    // darken.
    OcultarImgPais(sesion_.byPaisOrigen);
    sesion_.byPaisOrigen = 0;
    PonerDesde(0);
}

void frmMapa::DeseleccionarDestino()
{
    OcultarImgPais(sesion_.byPaisDestino);
    sesion_.byPaisDestino = 0;
    PonerHasta(0);
}

void frmMapa::Refresh()
{
    repaint();
}

// Needs tablero_, which paintEvent and LlenarPropiedades test before they get here. While the
// ratio stays the same the cached drawings are kept; a new one redraws the map now and leaves
// lights and tokens to be drawn when next needed.
void frmMapa::PrepararDibujos(qreal dpr)
{
    if (dpr == dprDibujos_)
        return;
    dprDibujos_ = dpr;
    mapa_ = QPixmap::fromImage(tablero_->Mapa(dpr));
    luces_.fill(QPixmap());
    fichasPintadas_.fill(QPixmap());
}

// The reference points into the cache, and its pixmap is replaced when the ratio changes or a new
// world is loaded.
const QPixmap& frmMapa::Luz(int pais)
{
    PrepararDibujos(devicePixelRatioF());
    QPixmap& luz = luces_[Indice(pais)];
    if (luz.isNull())
        luz = QPixmap::fromImage(tablero_->Resaltado(pais, dprDibujos_));
    return luz;
}

// Uses dprDibujos_ as it stands, so PrepararDibujos must have run before, as it does in
// paintEvent.
const QPixmap& frmMapa::FichaPintada(int pais)
{
    QPixmap& pintada = fichasPintadas_[static_cast<size_t>(pais)];
    if (!pintada.isNull())
        return pintada;
    const struct Ficha& f = fichas_[static_cast<size_t>(pais)];
    const Pinturas::LugarFicha& lugar = lugares_[static_cast<size_t>(pais)];
    const QRect caja = lugar.Caja();
    // The image is sized in device pixels and then told its ratio, so the drawing code keeps to
    // logical units: a box of 30 by 20 at ratio 1.5 becomes 45 by 30.
    QImage imagen(caja.size() * dprDibujos_, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(dprDibujos_);
    imagen.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // conversion to a pixmap.
        QPainter pintor(&imagen);
        // The token's place is given in board coordinates; the shift brings the corner of its box
        // to the image's origin.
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
        pintor.setPen(Pinturas::TextoVentanas);
        pintor.setFont(QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold));
        pintor.drawText(rect().adjusted(40, 0, -40, 0), Qt::AlignCenter | Qt::TextWordWrap,
                        QStringLiteral("No se pudo leer el mapa del juego (Cliente.zorv).\nSin él no es posible conectarse."));
        return;
    }
    PrepararDibujos(devicePixelRatioF());
    QPainter pintor(this);
    // Only the region asked for is painted, which keeps the small updates of single tokens and
    // countries cheap.
    pintor.setClipRegion(evento->region());
    pintor.drawPixmap(0, 0, mapa_);
    // Lights and tokens take separate passes so that no lit country covers a token, not even a
    // neighbour's.
    for (int k = 1; k < Elementos; ++k) {
        if (resaltados_[static_cast<size_t>(k)] && !lugares_[static_cast<size_t>(k)].ficha.isEmpty())
            pintor.drawPixmap(tablero_->RectPais(k).topLeft(), Luz(k));
    }
    for (int k = 1; k < Elementos; ++k) {
        const Pinturas::LugarFicha& lugar = lugares_[static_cast<size_t>(k)];
        if (fichas_[static_cast<size_t>(k)].visible && !lugar.ficha.isEmpty())
            pintor.drawPixmap(lugar.Caja().topLeft(), FichaPintada(k));
    }
}
