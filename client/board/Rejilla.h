#pragma once
// The hit grid: which country each cell of the board picture shows, and the
// cell size that turns a point of the picture into a cell.
#include <QSize>
#include <cstdint>
#include <vector>

class Rejilla {
public:
    // The grid's dimensions: columns and rows, each with one more cell at the
    // right and bottom edges, which the picture's last pixels reach.
    void Dimensiones(std::int16_t columnas, std::int16_t filas);
    // Cell sizes from the picture's inner size, rounded half to even.
    void CalcularCeldas(QSize interior);
    // Every cell back to sea.
    void Vaciar();

    // Cell (x, y); a cell outside the grid is a subscript error (9).
    std::uint8_t& matMapa(int x, int y);
    std::uint8_t matMapa(int x, int y) const;
    // The country at a point of the picture, in pixels; 0 for the sea and for
    // any point outside the grid.
    std::uint8_t PaisEn(double x, double y) const;

    std::int16_t intColumnasMapa = 0;
    std::int16_t intFilasMapa = 0;
    std::int16_t intAnchoCelda = 0;
    std::int16_t intAltoCelda = 0;

private:
    int Indice(int x, int y) const;
    std::vector<std::uint8_t> celdas_;
};
