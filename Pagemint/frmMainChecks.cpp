// The checks before a publish: every option is tidied (trimmed, completed, defaulted) and tested
// in a fixed order; the first one that fails brings its tab to the front, says why and takes
// the focus. Graphics that cannot be found, a doubtful e-mail address, an empty image list and
// missing images are asked about instead. What the checks tidy stays in the controls.

#include "frmMain.h"

#include "EditorControls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "PageText.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "TabControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using EditorControls::setFocusIfPossible;
using MainModule::CrLf2;
using Pagemint::IsTextAllowed;
using namespace EditorState;

namespace {

// Character classes of IsTextAllowed.
enum TextClass : int {
    // The number is what IsTextAllowed receives, so it has to agree with that function's own
    // numbering. Reordering the entries would silently test a field against another set of
    // characters.
    FileNames = 0,
    GraphicPaths = 1,
    PageTexts = 2,
    Colors = 3,
    EmailForm = 4,
    WebAddress = 5
};

// Only blanks go; line breaks and tabs stay.
QString trimBlanks(const QString &text)
{
    // The part to keep is the half-open range from first to last. For "  a b " (six characters)
    // first stops at 2 and last at 5, so mid(2, 3) gives "a b" with its inner blank. A text of
    // blanks alone ends with both equal and gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    // The test against first stops this loop when nothing but blanks was found, so last cannot run
    // below first.
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// Declared without a body: each kind of control needs its own specialization, because the text is
// read and written through different calls. Another widget type compiles here but fails to link.
template <class Box> void trim(Box *box);
template <> void trim(QLineEdit *box)
{
    const QString trimmed = trimBlanks(box->text());
    // The text is written back only if it changed. An unneeded setText would move the cursor, drop
    // the undo history and signal a change that never happened.
    if (trimmed != box->text())
        box->setText(trimmed);
}
template <> void trim(QComboBox *box)
{
    const QString trimmed = trimBlanks(box->currentText());
    // The typed text is replaced and not the chosen list entry, so the combo box has to be
    // editable; setEditText has no effect on one that is not.
    if (trimmed != box->currentText())
        box->setEditText(trimmed);
}
template <> void trim(QPlainTextEdit *box)
{
    const QString trimmed = trimBlanks(box->toPlainText());
    // As with the line edit, an unchanged text is left alone: setPlainText resets the cursor and
    // the undo history.
    if (trimmed != box->toPlainText())
        box->setPlainText(trimmed);
}

const QString SelectColor = QStringLiteral("Select another color and then try again...");
const QString ChooseGraphic =
    QStringLiteral("Choose another and/or correct the filename and then try again...");

// This is only the wording for the two messages about file name characters. The test itself is
// IsTextAllowed with FileNames, so changing this list does not change what is accepted.
QString invalidNameCharacters()
{
    return QStringLiteral(".. <  > \" = ; * , ? +");
}

} // namespace

// Returns true only when the last test has been passed. The order matters because later steps read
// what earlier ones completed: the page name falls back on the finished file name, and the
// full-size colours on the header colours. A false result does not undo the tidying done up to
// that point.
bool frmMain::ValidatePageOptions()
{
    // Returns false in every case, so that a failed test can be reported and the whole check left
    // with a single return statement.
    const auto refuse = [this](int tab, QWidget *field, const QString &first,
                               const QString &second) {
        SSTab1->setTab(tab);
        // Pending events are handled before the message opens, so that the tab with the faulty
        // field is already drawn behind it.
        forms::DoEvents();
        forms::MsgBox(first + CrLf2 + second, forms::vbOKOnly | forms::vbExclamation);
        // The focus is set last, when the message is closed and the field's tab is in front.
        setFocusIfPossible(field);
        return false;
    };
    // A graphic that cannot be found: Yes goes on without it, No stops at the field.
    const auto graphic = [this](int tab, QLineEdit *field, const QString &missing,
                                const QString &invalid) {
        trim(field);
        // Graphics are optional, so an empty field skips the search and raises no question.
        if (!field->text().isEmpty() && !EditorStartup::fileFound(field->text())) {
            if (forms::MsgBox(missing + CrLf2 +
                                  QStringLiteral("Continue without using specified file?"),
                              forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
                // The tab changes only after the answer No. With Yes the user stays on the tab
                // that was in front.
                SSTab1->setTab(tab);
                setFocusIfPossible(field);
                return false;
            }
            // Going on without the file means emptying the field, so the missing path does not
            // stay behind as an option. The character test below then looks at the empty text.
            field->clear();
        }
        // This comes after the search, so it also covers a path whose file does exist but whose
        // name has characters that are not accepted.
        if (!IsTextAllowed(field->text(), GraphicPaths)) {
            SSTab1->setTab(tab);
            forms::DoEvents();
            forms::MsgBox(invalid + CrLf2 + ChooseGraphic, forms::vbOKOnly | forms::vbExclamation);
            setFocusIfPossible(field);
            return false;
        }
        return true;
    };
    // emptyPosition is the list row that replaces an empty colour; a negative one leaves the field
    // empty. The lambda holds refuse by reference, which is fine as long as both stay local to
    // this function.
    const auto color = [&refuse](int tab, QComboBox *combo, int emptyPosition,
                                 const QString &invalid) {
        trim(combo);
        // Both the index and the edit text are set, so the list position and the visible text
        // agree. With position 1, an empty field shows the text of the second row. The row has to
        // exist, since itemText gives an empty string for a row outside the list.
        if (combo->currentText().isEmpty() && emptyPosition >= 0)
            combo->setCurrentIndex(emptyPosition),
                combo->setEditText(combo->itemText(emptyPosition));
        if (!IsTextAllowed(combo->currentText(), Colors))
            return refuse(tab, combo, invalid, SelectColor);
        return true;
    };

    // 1: the main page file name.
    trim(txtPageFilename);
    // An empty name is handed to the default name command first; the text is read again below, so
    // whatever that command put in the box gets the same treatment as a typed name.
    if (txtPageFilename->currentText().isEmpty())
        CmdDefaultIndex_Click();
    {
        // Blanks inside the name go as well, not just those at the ends. The ending is compared in
        // upper case but the name keeps its own case: "my page.Html" becomes "mypage.Html", while
        // "index.php" becomes "index.php.htm".
        QString name = txtPageFilename->currentText();
        name.remove(u' ');
        const QString upper = name.toUpper();
        if (!upper.endsWith(QStringLiteral(".HTM")) && !upper.endsWith(QStringLiteral(".HTML")) &&
            !upper.endsWith(QStringLiteral(".SHTML")))
            name += QStringLiteral(".htm");
        // The finished name goes back into the box because the tests and steps below read the
        // control and not this local variable.
        if (name != txtPageFilename->currentText())
            txtPageFilename->setEditText(name);
    }
    if (!IsTextAllowed(txtPageFilename->currentText(), FileNames))
        return refuse(HeaderTab, txtPageFilename,
                      QStringLiteral("The thumbnail page filename that was specified contains "
                                     "invalid characters.  Enter a new name that does not contain "
                                     "the following characters:"),
                      invalidNameCharacters());
    // 2: the page name.
    trim(txtPageName);
    // This has to follow step 1: the fallback is the completed file name, extension included, such
    // as "index.htm".
    if (txtPageName->text().isEmpty())
        txtPageName->setText(txtPageFilename->currentText());
    if (!IsTextAllowed(txtPageName->text(), PageTexts))
        return refuse(HeaderTab, txtPageName,
                      QStringLiteral("The specified web page name contains invalid characters."),
                      QStringLiteral("Choose another name and then try again..."));
    // 3 to 7: the header's logo, colours and texture.
    if (!graphic(
            HeaderTab, txtLogoFile,
            QStringLiteral("The logo file that was specified could not be found."),
            QStringLiteral("The specified web page logo file/path contains invalid characters.")))
        return false;
    // An empty header background takes row 0 of its list and an empty header text row 1, so the
    // two do not fall back on the same row.
    if (!color(
            HeaderTab, ComboHeadBack, 0,
            QStringLiteral("The specified header background color contains invalid characters.")))
        return false;
    // Runs only once the colour text has been accepted. The value holds red in its lowest byte,
    // then green, then blue, the reverse of the usual web order: 0x0080FF gives red 255, green 128
    // and blue 0.
    setHeaderBackColor(
        QColor(int(Pagemint::GetColorValue(ComboHeadBack->currentText()) & 0xFF),
               int((Pagemint::GetColorValue(ComboHeadBack->currentText()) >> 8) & 0xFF),
               int((Pagemint::GetColorValue(ComboHeadBack->currentText()) >> 16) & 0xFF)));
    if (!color(HeaderTab, ComboHeadText, 1,
               QStringLiteral("The specified header text color contains invalid characters.")))
        return false;
    if (!graphic(
            HeaderTab, txtHeadTexture,
            QStringLiteral("The header background texture that was specified could not be found."),
            QStringLiteral("The specified header background texture file/path contains "
                           "invalid characters.")))
        return false;
    // 8: the additional header and footer texts keep their markup; their signs become entities.
    for (QPlainTextEdit *box : {txtHeaderHTML, txtFooterHTML}) {
        trim(box);
        // Neither text can be refused here; characters are converted instead of tested. The result
        // goes back into the box, so the next check passes already converted text through the same
        // function.
        const QString encoded = Pagemint::EncodeSpecialCharacters(box->toPlainText());
        if (encoded != box->toPlainText())
            box->setPlainText(encoded);
    }
    // 9: the e-mail address.
    trim(txtEmail);
    if (!IsTextAllowed(txtEmail->text(), EmailForm)) {
        // Yes keeps the address as typed, No empties the field and goes on, and anything else,
        // such as Cancel, ends the check at the field.
        DialogResult = forms::MsgBox(
            QStringLiteral("The e-mail address that was specified does not appear to be valid:") +
                CrLf2 + txtEmail->text() + CrLf2 + QStringLiteral("Include this address anyway?"),
            forms::vbYesNoCancel | forms::vbQuestion);
        if (DialogResult == forms::vbNo) {
            txtEmail->clear();
        } else if (DialogResult != forms::vbYes) {
            SSTab1->setTab(FooterTab);
            setFocusIfPossible(txtEmail);
            return false;
        }
    }
    // 10 to 12: the footer's graphics and home page.
    if (!graphic(
            FooterTab, txtEmailGraphic,
            QStringLiteral("The e-mail address graphic that was specified could not be found."),
            QStringLiteral("The specified e-mail graphic file/path contains invalid characters.")))
        return false;
    trim(txtHomeURL);
    // Only the characters of the address are tested. The page is not looked up, and an empty field
    // is not filled in.
    if (!IsTextAllowed(txtHomeURL->text(), WebAddress))
        return refuse(FooterTab, txtHomeURL,
                      QStringLiteral("The specified home page URL contains invalid characters."),
                      QStringLiteral("Correct the URL (link) and then try again..."));
    if (!graphic(
            FooterTab, txtHomeGraphic,
            QStringLiteral("The home page link graphic that was specified could not be found."),
            QStringLiteral("The specified home page graphic file/path contains invalid "
                           "characters.")))
        return false;
    // 13: an empty image list.
    if (ListImages->count() == 0) {
        // The tab comes to the front before the question, so the user sees the empty list it is
        // about.
        SSTab1->setTab(ImagesTab);
        if (forms::MsgBox(QStringLiteral("No images have been added to the image list yet.") +
                              CrLf2 + QStringLiteral("Add images to the list now?"),
                          forms::vbYesNo | forms::vbQuestion) == forms::vbYes) {
            // The pointer goes back to normal first, since the picker command does nothing while
            // the form is busy and sets its own hourglass.
            forms::setMousePointer(forms::vbDefault);
            mnuSelectFolder_Click();
            if (ListImages->count() > 0) {
                // The command that was under way is started afresh according to PublishMode, now
                // with images in the list. If the picker added none, nothing is restarted.
                if (PublishMode == PublishCreate)
                    mnuCreate_Click();
                else if (PublishMode == PublishPreview)
                    mnuPreviewWeb_Click();
                else
                    mnuViewHTML_Click();
            }
        }
        // The result is false even after images were added: the restarted command has done its own
        // run by now, and true would let the first one carry on as well. An empty list therefore
        // never gets past this point.
        return false;
    }
    // 14: duplicates.
    if (!RemoveDuplicateImages())
        return false;
    // 15: images gone from the disk; the first one asked about ends this test.
    for (int i = 0; i < ListImages->count(); ++i) {
        const QString path = ListImages->item(i)->text();
        // Files that are found are passed over in silence. The duplicates are gone by now, so each
        // path is looked up at most once.
        if (EditorStartup::fileFound(path))
            continue;
        if (forms::MsgBox(QStringLiteral("The following image file could not be found:") + CrLf2 +
                              path + CrLf2 + QStringLiteral("Continue without the above file?"),
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
            SSTab1->setTab(ImagesTab);
            // The old selection is dropped so that the missing file is the only one selected,
            // ready to be removed.
            ListImages->clearSelection();
            ListImages->item(i)->setSelected(true);
            // NoUpdate moves the current row without touching the selection just made. If the
            // current item changes, ListImages_Click also shows the file's name in the label.
            ListImages->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            return false;
        }
        // One Yes covers the rest of the list. If rows 3 and 7 are missing, a Yes for row 3 means
        // row 7 is not asked about, and both stay in the list.
        break;
    }
    // 16: the thumbnail file characters.
    {
        // Blanks go wherever they stand, so " _ t " becomes "_t". If nothing is left a single
        // underscore is used, so the field is never empty when it is tested.
        QString characters = trimBlanks(txtThumbChar->text());
        characters.remove(u' ');
        if (characters.isEmpty())
            characters = QStringLiteral("_");
        if (characters != txtThumbChar->text())
            txtThumbChar->setText(characters);
    }
    // The same character class and the same list in the message apply as for the page file name in
    // step 1.
    if (!IsTextAllowed(txtThumbChar->text(), FileNames))
        return refuse(ThumbnailsTab, txtThumbChar,
                      QStringLiteral("The thumbnail characters that were specified contain invalid "
                                     "characters.  Enter new data that does not contain the "
                                     "following characters:"),
                      invalidNameCharacters());
    // 17: the full-size page colours, filled from the header's where empty.
    trim(ComboFullBack);
    trim(ComboFullText);
    // Both states are noted before anything is filled in, so that filling one colour cannot change
    // which case applies. If only the background is empty it takes the header background and the
    // chosen text colour stays, and the other way round. If both are empty the header colours
    // command does the work.
    const bool backEmpty = ComboFullBack->currentText().isEmpty();
    const bool textEmpty = ComboFullText->currentText().isEmpty();
    if (backEmpty && textEmpty)
        CmdHeaderColors_Click();
    else if (backEmpty)
        ComboFullBack->setEditText(ComboHeadBack->currentText());
    else if (textEmpty)
        ComboFullText->setEditText(ComboHeadText->currentText());
    // The tests follow the filling, so they cover copied colours as well as typed ones.
    if (!IsTextAllowed(ComboFullBack->currentText(), Colors))
        return refuse(FullscreenTab, ComboFullBack,
                      QStringLiteral("The specified fullscreen background color contains invalid "
                                     "characters."),
                      SelectColor);
    if (!IsTextAllowed(ComboFullText->currentText(), Colors))
        return refuse(FullscreenTab, ComboFullText,
                      QStringLiteral("The specified fullscreen text color contains invalid "
                                     "characters."),
                      SelectColor);
    // 18: the full-size page texture.
    if (!graphic(FullscreenTab, txtFullBackTexture,
                 QStringLiteral("The fullscreen background texture that was specified could not be "
                                "found."),
                 QStringLiteral("The specified fullscreen background texture file/path contains "
                                "invalid characters.")))
        return false;
    // 19: the link colours; an empty one becomes Purple, each of the three alike.
    const std::pair<QComboBox *, const char *> links[] = {
        {ComboLinkColor, "The specified link color contains invalid characters."},
        {ComboVLinkColor, "The specified visited link color contains invalid characters."},
        {ComboALinkColor, "The specified active link color contains invalid characters."}};
    for (const auto &[combo, message] : links) {
        // The three share row 6 for an empty field. The first colour refused ends the whole check,
        // so the link colours after it are then neither trimmed nor filled in.
        if (!color(GlobalTab, combo, 6, QString::fromUtf8(message)))
            return false;
    }
    // 20 to 25: the meta tags.
    trim(txtKeywords);
    // The meta tags use the same character class as the page name. They are trimmed but have no
    // default, so an empty one stays empty.
    if (!IsTextAllowed(txtKeywords->toPlainText(), PageTexts))
        return refuse(MetaTab, txtKeywords,
                      QStringLiteral("The specified keywords contain invalid characters."),
                      QStringLiteral("Remove the keywords and/or the invalid characters and then "
                                     "try again..."));
    trim(txtDescription);
    if (!IsTextAllowed(txtDescription->toPlainText(), PageTexts))
        return refuse(MetaTab, txtDescription,
                      QStringLiteral("The specified description contains invalid characters."),
                      QStringLiteral("Delete the description and/or remove the invalid characters "
                                     "and then try again..."));
    trim(txtAuthorName);
    if (!IsTextAllowed(txtAuthorName->text(), PageTexts))
        return refuse(MetaTab, txtAuthorName,
                      QStringLiteral("The specified author name contains invalid characters."),
                      QStringLiteral("Delete the name and/or remove the invalid characters and "
                                     "then try again..."));
    trim(txtCopyright);
    if (!IsTextAllowed(txtCopyright->text(), PageTexts))
        return refuse(MetaTab, txtCopyright,
                      QStringLiteral("The specified copyright text contains invalid characters."),
                      QStringLiteral("Delete the copyright and/or remove the invalid characters "
                                     "and then try again..."));
    trim(ComboMetaLang);
    // The two combo boxes of this tab are tested by their edit text, so a value typed by hand is
    // checked like one picked from the list.
    if (!IsTextAllowed(ComboMetaLang->currentText(), PageTexts))
        return refuse(
            MetaTab, ComboMetaLang,
            QStringLiteral("The specified Language META Tag contains invalid characters."),
            QStringLiteral("Delete the META Tag and/or remove the invalid characters and "
                           "then try again..."));
    trim(ComboMetaCharset);
    if (!IsTextAllowed(ComboMetaCharset->currentText(), PageTexts))
        return refuse(MetaTab, ComboMetaCharset,
                      QStringLiteral("The specified Character Set META Tag contains invalid "
                                     "characters."),
                      QStringLiteral("Delete the META Tag and/or remove the invalid characters and "
                                     "then try again..."));
    // From here on the controls hold the tidied values, and the caller can read its options from
    // them.
    return true;
}

// Keeps the first of each set of equal paths and the order of the list. The paths are compared as
// exact text, case included: A, B, a, A leaves A, B, a and counts one duplicate. Returns false
// only when the user cancels, and then the list is unchanged.
bool frmMain::RemoveDuplicateImages()
{
    QStringList kept;
    // The set answers quickly whether a path was met before, while the string list beside it keeps
    // the order, which a QSet does not.
    QSet<QString> seen;
    int duplicates = 0;
    for (int i = 0; i < ListImages->count(); ++i) {
        const QString text = ListImages->item(i)->text();
        if (seen.contains(text)) {
            ++duplicates;
            continue;
        }
        seen.insert(text);
        kept << text;
    }
    if (duplicates == 0)
        return true;
    DialogResult = forms::MsgBox(
        rt::Format(duplicates, QStringLiteral("###,###")) +
            QStringLiteral(" duplicate file(s) were found.") + CrLf2 +
            QStringLiteral("These file(s) will be automatically removed from your current image "
                           "list..."),
        forms::vbOKCancel | forms::vbExclamation);
    if (DialogResult == forms::vbCancel)
        return false;
    // clear deletes the items, so the paths must have been copied to kept by now. The selection is
    // lost with them, which is why the label is reset and the count shown again below.
    ListImages->clear();
    addImages(kept);
    forms::DoEvents();
    resetImageFileLabel();
    showFileCount();
    return true;
}
