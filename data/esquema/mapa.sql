-- Cliente.zorv and Virtual.zorv: the countries and borders, the same rows as the
-- server's. Both programs only read them.

-- Row 0 is a placeholder; its Con_Id 0 keeps it out of every continent count.
CREATE TABLE Paises (
    Pas_Id     INTEGER NOT NULL PRIMARY KEY,
    Pas_Nombre TEXT COLLATE NOCASE NOT NULL,
    Con_Id     INTEGER NOT NULL
);

-- One row per direction. The neighbour query has no ORDER BY and the virtual
-- player breaks ties by row order: the key makes that order ascending ids.
CREATE TABLE Limites (
    Pas_Id_Desde INTEGER NOT NULL REFERENCES Paises (Pas_Id),
    Pas_Id_Hasta INTEGER NOT NULL REFERENCES Paises (Pas_Id),
    PRIMARY KEY (Pas_Id_Desde, Pas_Id_Hasta)
) WITHOUT ROWID;

-- The continents, and the player colours with the paint of their tokens on the
-- boards: fill and text as "#RRGGBB". The server's tables of the same names
-- hold the names only.
CREATE TABLE Continentes (
    Con_Id     INTEGER NOT NULL PRIMARY KEY,
    Con_Nombre TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE Colores (
    Col_Id     INTEGER NOT NULL PRIMARY KEY,
    Col_Nombre TEXT COLLATE NOCASE NOT NULL,
    Col_Ficha  TEXT NOT NULL,
    Col_Texto  TEXT NOT NULL
);
