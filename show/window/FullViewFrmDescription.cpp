// The slide's description over the picture: its text, font and colour, an optional shadow,
// back box and frame, and its place on the screen; the description scroll moves it on.

#include "FullViewFrm.h"

#include "FontSubstitutes.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "SlideLayout.h"
#include "Timer.h"

#include <QFontDatabase>
#include <QLabel>

namespace {

// The suite's own default face; it stands for the desktop's default sans-serif face here.
const QString DefaultFace = QStringLiteral("MS Sans Serif");

// The face that draws a slide's font here: the font itself, or what stands in for it.
QString installedFace(const QString &family)
{
    // ShowSlideDescription takes an empty result to mean that the font is not installed.
    return platform::installedFontFamily(family, ShowWindow::settings.fontInstalled);
}

void setTextColour(QLabel &label, qint32 colour)
{
    // Changing one role in a copy of the palette keeps the label's other colours.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(SlideLayout::fromWindowsColour(colour)));
    label.setPalette(palette);
}

} // namespace

// Takes one of three ways: hide everything, let a running scroll go on with new text, or set up
// font, place, shadow, box and frame from the start. CurrentSlide and m_descStyle must already
// belong to the same slide, since the text comes from one and the settings from the other.
void FullViewFrm::ShowSlideDescription()
{
    using namespace ModuleSlides;
    const auto slide = size_t(CurrentSlide);
    const QString &text = SlideDescription[slide];
    const ShowWindow::DescriptionStyle &d = m_descStyle;
    // Preview mode shows the label even without text; otherwise all four conditions must hold.
    const bool shown =
        ShowWindow::settings.DescPreviewMode ||
        (!text.isEmpty() && MainModule::SlideShowMode && Options.ShowDescription && d.mode != 0);
    if (!shown) {
        TimerDesc->setEnabled(false);
        lblDescription->setVisible(false);
        lblDescription->clear();
        lblDropShadow->setVisible(false);
        lblDropShadow->clear();
        lblDesc3D->setVisible(false);
        lblDescBorder->setVisible(false);
        lblDescBack->setVisible(false);
        // Forgetting the options sends the next description with a non-empty options string
        // through the full setup, even if its settings are the same as before.
        LastDescOptions.clear();
        return;
    }

    // The spaces widen the label, and with it the back box and frame that copy its geometry.
    lblDescription->setText(u' ' + text + u' ');
    const QString &options = SlideDescOptions[slide];
    // Font, position and direction are kept here. Other modes are set up again even with equal
    // options, because the place depends on the size of the new text.
    if (options == LastDescOptions && d.mode == 2) {
        // A run of scrolling slides with the same settings scrolls on without a jump.
        lblDescription->adjustSize();
        if (d.shadow == 1) {
            lblDropShadow->setText(lblDescription->text());
            lblDropShadow->adjustSize();
        }
    } else {
        LastDescOptions = options;
        QString family = installedFace(d.font);
        if (family.isEmpty()) {
            if (!MainModule::ScreenSaverMode) {
                const QString missing = d.font;
                boxWithPointer([&missing] {
                    return forms::MsgBox(
                        QStringLiteral("Unable to locate the font that was specified for the "
                                       "following slide, will use the default instead...") +
                            MainModule::CrLf2 + QStringLiteral("Not Installed: ") + missing,
                        forms::vbOKOnly | forms::vbInformation);
                });
                forms::setMousePointer(forms::vbHourglass);
                setFocus();
                forms::DoEvents();
            }
            family = installedFace(DefaultFace);
        }
        QFont font(family);
        // Qt does not accept a point size of 0 or less, so a size of 0 becomes 1.
        font.setPointSize(qMax<int>(1, d.size));
        // Style 0 is plain, 1 italic, 2 bold, and any other value both.
        font.setItalic(d.style != 0 && d.style != 2);
        font.setBold(d.style != 0 && d.style != 1);
        lblDescription->setFont(font);
        setTextColour(*lblDescription, d.foreColor);
        // Must follow the font and text, because the placing below works from the label's size.
        lblDescription->adjustSize();

        const SlideLayout::DescriptionPlace place = SlideLayout::descriptionPlace(
            d.location, windowSize(), lblDescription->size(), [] { return rt::Rnd(); });
        lblDescription->move(place.left, place.top);
        DescDirX = place.dirX;
        DescDirY = place.dirY;

        if (d.shadow == 1) {
            lblDropShadow->setText(lblDescription->text());
            lblDropShadow->setFont(font);
            setTextColour(*lblDropShadow, d.shadowColor);
            lblDropShadow->adjustSize();
            ShadowStep = SlideLayout::shadowStep(d.shadowDirection);
            // The added 1 keeps the shadow visible at distance 0. With distance 2 and step (1,
            // -1), a label at (100, 200) gets its shadow at (103, 197).
            lblDropShadow->move(lblDescription->pos() + (d.shadowDistance + 1) * ShadowStep);
            lblDropShadow->setVisible(true);
        } else {
            lblDropShadow->setVisible(false);
        }

        if (d.useBack != 0) {
            // A back colour of -1 means the background colour the window has at this moment.
            const qint32 colour =
                d.backColor == -1 ? qint32(picBackground->BackColor()) : d.backColor;
            QPalette palette = lblDescBack->palette();
            palette.setColor(QPalette::Window, QColor(SlideLayout::fromWindowsColour(colour)));
            lblDescBack->setPalette(palette);
            lblDescBack->setVisible(true);
            lblDescBack->setGeometry(lblDescription->geometry());
        } else {
            lblDescBack->setVisible(false);
        }

        // Border 0 shows no frame, 1 shows lblDescBorder, and any other value shows lblDesc3D.
        lblDesc3D->setVisible(d.border != 0 && d.border != 1);
        lblDescBorder->setVisible(d.border == 1);
        if (d.border == 1)
            lblDescBorder->setGeometry(lblDescription->geometry());
        else if (d.border != 0)
            lblDesc3D->setGeometry(lblDescription->geometry());
        // Comes after the directions and shadow step are set, because the slot reads them from the
        // window.
        if (companions.descriptionPlaced)
            companions.descriptionPlaced();
    }

    TimerDesc->setEnabled(d.mode == 2);
    // Each raise() puts its label above the one before, so the text ends up on top, with the
    // shadow just beneath it.
    for (QLabel *label : {lblDescBack, lblDescBorder, lblDesc3D, lblDropShadow, lblDescription})
        label->raise();
    lblDescription->setVisible(true);
}
