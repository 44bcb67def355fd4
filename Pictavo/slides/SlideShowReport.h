#pragma once

// The figures of the slide show information report: the loaded show's file size, its sounds,
// its slides, its background textures and its running time, as the texts the information
// dialog shows. A file used several times is measured once; files that cannot be measured are
// counted as missing (slides, textures) or add nothing (sounds).
//
// The report reads the loaded show's per-slide arrays (ModuleSlides: SlideSound, SlideTexture,
// SlideTime, PlayList, PlayListCount) for the View List's lines 0 to N - 1; the show's other
// values come in ShowFacts, so the caller decides where they are taken from.

#include <QString>
#include <QStringList>

namespace SlideShowReport {

struct ShowFacts
{
    QString showPath;  // lblFilename: a full path, or "Untitled.PXS"
    QStringList lines; // the View List's lines, slide paths full or relative to the show folder
    int soundMode = 0; // 0 none, 1 one sound file, 2 CD audio, 3 per slide and play list
    QString soundFile;
    bool usePlayList = false;
    bool useSlideIntervals = false;
    int slideInterval = 0; // seconds, 0 no timer
};

// The texts, one for each label of the dialog they go to.
struct Report
{
    QString size;         // lblSize
    QString soundFile;    // lblSoundFile
    QString soundSize;    // lblSoundSize
    QString textureFiles; // lblTextureFiles
    QString textureSize;  // lblTextureSize
    QString numSlides;    // lblNumSlides
    QString totalSlide;   // lblTotalSlide
    QString totalSize;    // lblTotalSize
    QString estTime;      // lblEstTime
};

Report build(const ShowFacts &facts);

// The running time alone: "No slides are in slide show.", "Time interval not specified." or
// "T seconds  (M minutes)".
QString runningTime(const ShowFacts &facts);

} // namespace SlideShowReport
