/*
 * Reads tab-separated source tables from the ZN_FUENTES_DATOS folder into lookup containers for
 * the tests. Both table parsers take their rows from LineasFuente and skip row 0, the header. An
 * unreadable file is recorded as a test failure and gives no lines, so the containers come back
 * empty.
 */
#include "Fuentes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace datos {

QString RutaFuente(const QString& relativa)
{
    return QDir(QStringLiteral(ZN_FUENTES_DATOS)).filePath(relativa);
}

QStringList LineasFuente(const QString& relativa)
{
    QFile archivo(RutaFuente(relativa));
    if (!archivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativa.toStdString();
        return {};
    }
    return QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::map<QChar, int> CaracteresDePaises()
{
    std::map<QChar, int> caracteres;
    const QStringList lineas = LineasFuente(QStringLiteral("mundo/territorios.tsv"));
    for (int i = 1; i < lineas.size(); ++i) {
        const QStringList campos = lineas[i].split(u'\t');
        caracteres[campos.at(1).at(0)] = campos.at(0).toInt();
    }
    return caracteres;
}

std::set<std::pair<int, int>> EnlacesMaritimos()
{
    std::set<std::pair<int, int>> enlaces;
    const QStringList lineas = LineasFuente(QStringLiteral("mundo/enlaces_maritimos.tsv"));
    for (int i = 1; i < lineas.size(); ++i) {
        const QStringList campos = lineas[i].split(u'\t');
        // std::minmax returns references to the two temporaries, so the pair must be copied within
        // this expression. Rows 8, 39 and 39, 8 both store {8, 39}.
        enlaces.insert(std::minmax(campos.at(0).toInt(), campos.at(1).toInt()));
    }
    return enlaces;
}

} // namespace datos
