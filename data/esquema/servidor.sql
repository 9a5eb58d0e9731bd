-- Servidor.zorv: the fixed game data (written only by zorvgen) and every game.
-- Text compares and sorts without regard to case. The server opens the file with
-- foreign_keys=ON, which the cascades below rely on.

-- Fixed data ------------------------------------------------------------------

CREATE TABLE Continentes (
    Con_Id     INTEGER NOT NULL PRIMARY KEY,
    Con_Nombre TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE Colores (
    Col_Id     INTEGER NOT NULL PRIMARY KEY,
    Col_Nombre TEXT COLLATE NOCASE NOT NULL
);

-- Row 0 is a placeholder; its Con_Id 0 keeps it out of every continent count.
CREATE TABLE Paises (
    Pas_Id     INTEGER NOT NULL PRIMARY KEY,
    Pas_Nombre TEXT COLLATE NOCASE NOT NULL,
    Con_Id     INTEGER NOT NULL
);
-- The countries of each continent, counted for every player at a count round.
CREATE INDEX Paises_Continente ON Paises (Con_Id, Pas_Id);

-- One row per direction. Keyed so that a country's neighbours come back in id order.
CREATE TABLE Limites (
    Pas_Id_Desde INTEGER NOT NULL REFERENCES Paises (Pas_Id),
    Pas_Id_Hasta INTEGER NOT NULL REFERENCES Paises (Pas_Id),
    PRIMARY KEY (Pas_Id_Desde, Pas_Id_Hasta)
) WITHOUT ROWID;

CREATE TABLE Tarjetas (
    Tar_Id INTEGER NOT NULL PRIMARY KEY,
    Pas_Id INTEGER NOT NULL UNIQUE REFERENCES Paises (Pas_Id),
    Fig_Id INTEGER NOT NULL
);

CREATE TABLE Misiones (
    Mis_Id   INTEGER NOT NULL PRIMARY KEY,
    Mis_Desc TEXT COLLATE NOCASE NOT NULL
);

-- Mob_Id fixes the order of a mission's rows: the deal and the judging read
-- them "first row first".
CREATE TABLE Misiones_Objetivos (
    Mob_Id          INTEGER NOT NULL PRIMARY KEY,
    Mis_Id          INTEGER NOT NULL REFERENCES Misiones (Mis_Id),
    Con_Id          INTEGER,
    Col_Id          INTEGER,
    Mob_Cant_Paises INTEGER,
    Mob_Limitrofes  TEXT COLLATE NOCASE
);
CREATE INDEX Misiones_Objetivos_Mision ON Misiones_Objetivos (Mis_Id, Mob_Id);
CREATE INDEX Misiones_Objetivos_Color ON Misiones_Objetivos (Col_Id, Mob_Id);

-- Games -----------------------------------------------------------------------

-- Dates are 'YYYY-MM-DD' texts.
CREATE TABLE Partidas (
    Par_Id                INTEGER NOT NULL PRIMARY KEY,
    Par_Nombre            TEXT COLLATE NOCASE,
    Par_Fecha_Creacion    TEXT,
    Par_Fecha_Actu        TEXT,
    Par_Ronda_Nro         INTEGER,
    Par_Ronda_Tipo        INTEGER,
    Par_Ronda_Primero     INTEGER,
    Par_Activo_Ronda      INTEGER,
    Par_Activo_Estado     INTEGER,
    Par_Activo_Conquistas INTEGER,
    Par_Jug_Ganador       INTEGER
);

-- Game 0 holds the defaults and has no Partidas row, so its options cannot
-- reference Partidas; the trigger below removes a deleted game's options.
CREATE TABLE Opciones (
    Par_Id    INTEGER NOT NULL,
    Opc_Id    INTEGER NOT NULL,
    Opc_Valor TEXT COLLATE NOCASE,
    Opc_Desc  TEXT COLLATE NOCASE,
    PRIMARY KEY (Par_Id, Opc_Id)
) WITHOUT ROWID;

CREATE TRIGGER Partidas_Borrar_Opciones AFTER DELETE ON Partidas
BEGIN
    DELETE FROM Opciones WHERE Par_Id = OLD.Par_Id;
END;

CREATE TABLE Jugadores (
    Par_Id            INTEGER NOT NULL REFERENCES Partidas (Par_Id) ON DELETE CASCADE,
    Col_Id            INTEGER NOT NULL,
    Jug_Nombre        TEXT COLLATE NOCASE,
    Jug_Tipo          TEXT COLLATE NOCASE,
    Jug_Nro_Canje     INTEGER,
    Mis_Id            INTEGER,
    Jug_Prox_Ronda    INTEGER,
    Jug_Eliminado_Por INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Par_Id, Col_Id)
) WITHOUT ROWID;

CREATE TABLE Tropas (
    Par_Id       INTEGER NOT NULL REFERENCES Partidas (Par_Id) ON DELETE CASCADE,
    Pas_Id       INTEGER NOT NULL,
    Col_Id       INTEGER,
    Tro_Cantidad INTEGER,
    Tro_Fijos    INTEGER,
    PRIMARY KEY (Par_Id, Pas_Id)
) WITHOUT ROWID;
CREATE INDEX Tropas_Color ON Tropas (Par_Id, Col_Id);

-- Con_Id Null is the free pool. A key column may not hold Null, so the key is
-- two partial unique indexes: one row per continent and a single free pool.
CREATE TABLE Tropas_Disponibles (
    Par_Id       INTEGER NOT NULL,
    Col_Id       INTEGER NOT NULL,
    Con_Id       INTEGER,
    Tdi_Cantidad INTEGER,
    FOREIGN KEY (Par_Id, Col_Id) REFERENCES Jugadores (Par_Id, Col_Id) ON DELETE CASCADE
);
CREATE UNIQUE INDEX Tropas_Disponibles_Continente
    ON Tropas_Disponibles (Par_Id, Col_Id, Con_Id) WHERE Con_Id IS NOT NULL;
CREATE UNIQUE INDEX Tropas_Disponibles_Libre
    ON Tropas_Disponibles (Par_Id, Col_Id) WHERE Con_Id IS NULL;
-- A player's pools, read for every 406 and reached by the cascade from Jugadores.
CREATE INDEX Tropas_Disponibles_Jugador ON Tropas_Disponibles (Par_Id, Col_Id);

CREATE TABLE Jugadores_Tarjetas (
    Par_Id      INTEGER NOT NULL REFERENCES Partidas (Par_Id) ON DELETE CASCADE,
    Col_Id      INTEGER,
    Tar_Id      INTEGER NOT NULL,
    Jut_Cobrada TEXT COLLATE NOCASE,
    PRIMARY KEY (Par_Id, Tar_Id)
) WITHOUT ROWID;

-- Stored queries -------------------------------------------------------------

-- Always six rows; the placeholder country is never counted.
CREATE VIEW Vw_Paises_x_Continente AS
    SELECT c.Con_Id AS Con_Id, COUNT(p.Pas_Id) AS Paises
    FROM Continentes c LEFT JOIN Paises p ON p.Con_Id = c.Con_Id AND p.Pas_Id > 0
    GROUP BY c.Con_Id;

CREATE VIEW Vw_Paises_x_Continente_x_Jugador AS
    SELECT t.Par_Id AS Par_Id, t.Col_Id AS Col_Id, p.Con_Id AS Con_Id, COUNT(*) AS Paises
    FROM Tropas t JOIN Paises p ON p.Pas_Id = t.Pas_Id
    WHERE p.Pas_Id > 0
    GROUP BY t.Par_Id, t.Col_Id, p.Con_Id;
