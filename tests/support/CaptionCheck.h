#pragma once

// Whether a window shows its captions whole: every label, button, check box, option button,
// frame title, tab and combo box text fits the room the window gives it, shows its access key
// as an underline (never a literal "&"), and every picture button (one without a caption)
// shows a picture. The window is checked as it stands and on each page of each of its tab
// controls, in the dialog font the programs use (forms::dialogFont).
//
//     const QStringList faults = captionFaults(window);
//     EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
//
// Each fault names the window, the control and both widths:
//     "frmPreferences: CheckResizeForm "Resize Main Viewing Window..." needs 251 px, has 230"

#include "LaunchRecorder.h"
#include "WindowTour.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>

class QWidget;

struct CaptionCheckOptions
{
    // Controls whose text is data of this machine (a folder, a device name), not a caption:
    // their width is not the design's to promise. Object names.
    QSet<QString> dataTexts;
    // List boxes whose entries are the program's own names (a list of effects): each entry
    // must fit the list's width. Object names.
    QSet<QString> captionLists;
};

QStringList captionFaults(QWidget &window, const CaptionCheckOptions &options = {});

// The faults of many windows, each told once, with the way the window was reached.
class CaptionReport
{
public:
    explicit CaptionReport(CaptionCheckOptions options = {}) : m_options(std::move(options)) {}

    void check(QWidget &window, const QString &route);
    bool clean() const { return m_faults.isEmpty(); }
    std::string text() const { return m_faults.join(u'\n').toStdString(); }

private:
    CaptionCheckOptions m_options;
    QSet<QString> m_seen;
    QStringList m_faults;
};

// Whether the programs' dialog font is the one the layouts are measured in; empty when it
// is, else why not (the stand-in face is not installed on this machine).
QString dialogFontMissing();

// The test of a program's windows: loads and shows each (WindowTour.h visitForms), checks it
// on each tab page, and fails naming every fault; skips, saying why, where the dialog font is
// not the one the layouts are measured in. Programs the windows start are only recorded.
template <class... Windows> void expectWholeCaptions(CaptionCheckOptions options = {});

template <class... Windows> void expectWholeCaptions(CaptionCheckOptions options)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    LaunchRecorder launches;
    CaptionReport report(std::move(options));
    visitForms<Windows...>(
        [&report](QWidget &window, const QString &route) { report.check(window, route); });
    EXPECT_TRUE(report.clean()) << report.text();
}
