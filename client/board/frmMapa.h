#pragma once
// The board window: the world picture with one token, one troop label and one
// highlight per country, and the hit grid that tells which country a point of
// the picture shows. The session writes the tokens and the highlights; the
// pointer, its effect and the selection are the board's own.
#include "BaseMapa.h"
#include "Pinturas.h"
#include "ReglasMapa.h"
#include "Rejilla.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <QCursor>
#include <QPixmap>
#include <array>
#include <memory>

class QMenu;
class frmPropiedades;
class frmSeleccion;

namespace cliente {
class mdlCliente;
}

class frmMapa : public VentanaHija<cliente::VistaMapa> {
public:
    // The elements of the token arrays: 0 (no country) and the countries 1..50.
    static constexpr int Elementos = 51;
    // The picture's inner size (pctMapa), in pixels.
    static constexpr QSize TamanoMapa{605, 396};

    // One country's token and troop label, as the session last set them.
    struct Ficha {
        bool visible = false;
        std::uint32_t relleno = 0;
        std::uint32_t borde = 0;
        std::uint32_t texto = 0;
        QString tropas = QStringLiteral("0");
        // The pointer is over the country: bold label, ringed token.
        bool resaltada = false;
        // The country's name, the label's and the highlight's tooltip.
        QString tip;
    };

    explicit frmMapa(cliente::mdlCliente& sesion, QWidget* parent = nullptr);

    // The windows the board writes into, and the main window's pop-up menus.
    void Acompanantes(frmSeleccion* seleccion, frmPropiedades* propiedades);
    void Menus(QMenu* accion, QMenu* agregar);

    // The country under the pointer now, and when the pointer's effect last ran.
    std::uint8_t byPaisActual = 0;
    std::uint8_t byPaisAnterior = 0;
    // The origin's neighbours; the single entry 0 when it has none.
    std::vector<std::uint8_t> PaisesLimitrofes{0};

    // The country a point of the picture shows: a visible troop label or
    // token first, then the hit grid (0 for the sea).
    std::uint8_t PaisEn(QPointF punto) const;
    // The pointer's effect for byPaisActual: the information window, the
    // tooltip and, in the states that have it (or forced), the bold label,
    // the highlight and the cursor.
    void EjecutarOnMouseOver(std::uint8_t pais, std::uint8_t anterior, bool forzar);
    // 0 the default pointer, 1 the forbidden one; other values change nothing.
    void CambiarCursor(int cursor);
    int CursorActual() const { return cursor_; }
    bool EsLimitrofe(std::uint8_t destino) const;
    void SeleccionarOrigen(std::uint8_t pais);
    void SeleccionarDestino(std::uint8_t pais);

    // The hit grid (matMapa with its cell sizes).
    Rejilla rejilla;
    // Start-up: the token of country k takes its tooltip and the neutral look, hidden.
    void PrepararFicha(int pais, const QString& nombre);
    // Start-up: the picture of the world the grid describes, and the token places.
    void CargarMundo(const DatosMapa& datos);
    const Pinturas::Tablero* Dibujo() const { return tablero_.get(); }
    const Pinturas::LugarFicha& Lugar(int pais) const { return lugares_.at(Indice(pais)); }
    // The borders of a country, in the order the map database gives them.
    std::vector<std::uint8_t> Limitrofes(std::uint8_t pais) const;

    const Ficha& FichaPais(int pais) const { return fichas_.at(Indice(pais)); }
    // The pointer's effect on a token: bold troops and a ring, or the plain look.
    void ResaltarFicha(int pais, bool resaltada);
    bool ImgPaisVisible(int pais) const { return resaltados_.at(Indice(pais)); }

    // VistaMapa
    void Habilitar(bool habilitado) override;
    int CantidadFichas() const override { return Elementos; }
    void FichaVisible(int pais, bool visible) override;
    void Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto,
               const QString& tropas) override;
    void LimpiarMapa() override;
    void MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo) override;
    void OcultarImgPais(std::uint8_t pais) override;
    void EfectoDestelloPais(std::uint8_t pais) override;
    void DeseleccionarOrigen() override;
    void DeseleccionarDestino() override;
    void Refresh() override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    static size_t Indice(int pais);

    void pctMapa_MouseMove(QPointF punto);
    void pctMapa_MouseUp(Qt::MouseButton boton, QPoint punto);
    void pctMapa_DblClick();
    void MostrarPropiedades(std::uint8_t pais);
    // The information window shows pais from its record; 0 (the sea) shows nothing.
    void LlenarPropiedades(std::uint8_t pais);
    void MostrarMouseOver(std::uint8_t anterior, std::uint8_t nuevo);
    void ActualizarPaisesLimitrofes();
    ReglasMapa::Puntero Puntero(std::uint8_t pais) const;
    void PonerDesde(std::uint8_t pais);
    void PonerHasta(std::uint8_t pais);

    // The pictures at the density they were painted for; painted again when it changes.
    void PrepararDibujos(qreal dpr);
    const QPixmap& FichaPintada(int pais);
    // A country's highlight, painted once: the board and the information
    // window show the same picture.
    const QPixmap& Luz(int pais);
    // A token's picture is painted again on the next repaint.
    void RepintarFicha(int pais);
    // The place of a country's highlight is painted again on the next repaint.
    void RepintarLuz(int pais);

    cliente::mdlCliente& sesion_;
    frmSeleccion* seleccion_ = nullptr;
    frmPropiedades* propiedades_ = nullptr;
    // The country the information window shows; 0 for none.
    std::uint8_t paisPropiedades_ = 0;
    QMenu* mnuAccion_ = nullptr;
    QMenu* mnuAgregar_ = nullptr;
    int cursor_ = 0;
    QCursor prohibido_;
    std::array<struct Ficha, Elementos> fichas_{};
    std::array<bool, Elementos> resaltados_{};
    std::unique_ptr<Pinturas::Tablero> tablero_;
    std::array<Pinturas::LugarFicha, Elementos> lugares_{};
    std::vector<std::pair<int, int>> limites_;
    qreal dprDibujos_ = 0;
    QPixmap mapa_;
    std::array<QPixmap, Elementos> luces_;
    std::array<QPixmap, Elementos> fichasPintadas_;
};
