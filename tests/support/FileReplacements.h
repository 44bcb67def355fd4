#pragma once

// Records, while it lives, each file the one atomic-save helper replaces, by the name of the
// file it replaces and in the order the new contents reached the disk: a save that must be one
// rewrite of each file checks the counts, and saves that must reach the disk in an order check
// the order. Only one may live at a time (it holds the helper's sync probe).

#include "TextFile.h"

#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <string>

#include <unistd.h>

class FileReplacements
{
public:
    FileReplacements()
    {
        namespace detail = platform::textfile::detail;
        detail::setSyncProbe([this](detail::SaveStep step, int fd) {
            if (step != detail::SaveStep::Data)
                return;
            // The descriptor is the new contents' temporary file, ".NAME.~xxxx" beside NAME.
            char path[4096];
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
            if (length <= 0)
                return;
            QString name = QFileInfo(QString::fromLocal8Bit(path, length)).fileName();
            const qsizetype mark = name.lastIndexOf(QLatin1String(".~"));
            if (name.startsWith(u'.') && mark > 1)
                name = name.mid(1, mark - 1);
            m_order.append(name);
        });
    }
    ~FileReplacements() { platform::textfile::detail::setSyncProbe({}); }
    FileReplacements(const FileReplacements &) = delete;
    FileReplacements &operator=(const FileReplacements &) = delete;

    // How often the file of that name was replaced.
    int of(const QString &name) const { return int(m_order.count(name)); }
    // Every replacement's file name, in order.
    const QStringList &order() const { return m_order; }
    // Each file name once, with its count: "PICTAVO.INI 1, WIN.INI 1", for messages.
    QString summary() const
    {
        QMap<QString, int> counts;
        for (const QString &name : m_order)
            ++counts[name];
        QStringList parts;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            parts << it.key() + u' ' + QString::number(it.value());
        return parts.join(QStringLiteral(", "));
    }

private:
    QStringList m_order;
};
