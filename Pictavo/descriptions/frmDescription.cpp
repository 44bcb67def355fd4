// The slide description editor's life cycle (loading, showing a slide, Next and Previous, OK,
// Cancel, closing) and its Description tab with the insert and clear commands.

#include "frmDescription.h"

#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideLayout.h"
#include "SlideLoadFrm.h"
#include "TabControl.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

using namespace MainModule;

namespace {

// Edits the description and display options of one slide at a time, directly in the show's shared
// arrays. Showing a slide unpacks its options string into the shared SlideDesc values and from
// there into the controls; leaving it packs the controls back the same way. Typed text lives in
// the box alone until it is stored, so commands that read or write the arrays store it first.
// Copies taken on loading let Cancel put the show back. OK, Cancel and any other way of closing
// meet in one unload step that runs once.
const QString Title = QStringLiteral("Pictavo");

int inform(const QString &text)
{
    return forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// The answer is also left in the shared DialogResult, which replaces what an earlier box stored
// there.
int ask(const QString &text)
{
    DialogResult = forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion, Title);
    return DialogResult;
}

// Blanks only: the description's own line breaks are kept.
QString trimBlanks(const QString &text)
{
    // The two ends move towards each other and stop when they meet, so a text of blanks alone
    // gives an empty string. "  a b " becomes "a b".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

// Returns a reference into the show itself, so an assignment changes the show at once. The index
// is not checked: callers keep it below slideCount().
QString &description(int slide)
{
    return ModuleSlides::SlideDescription[size_t(slide)];
}

QString &options(int slide)
{
    return ModuleSlides::SlideDescOptions[size_t(slide)];
}

int slideCount()
{
    // A show started from the editor's toolbar description may not have counted its slides:
    // its filled slides are then the show.
    const int count =
        ModuleSlides::SlideCount > 0 ? ModuleSlides::SlideCount : ModuleSlides::slideEnd();
    // The clamp keeps every index below the count inside the fixed number of slides.
    return std::clamp<int>(count, 0, ModuleSlides::MaxSlides);
}

// The editor's show caption, "Untitled.PXS" for a show not saved yet.
QString editorCaption()
{
    SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    return editor ? editor->lblFilename->text() : SlideLoadFrm::UntitledMarker;
}

// Removes the file name by length and keeps the separator: with "a.PXS" as the name part,
// "C:\Shows\a.PXS" gives "C:\Shows\". A bare file name gives an empty string.
QString folderPart(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

} // namespace

// Fills the lists, shows the slide selected in the editor and takes the copies that Cancel needs.
void frmDescription::Form_Load()
{
    ClosedByButton = false;
    SavedDescUseBack = SlideDescUseBack;
    SavedDescShadow = SlideDescShadow;

    ComboLocation->addItems(locationTexts());
    ComboLocation->setCurrentIndex(0);
    // Entry i stands for i + 1 pixels, so index 0 is 1 pixel and index 49 is 50.
    for (int pixels = 1; pixels <= 50; ++pixels)
        ComboDistance->addItem(QString::number(pixels));
    ComboDistance->setCurrentIndex(0);

    CheckDescriptions->setChecked(ShowDescription);

    int selected = 0;
    if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find())
        selected = editor->selectedSlide();
    const int count = slideCount();
    // The editor's selection may lie past the last slide: with 5 slides and a selection of 7,
    // slide 4 is shown. An empty show uses index 0.
    CurrentSlide = count > 0 ? std::min(selected, count - 1) : 0;
    ShowFormData();

    // Covers just the slides counted now, and CmdCancel_Click restores exactly this many. It has
    // to be taken before the user can change anything.
    BackupSlideDescription.assign(ModuleSlides::SlideDescription.begin(),
                                  ModuleSlides::SlideDescription.begin() + count);
    BackupSlideDescOptions.assign(ModuleSlides::SlideDescOptions.begin(),
                                  ModuleSlides::SlideDescOptions.begin() + count);

    // With one slide or none there is nothing to step to or apply to, so the commands for the
    // whole show are switched off and inserts go to the current slide.
    if (count <= 1) {
        CmdClearAll->setEnabled(false);
        CmdNext->setEnabled(false);
        CmdPrevious->setEnabled(false);
        CmdSetAll->setVisible(false);
        CmdSetBack->setVisible(false);
        CmdAllShadow->setVisible(false);
        OptionAll->setEnabled(false);
        OptionCurrent->setChecked(true);
    }
    forms::setMousePointer(forms::vbDefault);
}

QString frmDescription::showFolder() const
{
    return folderPart(editorCaption());
}

// A colon marks a full path: "C:\Pics\a.jpg" is used as it stands, while "a.jpg" is looked for in
// the show's folder.
QString frmDescription::slidePath(int slide) const
{
    const QString &file = ModuleSlides::SlideFile[size_t(slide)];
    return file.contains(u':') ? file : showFolder() + file;
}

// Loads the current slide into the form. It overwrites the box and the controls without storing
// them, so a caller that wants to keep the edits must run storeCurrentSlide first.
void frmDescription::ShowFormData()
{
    // Raised for as long as the controls are being filled, so that changes made by this method can
    // be told from the user's own.
    m_showingSlide = true;
    FrameDesc->setTitle(QStringLiteral("Editing description for slide ") +
                        rt::Format(double(CurrentSlide + 1), QStringLiteral("###,###")) +
                        QStringLiteral(":"));
    // SlideDescMode still belongs to the options parsed last, since the new slide's are parsed
    // further down. The background and shadow choices of a mode other than 0 are remembered here
    // for Form_Unload.
    if (SlideDescMode > 0) {
        SavedDescUseBack = SlideDescUseBack;
        SavedDescShadow = SlideDescShadow;
    }
    Text1->setPlainText(description(CurrentSlide));
    selectAllText();
    if (SSTab1->tab() == 0)
        Text1->setFocus();
    lblFilename->setText(slidePath(CurrentSlide));

    // Replaces the shared SlideDesc values with this slide's; everything below reads them, so it
    // cannot move further down.
    ParseDescOptionsString(options(CurrentSlide));

    // Stored numbers are clamped before they serve as an index, here and for the shadow distance
    // and direction below.
    ComboLocation->setCurrentIndex(std::clamp<int>(SlideDescLoc, 0, 21));
    SliderSpeed->setValue(SlideDescSpeed);
    // The style holds two flags in one number: 2 sets the first, 1 sets the second, 3 sets both
    // and 0 neither.
    applySampleFont(SlideDescFont, SlideDescSize, SlideDescStyle >= 2,
                    SlideDescStyle == 1 || SlideDescStyle == 3);
    setForeColor(QColor(SlideLayout::fromWindowsColour(SlideDescForeColor)));
    CheckFontBack->setChecked(SlideDescUseBack != 0);
    // A colour of -1 means that the slide has no back colour of its own. The click handlers are
    // called directly because setChecked does not emit clicked.
    if (SlideDescBackColor != -1) {
        OptionCBack->setChecked(true);
        OptionCBack_Click();
    } else {
        OptionSBack->setChecked(true);
        OptionSBack_Click();
    }
    CheckFontBack_Click();
    if (SlideDescBorder == 0) {
        CheckBorder->setChecked(false);
    } else {
        CheckBorder->setChecked(true);
        // 1 is the plain border and any other value except 0 is the 3D box. Without a border the
        // 3D choice is left as it was.
        Check3DBox->setChecked(SlideDescBorder != 1);
    }
    CheckShadow->setChecked(SlideDescShadow != 0);
    ComboDistance->setCurrentIndex(std::clamp<int>(SlideDescShadDist, 0, 49));
    QRadioButton *direction[] = {OptionTL, OptionTR, OptionBL, OptionBR};
    direction[std::clamp<int>(SlideDescShadDir, 0, 3)]->setChecked(true);
    setShadowColor(QColor(SlideLayout::fromWindowsColour(SlideDescShadColor)));
    ShowDropShadow();

    Text1->setPlainText(trimBlanks(Text1->toPlainText()));
    updateDropCaptions();

    // Comes after the other controls are filled, and any mode other than 0 and 1 is shown as
    // scrolling.
    if (SlideDescMode == 0) {
        OptionOverlay->setChecked(true);
        OptionOverlay_Click();
    } else if (SlideDescMode == 1) {
        OptionLocation->setChecked(true);
        OptionLocation_Click();
    } else {
        OptionScroll->setChecked(true);
        OptionScroll_Click();
    }
    // Setting the text again above has dropped the first selection, so it is made once more.
    selectAllText();
    m_showingSlide = false;
}

// The shadow sample shows the description itself, or "Drop Shadow" while that is blank. Both
// labels must carry the same text, as together they form the sample.
void frmDescription::updateDropCaptions()
{
    const QString text = trimBlanks(Text1->toPlainText());
    lblDropFont->setText(text.isEmpty() ? QStringLiteral("Drop Shadow") : text);
    lblDropShadow->setText(lblDropFont->text());
}

void frmDescription::selectAllText()
{
    QTextCursor cursor = Text1->textCursor();
    cursor.select(QTextCursor::Document);
    Text1->setTextCursor(cursor);
}

// Writes the form back into the show. SaveDescOptions has to come first: GetDescOptionsString
// takes no arguments and packs the shared values that it has just updated.
void frmDescription::storeCurrentSlide()
{
    description(CurrentSlide) = trimBlanks(Text1->toPlainText());
    SaveDescOptions();
    options(CurrentSlide) = GetDescOptionsString();
}

// Stores the slide, then moves on and wraps from the last slide to the first: with 5 slides, index
// 4 goes to 0. The busy test turns away a click that DoEvents delivers while another command is at
// work.
void frmDescription::CmdNext_Click()
{
    if (forms::isBusy() || slideCount() == 0)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    storeCurrentSlide();
    CurrentSlide = CurrentSlide + 1 >= slideCount() ? 0 : CurrentSlide + 1;
    ShowFormData();
    forms::setMousePointer(forms::vbDefault);
}

void frmDescription::CmdPrevious_Click()
{
    if (forms::isBusy() || slideCount() == 0)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    storeCurrentSlide();
    // Wraps the other way: with 5 slides, index 0 goes to 4.
    CurrentSlide = CurrentSlide == 0 ? slideCount() - 1 : CurrentSlide - 1;
    ShowFormData();
    forms::setMousePointer(forms::vbDefault);
}

// Clears the text both in the show and in the box, and leaves the slide's options alone.
void frmDescription::CmdClear_Click()
{
    if (Text1->toPlainText().isEmpty()) {
        inform(QStringLiteral("This description is already blank..."));
        return;
    }
    description(CurrentSlide).clear();
    Text1->clear();
    Text1->setFocus();
}

void frmDescription::CmdClearAll_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // DoEvents and the message boxes can let events in, so the form is disabled until the work is
    // done. Each way out has to enable it again.
    setEnabled(false);
    // Stored first so that text typed but not yet saved counts in the test for something to clear.
    description(CurrentSlide) = trimBlanks(Text1->toPlainText());
    bool any = false;
    for (int i = 0; i < slideCount() && !any; ++i)
        any = !description(i).isEmpty();
    if (!any) {
        inform(QStringLiteral("There are no descriptions to clear..."));
        setEnabled(true);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (ask(QStringLiteral("You are about to clear ALL of the image descriptions for this slide "
                           "show.") +
            CrLf2 + QStringLiteral("Are you sure?")) == forms::vbYes) {
        // Empties every slot of the array, not just the counted slides. The options stay as they
        // are, and Cancel can still bring the texts back.
        std::fill(ModuleSlides::SlideDescription.begin(), ModuleSlides::SlideDescription.end(),
                  QString());
        Text1->clear();
    }
    selectAllText();
    Text1->setFocus();
    setEnabled(true);
    forms::setMousePointer(forms::vbDefault);
}

// Builds a line with date, size and folder. If the file is missing, the current slide gets a
// message, while a run over all slides gets an empty string, which insert skips.
QString frmDescription::fileInformation(const QString &path, bool current)
{
    // Only normal files count: a hidden or system file is as missing as one that is not there.
    if (path.isEmpty() || rt::Dir(path).isEmpty()) {
        return current ? QStringLiteral(
                             "Selected file could not be found, unable to get information...")
                       : QString();
    }
    // Stays as the start of the line if the date cannot be read; the size and path are still added
    // where available.
    QString text = QStringLiteral("Error getting file information...");
    rt::Error error;
    const QDateTime written = rt::FileDateTime(path, &error);
    if (!error.failed())
        text = QStringLiteral("File Date: ") + rt::Format(written);
    const qint64 size = rt::FileLen(path, &error);
    if (!error.failed())
        text += QStringLiteral(" - File Size: ") +
                rt::Format(double(size), QStringLiteral("###,###")) + QStringLiteral(" bytes.");
    text += QStringLiteral(" - File Path: ") + folderPart(path);
    return trimBlanks(text);
}

// Returns the text to insert for one slide without changing the show. For a file name, the current
// slide uses the given path and the others use their entry in SlideFile.
QString frmDescription::insertText(Insert what, int slide, const QString &path, bool current) const
{
    switch (what) {
    case Insert::Filename: {
        QString name =
            ModuleIO::GetFileNamePart(current ? path : ModuleSlides::SlideFile[size_t(slide)]);
        if (!SlideShowFileExt && name.size() >= 4) {
            // Takes off the extension by length: "photo.jpg" loses ".jpg", and "photo.jpeg"
            // becomes "photo." and then loses the point as well.
            name.chop(4);
            if (name.endsWith(u'.'))
                name.chop(1);
        }
        return name;
    }
    case Insert::FileInfo:
        return fileInformation(path, current);
    case Insert::FileDesc:
        DialogReturn = GetFileDescription(path);
        return DialogReturn;
    }
    return {};
}

// Adds a file name, file information or a file's own description to the current slide or to all of
// them. For the current slide just the box changes, and the show follows when the slide is stored;
// for all slides the show is changed directly.
void frmDescription::insert(Insert what)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A file's own description goes after the old text, the other kinds before it: "Sunset" with
    // the name "beach" becomes "beach Sunset", and with the description "By the sea" becomes
    // "Sunset By the sea".
    const auto combine = [what](const QString &old, const QString &text) {
        return trimBlanks(what == Insert::FileDesc ? old + u' ' + text : text + u' ' + old);
    };

