#pragma once
// The name tables the server's log lines use, loaded once at start-up.
#include <QString>
#include <QStringList>

namespace mdlServidor {

// Names by id (entry 0 empty; countries in Pas_Id order from 0).
extern QStringList vecNombresColores;
extern QStringList vecNombresPaises;
extern QStringList vecNombresContinentes;

void CargarVectorColores();
// Also sets the catalogue's last country.
void CargarVectorPaises();
void CargarVectorContinentes();
// A colour's or country's name from the name tables, or the empty text for an
// id outside them (the rules read theirs from the database: ConsultarNombreColor).
QString NombreColor(int color);
QString NombrePais(int pais);

} // namespace mdlServidor
