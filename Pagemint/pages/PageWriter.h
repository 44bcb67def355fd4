#pragma once

// The page writer: turns an album's options and image list into web pages. A real write makes,
// in the destination folder, the index pages (thumbnail cells in rows and columns, page 2 on
// with the page number before the extension), one JPEG thumbnail and one page per image, and
// copies of the images and of the graphics the options name. The preview writes one index page,
// whose cells show and link to the images where they are, to the program folder.
//
// The writer has no window of its own: it tells a progress sink what it does, step by step,
// and asks the sink after each step whether the user has cancelled, and again and again while
// it waits for a thumbnail still being decoded. Thumbnails are decoded at reduced size on
// several cores; the sink hears of them in list order all the same. A
// failure ends the write with the message the caller shows; files already written stay.
//
// Use:
//     PageWriter writer(options, images, destinationIndexPath, AppPath, sink);
//     const PageWriter::Result result = writer.run();
//     if (!result.message.isEmpty()) MsgBox(result.message, icon for result.icon, ...);

#include "PageOptions.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace Pagemint {

// What the progress window shows. Every call comes on the caller's thread, in order.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    // The window that shows the progress: the writer waits for a thumbnail in it, and the wait
    // ends, and with it the write, once the window is gone or the program is ending.
    virtual QWidget &progressWindow() = 0;
    // Before the first step: the window's caption and the number of steps of the write.
    virtual void begin(const QString &caption, int maximum) = 0;
    // After each step: the steps done so far and the percentage text for them ("40%").
    virtual void step(int value, const QString &percentText) = 0;
    // The file name of the page being written, or a note such as the statistics' one.
    virtual void setPageLabel(const QString &text) = 0;
    // The thumbnail, image or graphic being handled; empty between stages.
    virtual void setImageLabel(const QString &text) = 0;
    // Asked after each step, and while the writer waits for a thumbnail being decoded (between
    // the events that come meanwhile): true ends the write at once. The window lets its pending
    // events run here, so that a click on Cancel gets through.
    virtual bool cancelled() = 0;
};

class PageWriter
{
public:
    enum class Icon { None, Critical, Exclamation };

    struct Result
    {
        bool written = false;   // true when every page was written
        bool cancelled = false; // the sink said so; no message then
        QString message;        // the failure to show, titled "Pictavo Thumbnailer"
        Icon icon = Icon::None;
        QString indexPath; // the first index page, its extension settled (Windows path)
        QStringList pages; // every page written, in order (Windows paths)
    };

    // `indexPath`: the destination folder and the index file name as typed (Windows path), or
    // empty for the preview page, which goes to `appPath` + "Pagemint.htm". `appPath` is the
    // program folder with its trailing backslash (the program's own logo lies there).
    PageWriter(PageOptions options, QStringList images, QString indexPath, QString appPath,
               ProgressSink &sink);

    Result run();

    // The index file name with its extension settled: ".htm" and ".shtml" stay (any case),
    // anything else ends in ".html".
    static QString settleIndexName(const QString &fileName);
    // The file name of index page `page` (1 is the first) for the settled first name.
    static QString indexPageName(const QString &firstName, int page);

    // The caption of the progress window for this write.
    QString caption() const;
    // The number of steps the write will take.
    int stepCount() const;

private:
    PageOptions options_;
    QStringList images_;
    QString indexPath_;
    QString appPath_;
    ProgressSink &sink_;
};

// The same writer as one call: -1 when the pages were written, 0 when it failed or was
// cancelled (the message, if any, in `result`).
qint16 CreateWebPage(const PageOptions &options, const QStringList &images,
                     const QString &indexPath, const QString &appPath, ProgressSink &sink,
                     PageWriter::Result *result = nullptr);

} // namespace Pagemint