    if (OptionCurrent->isChecked()) {
        const QString text = insertText(what, CurrentSlide, lblFilename->text(), true);
        if (what == Insert::FileDesc && text.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            inform(QStringLiteral(
                "The selected image does not have a description, nothing to insert..."));
            return;
        }
        const QString old = Text1->toPlainText();
        QTextCursor cursor = Text1->textCursor();
        const qsizetype found = old.indexOf(text);
        // Text that is already there is selected rather than inserted again, so repeating the
        // command does not pile up copies.
        if (found >= 0) {
            cursor.setPosition(int(found));
            cursor.setPosition(int(found + text.size()), QTextCursor::KeepAnchor);
        } else {
            Text1->setPlainText(combine(old, text));
            // Fetched again because setPlainText has replaced the document's contents and reset
            // the cursor.
            cursor = Text1->textCursor();
            if (what == Insert::FileDesc) {
                cursor.select(QTextCursor::Document);
            } else {
                cursor.setPosition(0);
                // Selects the inserted part at the front. The limit is needed because combine
                // trims blanks, so the box can end up shorter than the inserted text.
                cursor.setPosition(
                    std::min<int>(int(text.size()), int(Text1->toPlainText().size())),
                    QTextCursor::KeepAnchor);
            }
        }
        Text1->setTextCursor(cursor);
        Text1->setFocus();
    } else {
        setEnabled(false);
        // The loop below reads the show and not the box, so the typed text must be stored before
        // it starts.
        description(CurrentSlide) = trimBlanks(Text1->toPlainText());
        const QString caption = editorCaption();
        // An unsaved show has no folder yet, so its relative file names are used as they are.
        const QString folder =
            caption == SlideLoadFrm::UntitledMarker ? QString() : folderPart(caption);
        bool anyText = false;
        for (int i = 0; i < slideCount(); ++i) {
            const QString &file = ModuleSlides::SlideFile[size_t(i)];
            const QString path = file.contains(u':') ? file : folder + file;
            const QString text = insertText(what, i, path, false);
            if (text.isEmpty())
                continue;
            anyText = true;
            // A slide that already contains the text is left alone, though it still counts as
            // having had something to insert.
            if (!description(i).contains(text))
                description(i) = combine(description(i), text);
        }
        // The loop may have changed the current slide's description, so the box is loaded from the
        // show again.
        Text1->setPlainText(trimBlanks(description(CurrentSlide)));
        setEnabled(true);
        if (what == Insert::FileDesc && !anyText) {
            forms::setMousePointer(forms::vbDefault);
            inform(QStringLiteral("None of the image and/or movie files in the slide show have "
                                  "descriptions, nothing to insert into the slide show's "
                                  "descriptions..."));
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmDescription::CmdFilename_Click()
{
    insert(Insert::Filename);
}

void frmDescription::CmdFileInfo_Click()
{
    insert(Insert::FileInfo);
}

void frmDescription::CmdFileDesc_Click()
{
    insert(Insert::FileDesc);
}

// Copies the mode, location, speed, font, size, style and text colour of the current slide to all
// slides. Other properties, such as background, border and shadow, keep each slide's own values.
void frmDescription::CmdSetAll_Click()
{
    if (forms::isBusy())
        return;
    if (ask(QStringLiteral("Apply the selected description properties to all of the slides in "
                           "the show?")) != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SaveDescOptions();
    options(CurrentSlide) = GetDescOptionsString();
    if (SlideDescMode != 0) {
        // Held in locals because parsing each slide's string overwrites the shared values they are
        // read from.
        const auto mode = SlideDescMode;
        const auto location = SlideDescLoc;
        const auto speed = SlideDescSpeed;
        const auto font = SlideDescFont;
        const auto size = SlideDescSize;
        const auto style = SlideDescStyle;
        const auto colour = SlideDescForeColor;
        for (int i = 0; i < slideCount(); ++i) {
            ParseDescOptionsString(options(i));
            SlideDescMode = mode;
            SlideDescLoc = location;
            SlideDescSpeed = speed;
            SlideDescFont = font;
            SlideDescSize = size;
            SlideDescStyle = style;
            SlideDescForeColor = colour;
            options(i) = GetDescOptionsString();
        }
    } else {
        // Mode 0 is applied by emptying the options string in every slot, which drops the slides'
        // own settings.
        std::fill(ModuleSlides::SlideDescOptions.begin(), ModuleSlides::SlideDescOptions.end(),
                  QString());
    }
    // The loop leaves the last slide's values in the shared state, so the current slide's are
    // parsed again to match the form.
    ParseDescOptionsString(options(CurrentSlide));
    forms::setMousePointer(forms::vbDefault);
}

// Makes OK hand the show-descriptions choice to the owner's check box instead of the settings
// file. Just the pointer is kept, so the box must still exist when OK is clicked.
void frmDescription::takeDescriptionsChoiceFrom(QCheckBox &ownerBox)
{
    m_ownerDescriptionsBox = &ownerBox;
    CheckDescriptions->setChecked(ownerBox.isChecked());
}

void frmDescription::CmdOK_Click()
{
    // The last slide shown has not been stored by Next or Previous, so it is stored here.
    if (slideCount() > 0)
        storeCurrentSlide();
    if (m_ownerDescriptionsBox) {
        m_ownerDescriptionsBox->setChecked(CheckDescriptions->isChecked());
    } else {
        ShowDescription = CheckDescriptions->isChecked();
        const QString ini = AppPath + QStringLiteral("PICTAVO.INI");
        // Loaded before the value is set, so that the file is saved with its other settings.
        ModuleINI::LoadIniFile(ini);
        ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("ShowDescription"),
                               ShowDescription ? QStringLiteral("True") : QStringLiteral("False"));
        ModuleINI::SaveIniFile(ini);
    }
    // Set on each OK, whether or not a description was changed.
    ModuleSlides::ShowModified = true;
    // Set before done(), so that a close event which follows is not taken for a Cancel.
    ClosedByButton = true;
    DialogResult = 1;
    Form_Unload();
    done(QDialog::Accepted);
}

void frmDescription::CmdCancel_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Must run before Form_Unload, which empties the copies. The loop goes by their size, so it
    // touches just the slides that were backed up.
    for (size_t i = 0; i < BackupSlideDescription.size(); ++i) {
        ModuleSlides::SlideDescription[i] = BackupSlideDescription[i];
        ModuleSlides::SlideDescOptions[i] = BackupSlideDescOptions[i];
    }
    ClosedByButton = true;
    DialogResult = 0;
    Form_Unload();
    done(QDialog::Rejected);
}

// The common end of OK, Cancel and closing. The flag lets the first call do the work and makes
// later ones, such as the one from closeEvent after a button, return at once.
void frmDescription::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    BackupSlideDescription.clear();
    BackupSlideDescOptions.clear();
    SaveDescOptions();
    // In mode 0 the background and shadow choices last remembered are put back before the options
    // are written, so a remembered 1 is written as 1 whatever the form held.
    if (SlideDescMode == 0) {
        SlideDescUseBack = SavedDescUseBack;
        SlideDescShadow = SavedDescShadow;
    }
    WriteDescOptions();
}

void frmDescription::closeEvent(QCloseEvent *event)
{
    // Any other way out than the two buttons is Cancel.
    if (!ClosedByButton)
        CmdCancel_Click();
    Form_Unload();
    event->accept();
}

// Escape arrives here and is treated as Cancel, which ends the dialog itself through done().
void frmDescription::reject()
{
    if (!ClosedByButton)
        CmdCancel_Click();
    else
        QDialog::reject();
}

bool frmDescription::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Keys such as Backspace carry no printable text and pass, so a full box can still be
        // shortened.
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
        // The box holds at most the description limit; a selection typed over makes room.
        if (printable && Text1->toPlainText().size() >= ModuleSlides::DescriptionLimit &&
            !Text1->textCursor().hasSelection())
            return true;
    }
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        selectAllText();
    return QDialog::eventFilter(watched, event);
}

// Acts when the Description tab, tab 0, is left: the text is trimmed and passed to the shadow
// sample, which may have gone out of date while typing.
void frmDescription::SSTab1_Click(int previousTab)
{
    if (previousTab != 0)
        return;
    Text1->setPlainText(trimBlanks(Text1->toPlainText()));
    updateDropCaptions();
}

void frmDescription::CheckDescriptions_Click()
{
    selectAllText();
    Text1->setFocus();
}

void frmDescription::lblFilename_Click()
{
    inform(FrameDesc->title() + CrLf2 + lblFilename->text());
}

void frmDescription::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Puts the shadow distance back to the first entry, 1 pixel.
void frmDescription::Cmd1_Click()
{
    ComboDistance->setCurrentIndex(0);
    ComboDistance->setFocus();
}
