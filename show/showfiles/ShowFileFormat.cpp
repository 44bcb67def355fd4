#include "ShowFileFormat.h"

#include "RuntimeError.h"
#include "RuntimeNumber.h"

#include <algorithm>

namespace ModuleSlides::format {

namespace {

bool readFlag(rt::InputFile &file, bool &flag)
{
    qint16 value = 0;
    if (!file.input(value))
        return false;
    flag = value != 0;
    return true;
}

bool readText(rt::InputFile &file, QString &text, int limit = -1)
{
    if (!file.input(text))
        return false;
    if (limit >= 0 && text.size() > limit)
        text.truncate(limit);
    return true;
}

bool readOldCommon(rt::InputFile &file, ShowOptions &o)
{
    return file.input(o.SoundMode) && readText(file, o.SoundFile) && file.input(o.CDTrack) &&
           readFlag(file, o.SoundLoop) && file.input(o.SlideInterval) &&
           readFlag(file, o.RandomSlides) && readFlag(file, o.ShowFilenames);
}

// The options an old layout does not store.
void setMissingOptions(ShowOptions &o)
{
    o.UseSlideIntervals = false;
    o.ShowComment.clear();
    o.EnableTransitions = false;
    o.ClearTransition = false;
    o.RandomTransitions = false;
    o.SlideIgnoreError = false;
    o.LMousePrev = false;
    o.RMouseNext = true;
    o.DontRestartSound = true;
    o.ShowReserved.clear();
}

} // namespace

bool readHeader30(rt::InputFile &file, ShowOptions &o)
{
    QString speed, ignore, mouse, keepSound;
    const bool ok = readOldCommon(file, o) && readFlag(file, o.ShowDescription) &&
                    readFlag(file, o.LoopSlideShow) && readFlag(file, o.AnimateGIF89) &&
                    readFlag(file, o.ShowToolbar) && readText(file, o.ShowComment, CommentLimit) &&
                    readFlag(file, o.EnableTransitions) && readFlag(file, o.ClearTransition) &&
                    readFlag(file, o.RandomTransitions) && readFlag(file, o.UseSlideIntervals) &&
                    readText(file, speed) && readText(file, ignore) && readText(file, mouse) &&
                    readText(file, keepSound) && readText(file, o.ShowReserved);
    if (!ok)
        return false;
    if (!speed.isEmpty() && rt::IsNumeric(speed)) {
        const std::optional<qint16> value = rt::CInt(speed);
        if (value && *value >= 0 && *value <= 6)
            o.TransitionSpeed = *value;
    }
    o.SlideIgnoreError = !(ignore == QLatin1String("0") || ignore.isEmpty());
    o.LMousePrev = mouse.startsWith(u'1');
    o.RMouseNext = !mouse.endsWith(u'0');
    o.DontRestartSound = keepSound != QLatin1String("0");
    return true;
}

bool readHeader15(rt::InputFile &file, ShowOptions &o)
{
    if (!(readOldCommon(file, o) && readFlag(file, o.ShowDescription) &&
          readFlag(file, o.LoopSlideShow) && readFlag(file, o.AnimateGIF89)))
        return false;
    setMissingOptions(o);
    return true;
}

bool readHeader1X(rt::InputFile &file, ShowOptions &o)
{
    if (!readOldCommon(file, o))
        return false;
    o.ShowDescription = false;
    o.LoopSlideShow = true;
    o.AnimateGIF89 = true;
    setMissingOptions(o);
    return true;
}

bool readSlideRest(rt::InputFile &file, int i)
{
    return readText(file, SlideDescription[i], DescriptionLimit) &&
           file.input(SlideTransition[i]) && readText(file, SlideSound[i], PathLimit) &&
           file.input(SlidePosition[i]) && file.input(SlideX[i]) && file.input(SlideY[i]) &&
           file.input(SlideEnlarge[i]) && file.input(SlideShrink[i]) && file.input(SlideTime[i]) &&
           file.input(SlideColorIndex[i]) && file.input(SlideColor[i]) &&
           readText(file, SlideTexture[i], PathLimit) &&
           readText(file, SlideDescOptions[i], PathLimit);
}

bool writeText(rt::OutputFile &file, const QString &text)
{
    return file.writeLines(QuoteStandIn, text);
}

bool writeNumber(rt::OutputFile &file, qint32 number)
{
    return file.writeLines(QuoteStandIn, number);
}

bool writeSlide(rt::OutputFile &file, int i, const QString &fileLine, const QString &sound,
                const QString &texture)
{
    return file.writeLines(QuoteStandIn, fileLine, SlideDescription[i], SlideTransition[i], sound,
                           SlidePosition[i], SlideX[i], SlideY[i], SlideEnlarge[i], SlideShrink[i],
                           SlideTime[i], SlideColorIndex[i], SlideColor[i], texture,
                           SlideDescOptions[i]);
}

bool writePlayListStart(rt::OutputFile &file, const ShowOptions &o)
{
    return writeText(file, PlayListMarker) &&
           writeText(file, QString::fromLatin1(o.PlayListRandom ? "1" : "0")) &&
           writeText(file, PlayListReserved1) && writeText(file, PlayListReserved2);
}

bool writeHeader(rt::OutputFile &file, const ShowOptions &o, const QString &soundLine)
{
    const auto flag = [](bool value) { return value ? -1 : 0; };
    const QString mouse = QString::fromLatin1(o.LMousePrev ? "1" : "0") +
                          QString::fromLatin1(o.RMouseNext ? "1" : "0");
    return writeText(file, Magic) && writeText(file, Version30) && writeNumber(file, o.SoundMode) &&
           writeText(file, soundLine) && writeNumber(file, o.CDTrack) &&
           writeNumber(file, flag(o.SoundLoop)) && writeNumber(file, o.SlideInterval) &&
           writeNumber(file, flag(o.RandomSlides)) && writeNumber(file, flag(o.ShowFilenames)) &&
           writeNumber(file, flag(o.ShowDescription)) && writeNumber(file, flag(o.LoopSlideShow)) &&
           writeNumber(file, flag(o.AnimateGIF89)) && writeNumber(file, flag(o.ShowToolbar)) &&
           writeText(file, o.ShowComment) && writeNumber(file, flag(o.EnableTransitions)) &&
           writeNumber(file, flag(o.ClearTransition)) &&
           writeNumber(file, flag(o.RandomTransitions)) &&
           writeNumber(file, flag(o.UseSlideIntervals)) &&
           writeText(file, QString::number(o.TransitionSpeed)) &&
           writeText(file, QString::fromLatin1(o.SlideIgnoreError ? "1" : "0")) &&
           writeText(file, mouse) && writeNumber(file, flag(o.DontRestartSound)) &&
           writeText(file, o.ShowReserved);
}

QString errorText(int error)
{
    return rt::errorText(error);
}

} // namespace ModuleSlides::format
