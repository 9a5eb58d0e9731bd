#pragma once
// The text sources the databases were generated from, read independently of the
// generator so that the tests can hold the files against them.
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>

namespace datos {

QString RutaFuente(const QString& relativa);
// The lines of a source file, header included.
QStringList LineasFuente(const QString& relativa);
// Grid character of every country, from the territories table.
std::map<QChar, int> CaracteresDePaises();
// The sea links, each once with the lower id first.
std::set<std::pair<int, int>> EnlacesMaritimos();

} // namespace datos
