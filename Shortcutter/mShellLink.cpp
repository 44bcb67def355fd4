#include "mShellLink.h"

namespace mShellLink {

QString StripPath(const QString &path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

QString GetLinkTitle(const QString &linkFile)
{
    QString title = StripPath(linkFile);
    if (title.size() < 4)
        return title;
    title.chop(4);
    if (title.endsWith(u'.'))
        title.chop(1);
    return title;
}

} // namespace mShellLink
