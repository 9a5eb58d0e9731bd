-- Cliente.zorv only, beside the tables of mapa.sql: the hit grid and the token places.

-- One row per land cell (cells without a row are sea). Column 100 and row 50
-- repeat column 99 and row 49: the hit test reaches them at the picture's edges.
CREATE TABLE Mapa (
    Map_X  INTEGER NOT NULL,
    Map_Y  INTEGER NOT NULL,
    Pas_Id INTEGER NOT NULL REFERENCES Paises (Pas_Id),
    PRIMARY KEY (Map_X, Map_Y)
) WITHOUT ROWID;

-- The grid cell where each country's token and troop count are drawn.
CREATE TABLE Fichas (
    Pas_Id      INTEGER NOT NULL PRIMARY KEY REFERENCES Paises (Pas_Id),
    Fic_Columna INTEGER NOT NULL,
    Fic_Fila    INTEGER NOT NULL
);
