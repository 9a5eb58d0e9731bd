#pragma once
// A generator-side SQLite connection that raises ErrorDatos on any failure.
#include "Mundo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace zorvgen {

class Conexion {
public:
    // Opens (creating when absent) the file on a connection of its own.
    explicit Conexion(const QString& archivo);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    void Ejecutar(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row; null when there is none.
    QVariant Valor(const QString& sql, const QVariantList& valores = {});
    // The first column of every row.
    QVariantList Columna(const QString& sql, const QVariantList& valores = {});
    // Runs every statement of a script; a trigger body keeps its own semicolons.
    void EjecutarGuion(const QString& guion);
    void Cerrar();

private:
    QSqlQuery Correr(const QString& sql, const QVariantList& valores);

    QString nombre_;
    QString archivo_;
};

} // namespace zorvgen
