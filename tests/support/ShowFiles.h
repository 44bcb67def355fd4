#pragma once

// Small slide show files built in the tests, line by line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace showfiles {

inline QString q(const QString &text)
{
    return u'"' + text + u'"';
}

// The 23 header lines of a version 3.0 show with the example's options.
inline QStringList header30(const QString &version = QStringLiteral("Version 3.0"))
{
    return {q(QStringLiteral("Pictavo Slide Show")),
            q(version),
            "0",
            q({}),
            "0",
            "0",
            "5",
            "0",
            "0",
            "0",
            "-1",
            "-1",
            "-1",
            q({}),
            "0",
            "0",
            "0",
            "0",
            q("3"),
            q("0"),
            q("01"),
            "-1",
            q({})};
}

// The 14 lines of a slide with the example's values.
inline QStringList slide(const QString &file, const QString &sound = {},
                         const QString &texture = {})
{
    return {q(file), q({}), "0", q(sound), "0", "0",        "0",
            "0",     "1",   "5", "0",      "0", q(texture), q({})};
}

inline QByteArray lines(const QStringList &all)
{
    return (all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace showfiles
