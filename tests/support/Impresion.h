/*
 * Writes Qt texts as UTF-8 to standard streams, bare through operator<< and quoted through the
 * PrintTo overloads that GoogleTest finds by argument type.
 */
#pragma once
// Texts as tests print them in their failure messages.
#include <QString>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <QStringList>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[';
    // The comma goes before every text but the first, so an empty list prints [].
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << ']';
}
