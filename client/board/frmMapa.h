#pragma once
// The board window: the world picture with one token, one troop label and one
// highlight per country, and the hit grid that tells which country a point of
// the picture shows. The session writes the tokens and the highlights; the
// pointer and the selection are the board's own.
#include "BaseMapa.h"
#include "Pinturas.h"
#include "Rejilla.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <QPixmap>
#include <array>
#include <memory>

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

private:
    static size_t Indice(int pais);

    // The pictures at the density they were painted for; painted again when it changes.
    void PrepararDibujos(qreal dpr);
    const QPixmap& FichaPintada(int pais);
    // A token's picture is painted again on the next repaint.
    void RepintarFicha(int pais);

    cliente::mdlCliente& sesion_;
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
