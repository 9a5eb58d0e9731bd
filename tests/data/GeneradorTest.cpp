// The generator itself: the same sources give the same files, a broken source
// stops it with the broken rule named, and staging never overwrites players' games.
#include "Fuentes.h"
#include "Soporte.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mdlInterfase;

namespace {

// codigo stays at -1 unless the process ended normally.
struct Salida {
    int codigo = -1;
    QString salida;
    QString error;
};

// Runs the generator and blocks until it ends, for at most 60 seconds. A crash becomes -1, so it
// can't be mistaken for the exit code 1 that a broken source must give.
Salida Zorvgen(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(ZN_ZORVGEN), argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A working copy of the sources that a case may break.
QString CopiarFuentes(const QTemporaryDir& dir)
{
    // The copy goes one level down, in "data", which leaves room for the tests' "out" folder
    // beside it in the same temporary directory.
    const QString destino = dir.filePath(QStringLiteral("data"));
    const QDir origen(datos::RutaFuente(QString()));
    for (const char* carpeta : {"mundo", "fijos", "esquema"}) {
        // Without the Subdirectories flag the iterator lists just the files directly inside each
        // folder.
        QDirIterator it(origen.filePath(QString::fromLatin1(carpeta)), QDir::Files);
        // QFile::copy does not create folders, so the target has to exist before the first file is
        // copied.
        QDir().mkpath(QDir(destino).filePath(QString::fromLatin1(carpeta)));
        while (it.hasNext()) {
            const QString archivo = it.next();
            // The path relative to the source root keeps the subfolder: mundo/mapa.txt lands in
            // data/mundo/mapa.txt.
            EXPECT_TRUE(QFile::copy(archivo, QDir(destino).filePath(origen.relativeFilePath(archivo))));
        }
    }
    return destino;
}

// A file that can't be opened reads as empty, so two missing files would compare equal. Callers
// that need the file to exist must check for that themselves.
QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the first occurrence of a text in one source file.
void Cambiar(const QString& fuentes, const QString& archivo, const QString& de, const QString& a)
{
    const QString ruta = QDir(fuentes).filePath(archivo);
    QString texto = QString::fromUtf8(Bytes(ruta));
    const qsizetype donde = texto.indexOf(de);
    // Stops with a failure when the text has gone from the source, since an unchanged copy would
    // test nothing. The assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(donde, 0) << de.toStdString() << " is not in " << archivo.toStdString();
    texto.replace(donde, de.size(), a);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

TEST(Generador, LasMismasFuentesDanLosMismosArchivos)
{
    QTemporaryDir dir;
    const QString fuentes = CopiarFuentes(dir);
    const Salida s = Zorvgen({QStringLiteral("--datos"), fuentes, QStringLiteral("--salida"), dir.filePath(QStringLiteral("out"))});
    ASSERT_EQ(s.codigo, 0) << s.error.toStdString();
    for (const char* archivo : {"Servidor.zorv", "Cliente.zorv", "Virtual.zorv"}) {
        const QByteArray nuevo = Bytes(QDir(dir.filePath(QStringLiteral("out"))).filePath(QString::fromLatin1(archivo)));
        EXPECT_FALSE(nuevo.isEmpty());
        EXPECT_EQ(nuevo, Bytes(QDir(soporte::CarpetaDatos()).filePath(QString::fromLatin1(archivo)))) << archivo;
    }
}

TEST(Generador, UnaFuenteQueRompeUnaReglaDetieneLaGeneracionYLaNombra)
{
    // Each case makes one edit to a fresh copy and gives the message it must provoke. In the map
    // cases the leading newline pins the match to the start of a row, so the edit hits its first
    // cell: the second case reports it as (0,11), column 0 of row 11.
    const struct {
        const char* archivo;
        const char* de;
        const char* a;
        const char* mensaje;
    } casos[] = {
        {"mundo/mapa.txt", "\n.........99999999CCC", "\n1........99999999CCC", "country 1 'Patagonia' has 2 separate regions in the grid"},
        {"mundo/mapa.txt", "\n.........99999999CCC", "\nñ........99999999CCC", "grid cell (0,11) holds 'ñ', which is no country's character"},
        {"mundo/territorios.tsv", "Patagonia\t3\t1\t29\t41", "Patagonia\t3\t1\t0\t0", "the token cell (0,0) of country 1 'Patagonia' is not one of its cells"},
        {"mundo/territorios.tsv", "Patagonia", "Pata|gonia", "the name of country 1 'Pata|gonia' contains the forbidden character '|'"},
        {"mundo/territorios.tsv", "Gran Chaco", "PATAGONIA", "country 3 'PATAGONIA' has the same name as country 1"},
        {"mundo/enlaces_maritimos.tsv", "8\t39\t", "1\t2\t", "the sea link 1-2 repeats a border the grid already has"},
        {"mundo/enlaces_maritimos.tsv", "48\t50\tNueva Zelanda - Australia Oriental\n", "", "country 48 'Nueva Zelanda' has no neighbour"},
        {"mundo/enlaces_maritimos.tsv", "16\t10\tGroenlandia - Nunavut\n16\t11\tGroenlandia - Quebec\n", "",
         "continent 2 'América del Norte' is not connected by its own borders"},
        {"fijos/misiones_objetivos.tsv", "7\t6\t\t6\t\t\n", "7\t6\t\t5\t\t\n", "colour 5 has two destroy missions, 5 and 6"},
        {"fijos/misiones_objetivos.tsv", "9\t7\t3\t\t7\t\n", "9\t7\t3\t\t8\t\n", "asks for 8 countries of continent 3, which has 7"},
        {"fijos/misiones_objetivos.tsv", "24\t13\t\t\t27\t\n", "", "mission 13 has no objective row"},
        {"fijos/misiones_objetivos.tsv", "31\t15\t5\t\t7\tS", "31\t15\t5\t\t\tS", "objective row 31 of mission 15 asks for no number of countries"},
        {"fijos/opciones.tsv", "53\t5\tIncremento del bonus de los canjes siguientes\n", "", "option 53 has no default value"},
        {"fijos/opciones.tsv", "30\tS\t", "30\ts\t", "option 30 is 's'; it must be one of S N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        QTemporaryDir dir;
        const QString fuentes = CopiarFuentes(dir);
        // The replacement and the message are decoded as UTF-8 because some cases contain letters
        // such as ñ and é.
        Cambiar(fuentes, QString::fromLatin1(c.archivo), QString::fromUtf8(c.de), QString::fromUtf8(c.a));
        const QString salida = dir.filePath(QStringLiteral("out"));
        const Salida s = Zorvgen({QStringLiteral("--datos"), fuentes, QStringLiteral("--salida"), salida});
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.error.startsWith(QStringLiteral("zorvgen: ")) && s.error.contains(QString::fromUtf8(c.mensaje))) << s.error.toStdString();
        // A rejected source must also leave no server database behind, not just report the error.
        EXPECT_FALSE(QFile::exists(QDir(salida).filePath(QStringLiteral("Servidor.zorv"))));
    }
}

// A staged server file as players leave it, written the way the server writes.
void Jugar(const QString& carpeta, const QString& sql)
{
    // The assertion comes first because the command below needs the open connection.
    ASSERT_TRUE(conectarBaseDatos(QStringLiteral("Servidor.zorv"), ModoBaseDatos::Escritura, carpeta));
    EjecutarComando(sql);
    // The connection has to be closed before the test takes the file's bytes and lets the
    // generator work on it.
    desconectarBaseDatos();
}

TEST(EtapaServidor, SoloSeReemplazaUnArchivoSinPartidasNiOpcionesCambiadas)
{
    // jugada is the SQL run on a staged copy before the generator sees it. reemplazado tells
    // whether the file must end up equal to the pristine one or keep its bytes, and an empty
    // salida means that nothing may be printed.
    const struct {
        const char* caso;
        const char* jugada; // empty: no file staged yet
        bool reemplazado;
        const char* salida;
    } casos[] = {
        {"absent", "", true, "written"},
        {"identical", "SELECT 1", false, ""},
        {"older fixed data", "UPDATE Paises SET Pas_Nombre = 'Vieja' WHERE Pas_Id = 1", true, "written"},
        {"with a game", "INSERT INTO Partidas (Par_Id, Par_Nombre) VALUES (1, '@ACTUAL@')", false, "left as it is: it holds games"},
        {"with changed defaults", "UPDATE Opciones SET Opc_Valor = '9' WHERE Par_Id = 0 AND Opc_Id = 1", false,
         "left as it is: its default options were changed"},
    };
    soporte::RegistroErrores errores;
    const QString pristina = QDir(soporte::CarpetaDatos()).filePath(QStringLiteral("Servidor.zorv"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        const QString etapada = dir.filePath(QStringLiteral("Servidor.zorv"));
        // With an empty jugada there is no staged file: antes is then empty and the generator has
        // to create the file.
        if (*c.jugada) {
            soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), dir.path());
            Jugar(dir.path(), QString::fromLatin1(c.jugada));
        }
        // Taken after the play, so a file that must be kept is compared with what the players
        // left, not with the pristine copy.
        const QByteArray antes = Bytes(etapada);
        const Salida s = Zorvgen({QStringLiteral("--stage-servidor"), pristina, etapada});
        // Leaving a file alone is a success too: the exit code is 0 in all five cases, and only
        // the output and the bytes tell them apart.
        ASSERT_EQ(s.codigo, 0) << s.error.toStdString();
        EXPECT_TRUE(*c.salida ? s.salida.contains(QString::fromLatin1(c.salida)) : s.salida.isEmpty()) << s.salida.toStdString();
        EXPECT_EQ(Bytes(etapada), c.reemplazado ? Bytes(pristina) : antes);
        // SQLite in WAL mode keeps recent changes in a "-wal" file beside the database. If one
        // remained, the bytes compared above might not be the whole database.
        EXPECT_FALSE(QFile::exists(etapada + QStringLiteral("-wal")));
    }
    EXPECT_EQ(errores.size(), 0u);
}

} // namespace
