// Web pages through the web album maker's import, which takes back the options a page was
// written with. The options read from a page are written as a page of one picture and read
// back: they must come back the same.
#include "EditorStartup.h"
#include "FuzzMachine.h"
#include "PageImport.h"
#include "PageOptions.h"
#include "PageWriter.h"

#include <QImage>
#include <QWidget>

namespace {

class QuietSink : public Pagemint::ProgressSink
{
public:
    QWidget &progressWindow() override { return window; }
    void begin(const QString &, int) override {}
    void step(int, const QString &) override {}
    void setPageLabel(const QString &) override {}
    void setImageLabel(const QString &) override {}
    bool cancelled() override { return false; }

private:
    QWidget window;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) {
        EditorStartup::resetProgram(program);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        fuzz::put(QStringLiteral("C:\\FUZZ\\PIC.JPG"), Pagemint::encodeJpeg(picture, 7));
        // The page's folder, and the program's own logo that a page may show.
        fuzz::put(QStringLiteral("C:\\FUZZ\\OUT\\FOLDER.TXT"), {});
        fuzz::put(QStringLiteral("C:\\PICTAVO\\pagemint-logo.svg"), QByteArray("<svg/>"));
    });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\IN\\index.html"), fuzz::bytesOf(data, size));
    Pagemint::PageOptions read;
    Pagemint::ImportMessage message;
    if (!Pagemint::ImportWebPage(path, read, &message))
        return 0;

    QuietSink sink;
    Pagemint::PageWriter::Result result;
    if (Pagemint::CreateWebPage(read, {QStringLiteral("C:\\FUZZ\\PIC.JPG")},
                                QStringLiteral("C:\\FUZZ\\OUT\\index.html"),
                                QStringLiteral("C:\\PICTAVO\\"), sink, &result) == 0)
        return 0;
    Pagemint::PageOptions again;
    if (!Pagemint::ImportWebPage(result.indexPath, again, &message))
        fuzz::mismatch("the written page does not import", result.indexPath, {});
    if (!(again == read))
        fuzz::mismatch("the options of the written page (the page follows)",
                       QString::fromUtf8(fuzz::contentsOf(result.indexPath)), {});
    return 0;
}
