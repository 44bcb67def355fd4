#include "SourceTree.h"

QString sourceTree()
{
    return QStringLiteral(PICTAVO_SOURCE_DIR);
}
