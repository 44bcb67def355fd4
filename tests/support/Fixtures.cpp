#include "Fixtures.h"

#include <QFile>

QByteArray readFixture(const QString &name)
{
    // The folder comes from the build: source paths are relative for the build cache, so the
    // compiler's own file names cannot locate it.
    QFile file(QStringLiteral(PICTAVO_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
