/*
 * Answers the import and picture calls with fixed results, without reading their arguments or
 * touching a file.
 */
#include "PageImport.h"

namespace Pagemint {

bool ImportWebPage(const QString &, PageOptions &, ImportMessage *)
{
    return false;
}

SlideShowImport ImportSlideShow(const QString &, int, const QString &)
{
    return {};
}

bool SavePictureAsJpeg(const QImage &, int, const QString &)
{
    return false;
}

} // namespace Pagemint
