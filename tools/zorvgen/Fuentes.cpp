/*
 * Turns the text sources into a Mundo and refuses input whose form is wrong. Each file is read
 * whole, split into lines and then into tab-separated fields, and each data line becomes a Fila
 * that knows its place for error messages. LeerMundo walks the files one after another and
 * converts the fields by position, which is sound because LeerTabla has already matched the header
 * and the field count. Only form is checked here: ids that repeat or point nowhere pass through.
 */
#include "Fuentes.h"

#include <QDir>
#include <QFile>

namespace zorvgen {
namespace {

QString LeerArchivo(const QString& carpeta, const QString& nombre)
{
    QFile archivo(QDir(carpeta).filePath(nombre));
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorDatos(QStringLiteral("cannot read %1").arg(nombre));
    const QByteArray bytes = archivo.readAll();
    // The mark would otherwise become part of the first header field, or of the first map cell.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw ErrorDatos(QStringLiteral("%1 starts with a byte order mark").arg(nombre));
    // Lines are split at line feeds only, so a carriage return would stay inside the last field of
    // its line.
    if (bytes.contains('\r'))
        throw ErrorDatos(QStringLiteral("%1 has carriage returns; lines end in a line feed only").arg(nombre));
    return QString::fromUtf8(bytes);
}

// The lines of a file; a final line feed does not start another line.
QStringList Lineas(const QString& texto)
{
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which is dropped. An empty file gives
    // one empty piece and so ends up with no lines. Just one piece is dropped, so a blank line at
    // the end still counts as a line.
    QStringList lineas = texto.split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

// One data line of a table, with its place for messages.
class Fila {
public:
    Fila(QString archivo, int linea, QStringList campos)
        : archivo_(std::move(archivo)), linea_(linea), campos_(std::move(campos)) {}

    QString Donde() const { return QStringLiteral("%1 line %2").arg(archivo_).arg(linea_); }

    QString Texto(int i) const { return campos_.at(i); }

    // An empty field means no value, which stays distinct from 0; a field with text must still be
    // a whole number.
    std::optional<int> EnteroOpcional(int i) const
    {
        if (campos_.at(i).isEmpty())
            return std::nullopt;
        return Entero(i);
    }

    int Entero(int i) const
    {
        bool ok = false;
        const int valor = campos_.at(i).toInt(&ok);
        // toInt ignores surrounding spaces, so " 7" would convert; comparing with the trimmed text
        // refuses it. The message counts fields from 1.
        if (!ok || campos_.at(i).trimmed() != campos_.at(i))
            throw ErrorDatos(QStringLiteral("%1: field %2 '%3' is not a whole number").arg(Donde()).arg(i + 1).arg(campos_.at(i)));
        return valor;
    }

private:
    QString archivo_;
    int linea_;
    QStringList campos_;
};

// The header must match in names, number and order, since callers pick fields by index. A file
// with the header alone gives an empty list.
std::vector<Fila> LeerTabla(const QString& carpeta, const QString& nombre, const QStringList& encabezado)
{
    const QStringList lineas = Lineas(LeerArchivo(carpeta, nombre));
    if (lineas.isEmpty() || lineas.first().split(u'\t') != encabezado)
        throw ErrorDatos(QStringLiteral("%1: the header must be '%2'").arg(nombre, encabezado.join(u' ')));
    std::vector<Fila> filas;
    for (int i = 1; i < lineas.size(); ++i) {
        QStringList campos = lineas[i].split(u'\t');
        if (campos.size() != encabezado.size())
            throw ErrorDatos(QStringLiteral("%1 line %2: %3 fields, expected %4")
                                 .arg(nombre).arg(i + 1).arg(campos.size()).arg(encabezado.size()));
        filas.emplace_back(nombre, i + 1, std::move(campos));
    }
    return filas;
}

// The header passed in must have the id as its first column and the name as its second.
std::vector<Nombrado> LeerNombrados(const QString& carpeta, const QString& nombre, const QStringList& encabezado)
{
    std::vector<Nombrado> lista;
    for (const Fila& f : LeerTabla(carpeta, nombre, encabezado))
        lista.push_back({f.Entero(0), f.Texto(1)});
    return lista;
}

} // namespace

Mundo LeerMundo(const QString& carpetaDatos)
{
    Mundo m;
    // The map has no header, and its rows are kept as they come; their number and width are not
    // checked here.
    m.grilla = Lineas(LeerArchivo(carpetaDatos, QStringLiteral("mundo/mapa.txt")));

    for (const Fila& f : LeerTabla(carpetaDatos, QStringLiteral("mundo/territorios.tsv"),
                                   {"Pas_Id", "Car", "Pas_Nombre", "Con_Id", "Fig_Id", "Ficha_Col", "Ficha_Fila"})) {
        // The size counts UTF-16 units, so an empty field and a character that needs two units are
        // both refused. The at(0) below relies on this check.
        if (f.Texto(1).size() != 1)
            throw ErrorDatos(QStringLiteral("%1: Car must be one character").arg(f.Donde()));
        m.territorios.push_back({f.Entero(0), f.Texto(1).at(0), f.Texto(2), f.Entero(3), f.Entero(4), f.Entero(5), f.Entero(6)});
    }

    // The Comentario column must be present in the file but is not kept.
    for (const Fila& f : LeerTabla(carpetaDatos, QStringLiteral("mundo/enlaces_maritimos.tsv"), {"Desde", "Hasta", "Comentario"}))
        m.enlaces.push_back({f.Entero(0), f.Entero(1)});

    m.continentes = LeerNombrados(carpetaDatos, QStringLiteral("fijos/continentes.tsv"), {"Con_Id", "Con_Nombre"});
    for (const Fila& f : LeerTabla(carpetaDatos, QStringLiteral("fijos/colores.tsv"),
                                   {"Col_Id", "Col_Nombre", "Col_Ficha", "Col_Texto"}))
        m.colores.push_back({{f.Entero(0), f.Texto(1)}, f.Texto(2), f.Texto(3)});
    m.misiones = LeerNombrados(carpetaDatos, QStringLiteral("fijos/misiones.tsv"), {"Mis_Id", "Mis_Desc"});

    for (const Fila& f : LeerTabla(carpetaDatos, QStringLiteral("fijos/misiones_objetivos.tsv"),
                                   {"Mob_Id", "Mis_Id", "Con_Id", "Col_Id", "Mob_Cant_Paises", "Mob_Limitrofes"})) {
        // The optional keeps an empty field apart from a text, as EnteroOpcional does for the
        // numbers.
        std::optional<QString> limitrofes;
        if (!f.Texto(5).isEmpty())
            limitrofes = f.Texto(5);
        m.objetivos.push_back({f.Entero(0), f.Entero(1), f.EnteroOpcional(2), f.EnteroOpcional(3), f.EnteroOpcional(4), limitrofes});
    }

    for (const Fila& f : LeerTabla(carpetaDatos, QStringLiteral("fijos/opciones.tsv"), {"Opc_Id", "Opc_Valor", "Opc_Desc"}))
        m.opciones.push_back({f.Entero(0), f.Texto(1), f.Texto(2)});
    return m;
}

} // namespace zorvgen
