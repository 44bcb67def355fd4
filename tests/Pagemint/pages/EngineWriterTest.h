#pragma once

// What the writer and importer tests share: a sandbox with a program folder, small pictures
// made on the spot and a progress sink that records what the progress window would show.

#include "PageWriter.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>

namespace Pagemint {

// Failures name the options by their keys, not by their bytes.
inline void PrintTo(const PageOptions &o, std::ostream *out)
{
    for (const OptionKey &key : OptionKeys) {
        *out << key.key << '=';
        if (auto text = std::get_if<QString PageOptions::*>(&key.field))
            *out << '"' << (o.*(*text)).toStdString() << '"';
        else if (auto position = std::get_if<int PageOptions::*>(&key.field))
            *out << o.*(*position);
        else if (auto check = std::get_if<bool PageOptions::*>(&key.field))
            *out << o.*(*check);
        *out << ' ';
    }
    *out << "texts=\"" << o.Description.toStdString() << '|' << o.Keywords.toStdString() << '|'
         << o.HeaderHTML.toStdString() << '|' << o.FooterHTML.toStdString() << '"';
}

} // namespace Pagemint

namespace enginetest {

inline const QString App = QStringLiteral("C:\\Pictavo\\");

struct RecordingSink : Pagemint::ProgressSink
{
    QString caption;
    int maximum = -1;
    QList<int> values;
    QStringList percents;
    QStringList pageLabels;
    QStringList imageLabels;
    int cancelAt = -1; // the step after which the user cancels; -1 never
    // Asked besides: the user pressed Cancel between steps.
    std::function<bool()> userCancelled;
    // The progress window, never shown; a test may delete it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    QWidget &progressWindow() override { return *window; }

    void begin(const QString &text, int steps) override
    {
        caption = text;
        maximum = steps;
    }
    void step(int value, const QString &percent) override
    {
        values << value;
        percents << percent;
    }
    void setPageLabel(const QString &text) override { pageLabels << text; }
    void setImageLabel(const QString &text) override { imageLabels << text; }
    bool cancelled() override
    {
        return (cancelAt >= 0 && values.size() >= cancelAt) || (userCancelled && userCancelled());
    }
};

inline QByteArray jpegBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

class EngineFixture : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        QDir().mkpath(hostApp());
        QDir().mkpath(hostC() + "/Web");
        makeFile(QStringLiteral("c/Pictavo/pagemint-logo.svg"),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
    }
    // A JPEG picture at C:\<relative> (backslashes), its Windows path back.
    QString picture(const QString &relative, QSize size = QSize(400, 300),
                    QColor color = Qt::darkBlue)
    {
        QString host = relative;
        makeFile(QStringLiteral("c/") + host.replace(u'\\', u'/'), jpegBytes(size, color));
        return QStringLiteral("C:\\") + relative;
    }
    QString host(const QString &windowsPath) const
    {
        QString rest = windowsPath.mid(3);
        return hostC() + u'/' + rest.replace(u'\\', u'/');
    }
    QString text(const QString &windowsPath) const
    {
        return QString::fromUtf8(readFile(host(windowsPath)));
    }
};

} // namespace enginetest
