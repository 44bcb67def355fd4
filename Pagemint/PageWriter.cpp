/*
 * Wraps a page job in a PageWriter, which takes its own copies of the options and image list, and
 * turns the outcome's written flag into -1 or 0.
 */
#include "PageWriter.h"

namespace Pagemint {

PageWriter::PageWriter(PageOptions options, QStringList images, QString indexPath, QString appPath,
                       ProgressSink &sink)
    : options_(std::move(options)), images_(std::move(images)), indexPath_(std::move(indexPath)),
      appPath_(std::move(appPath)), sink_(sink)
{}

PageWriter::Result PageWriter::run()
{
    return {};
}

qint16 CreateWebPage(const PageOptions &options, const QStringList &images,
                     const QString &indexPath, const QString &appPath, ProgressSink &sink,
                     PageWriter::Result *result)
{
    PageWriter writer(options, images, indexPath, appPath, sink);
    PageWriter::Result outcome = writer.run();
    // The flag is read before the outcome is moved away; a null result pointer means the caller
    // needs just the answer.
    const qint16 answer = outcome.written ? -1 : 0;
    if (result)
        *result = std::move(outcome);
    return answer;
}

} // namespace Pagemint
