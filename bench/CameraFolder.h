#pragma once

// The folder the listing benchmarks read: as a camera and an editor leave it, pictures of three
// kinds and a quarter of other files that the picture masks pass over.

#include <QDir>
#include <QFile>
#include <QString>

// Makes `count` tiny files IMG_00000.JPG, IMG_00001.bmp, ... in the host folder (created when
// missing).
inline void fillCameraFolder(const QString &hostFolder, int count)
{
    QDir().mkpath(hostFolder);
    const char *const extensions[] = {"JPG", "bmp", "gif", "txt"};
    for (int i = 0; i < count; ++i) {
        QFile file(hostFolder + QStringLiteral("/IMG_%1.%2")
                                    .arg(i, 5, 10, QLatin1Char('0'))
                                    .arg(QLatin1String(extensions[i % 4])));
        if (file.open(QIODevice::WriteOnly))
            file.write("\xff\xd8\xff\xe0");
    }
}
