#pragma once
// Every picture the client shows, painted by code at run time. Each function
// paints at the device pixel ratio it is given (1 on ordinary screens, 2 on
// dense ones) and returns a QImage whose devicePixelRatio() is set, so a
// window draws it at its logical size and it stays crisp. Sizes below are in
// logical pixels (15 twips = 1 pixel). Nothing here needs a window system.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace Pinturas {

// ---------------------------------------------------------------------------
// Image lists, numbered from 1 as the windows number them. An index out of
// range (it may come from the network) raises run-time error 9
// (mdlInterfase::ErrorEjecucion with ErrSubindice) for the caller's trap.
class ListaImagenes {
public:
    explicit ListaImagenes(std::vector<QImage> imagenes);
    const QImage& Imagen(int indice) const;
    int Cantidad() const { return static_cast<int>(imagenes_.size()); }

private:
    std::vector<QImage> imagenes_;
};

// ---------------------------------------------------------------------------
// The world as the client's map database holds it.
struct Mundo {
    // The hit grid, cell (columna, fila) at paises[fila * columnas + columna];
    // 0 is sea. Pass it whole (101 x 51, the last column and row repeating the
    // ones before): the picture shows what the hit test finds at its edges.
    int columnas = 0;
    int filas = 0;
    std::vector<int> paises;
    // Continent 1..6 of each country, indexed by country id (entry 0 unused).
    std::vector<int> continentes;
    // Every border (either direction or both). Those between countries that
    // share no cell edge cross the sea and are drawn as dashed lines.
    std::vector<std::pair<int, int>> limites;
};

// Where a country's token goes on the board, in map pixels: the circle's box
// (16 x 17) and the troop label's box (16 x 13), sharing their left edge.
struct LugarFicha {
    QRect ficha;
    QRect rotulo;
    // The box both take, where the token's picture goes.
    QRect Caja() const { return ficha.united(rotulo); }
};

// The board's geometry, worked out once from the grid: the shared, smoothed
// curves of every coast and border. Painting from it is cheap.
class Tablero {
public:
    // celda: the cell size in pixels (intAnchoCelda x intAltoCelda, 6 x 8 at
    // the design size); tamano: the picture's inner size (605 x 396). A grid
    // whose size does not match its cells raises run-time error 5.
    Tablero(const Mundo& mundo, QSize celda, QSize tamano);
    ~Tablero();
    Tablero(Tablero&&) noexcept;
    Tablero& operator=(Tablero&&) noexcept;

    QSize Tamano() const;

    // The board picture (pctMapa): sea, coasts, continents, borders, sea
    // links. The pixel at the centre of every land cell has ColorPais of its
    // country, so picture and hit grid always agree.
    QImage Mapa(qreal dpr) const;
    QColor ColorPais(int pais) const;

    // The country's highlight (imgPais(k)): its exact shape on the board, lit,
    // transparent around it; to be drawn at RectPais(pais), which is in map
    // pixels and never empty. The information window scales the same picture.
    // A country id outside 1..the last country raises run-time error 9.
    QImage Resaltado(int pais, qreal dpr) const;
    QRect RectPais(int pais) const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// Token places from a country's token cell (Fichas of the map database). The
// three places the board's design fixes (countries 1, 16 and 50) are kept.
LugarFicha LugarDeFicha(int pais, QPoint celda, QSize tamanoCelda);

// A token (shpFicha + lblFicha): a circle in the owner's colour (relleno)
// with the troop count centred in the text colour; three digits still fit.
// resaltada: the pointer is over the country; the label turns bold and the
// circle gets a ring in the text colour.
void PintarFicha(QPainter& pintor, const LugarFicha& lugar, const QColor& relleno, const QColor& texto,
                 const QString& rotulo, bool resaltada);

// ---------------------------------------------------------------------------
// Image lists of the windows, 1-based as above.
// imgLstFichas, 16 x 16: 1..6 the chip of colour id 1..6 (black, magenta, red,
// blue, yellow, green), 7 the traffic picture of status panel 1.
ListaImagenes ListaFichas(qreal dpr);
// imgLstBotones, 24 x 24, in the toolbar's order without its separators:
// 1 Conectar/Desconectar, 2 Resincronizar, 3 Opciones, 4 Guardar, 5 Misión,
// 6 Tarjetas, 7 Agregar Tropas, 8 Atacar, 9 Mover Tropa, 10 Tomar Tarjeta,
// 11 Fin Turno; 12 button 1 while disconnected, 13 button 1 while connected.
ListaImagenes ListaBotones(qreal dpr);
// The picture of toolbar button 1..13 (5 and 8 are separators: 0, none).
// Button 1 starts with 12; the window shows 13 while connected.
int ImagenBoton(int boton);
// imgLstIconos, 32 x 32: 1 the board window's icon, 2 the forbidden pointer,
// whose hot spot is PuntoCursorProhibido.
ListaImagenes ListaIconos(qreal dpr);
inline constexpr QPoint PuntoCursorProhibido{16, 16};
// iLstDados, 48 x 48: image n shows face n (1..6).
ListaImagenes ListaDados(qreal dpr);
// The cards' ImageList1, 97 x 147: figures 1..4 (4 the wild card). The lower
// band (from y 123) stays plain for the country name the window writes there.
ListaImagenes ListaFiguras(qreal dpr);
// The cards window's empty slot, 97 x 147.
QImage TarjetaVacia(qreal dpr);
// The about box's ImageList1 for cmdStopPlay, 17 x 17: 1 play (shown while
// the strip stands still), 2 stop (shown while it scrolls).
ListaImagenes ListaStopPlay(qreal dpr);

// ---------------------------------------------------------------------------
// Single pictures.
// The program's icon (main window, every window without its own), lado x lado.
QImage IconoPrograma(int lado, qreal dpr);
// Window icons of the chat and of the troops-to-place panel, lado x lado.
QImage IconoChat(int lado, qreal dpr);
QImage IconoTropas(int lado, qreal dpr);
// Tray pictures imgSysTrayOK and imgSysTrayTurno, lado x lado.
QImage BandejaNormal(int lado, qreal dpr);
QImage BandejaTurno(int lado, qreal dpr);

// The splash frmInicio, 379 x 302, dark where its two labels go:
// lblSlogan (light grey, one line) in RectEslogan, lblVersion in RectVersion.
QImage FondoInicio(qreal dpr);
inline constexpr QRect RectEslogan{16, 238, 347, 24};
inline constexpr QRect RectVersion{16, 268, 347, 20};
// The text colour of the windows on these light grounds (message, mission,
// cards), &H004080.
inline const QColor TextoVentanas{128, 64, 0};
// frmMensaje, 252 x 140, light behind lblMensaje and Aceptar.
QImage FondoMensaje(qreal dpr);
// frmMision, 247 x 138, light behind lblMision.
QImage FondoMision(qreal dpr);
// frmJugadores' imgLogo, 100 x 25.
QImage Logo(qreal dpr);
// frmMisionCumplida's Image1, 68 x 66.
QImage MisionCumplida(qreal dpr);
// The options dialog's two small default buttons, 16 x 16.
QImage GlifoGuardarDefecto(qreal dpr);
QImage GlifoRecuperarDefecto(qreal dpr);
// The connection wizard: stage pictures 64 x 64 (welcome, organise, join) and
// the pictures beside optNueva and optGuardada, 30 x 30.
QImage EtapaBienvenida(qreal dpr);
QImage EtapaOrganizar(qreal dpr);
QImage EtapaUnirse(qreal dpr);
QImage OpcionNueva(qreal dpr);
QImage OpcionGuardada(qreal dpr);

} // namespace Pinturas
