// The option controls that act when the user works with them: the colour combos and their
// Choose buttons, the copy buttons, the Browse and clear buttons, the check boxes that show
// and hide their dependent controls, the text boxes' focus and keys; and the options' value,
// which the page writer, the settings and the importer take and give.

#include "frmMain.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "EditorControls.h"
#include "EditorState.h"
#include "Forms.h"
#include "Keys.h"
#include "PageText.h"
#include "Pointer.h"
#include "frmBrowse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using EditorControls::setFocusIfPossible;
using namespace EditorState;

namespace {

// The sixteen colour codes in the order of the colour names.
const QStringList ColorCodes = {
    QStringLiteral("FFFFFF"), QStringLiteral("000000"), QStringLiteral("C0C0C0"),
    QStringLiteral("808080"), QStringLiteral("800000"), QStringLiteral("FF0000"),
    QStringLiteral("800080"), QStringLiteral("FF00FF"), QStringLiteral("008000"),
    QStringLiteral("00FF00"), QStringLiteral("808000"), QStringLiteral("FFFF00"),
    QStringLiteral("000080"), QStringLiteral("0000FF"), QStringLiteral("008080"),
    QStringLiteral("00FFFF")};

// The lowest byte is red, the next green, the third blue: 0x0080FF gives red 255, green 128 and
// blue 0.
QColor colorOfValue(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// Needs all the controls to exist, and should run once for a form: a second run would add every
// connection again and each handler would act twice.
void frmMain::connectOptionControls()
{
    connect(txtPageName, &QLineEdit::textChanged, this, &frmMain::txtPageName_Change);
    connect(txtPageFilename, &QComboBox::currentTextChanged, this,
            &frmMain::txtPageFilename_Change);
    // The index signal also comes when code changes the position, so applyOptions sets off these
    // handlers just as the user does. Setting the position already shown raises nothing.
    connect(ComboThumbX, &QComboBox::currentIndexChanged, this, &frmMain::ComboThumbX_Click);
    connect(ComboThumbY, &QComboBox::currentIndexChanged, this, &frmMain::ComboThumbY_Click);

    // Each pair ties a combo to its Choose button. The combos must be editable, because
    // setEditText has no effect on one that isn't.
    const std::pair<QComboBox *, QPushButton *> colors[] = {
        {ComboHeadBack, CmdHeadBackColor}, {ComboHeadText, CmdHeadTextColor},
        {ComboFullBack, CmdFullBackColor}, {ComboFullText, CmdFullTextColor},
        {ComboLinkColor, CmdLinkColor},    {ComboVLinkColor, CmdVLinkColor},
        {ComboALinkColor, CmdALinkColor}};
    for (const auto &[combo, button] : colors) {
        // The init capture gives each lambda its own copy of the combo pointer, which stays good
        // after the loop variable is gone. Using this as the context ends the connection with the
        // form.
        connect(combo, &QComboBox::currentTextChanged, this,
                [this, combo = combo] { UpdateColorCombo(*combo); });
        connect(button, &QPushButton::clicked, this,
                [this, combo = combo] { chooseColor(*combo); });
    }
    connect(CmdHeaderColors, &QPushButton::clicked, this, &frmMain::CmdHeaderColors_Click);
    connect(CmdFullTextSize, &QPushButton::clicked, this, &frmMain::CmdFullTextSize_Click);
    connect(CmdGetLinkColor, &QPushButton::clicked, this, &frmMain::CmdGetLinkColor_Click);
    connect(CmdUseLinkColor, &QPushButton::clicked, this, &frmMain::CmdUseLinkColor_Click);

    // The mode beside each button is the one graphicBox turns back into a text box, so a new
    // Browse button needs an entry in both places.
    const std::pair<QPushButton *, int> browse[] = {{CmdLogoGraphic, BrowseLogo},
                                                    {CmdHeadTexture, BrowseHeadTexture},
                                                    {CmdEmailGraphic, BrowseEmailGraphic},
                                                    {CmdFullTexture, BrowseFullTexture},
                                                    {CmdHomeGraphic, BrowseHomeGraphic}};
    for (const auto &[button, mode] : browse)
        connect(button, &QPushButton::clicked, this, [this, mode = mode] { browseGraphic(mode); });

    const std::pair<QPushButton *, QLineEdit *> clears[] = {
        {CmdXName, txtPageName},           {CmdXLogoFile, txtLogoFile},
        {CmdXHeadTexture, txtHeadTexture}, {CmdXEmail, txtEmail},
        {CmdXEmailPic, txtEmailGraphic},   {CmdXHomeURL, txtHomeURL},
        {CmdXHomePic, txtHomeGraphic},     {CmdXFullTexture, txtFullBackTexture},
        {CmdXAuthor, txtAuthorName},       {CmdXCopyright, txtCopyright}};
    for (const auto &[button, box] : clears)
        connect(button, &QPushButton::clicked, this, [this, box = box] { clearText(*box); });

    // toggled comes only when the state really changes. The form's starting visibility must
    // therefore match the starting check marks, as no handler runs to bring them into line.
    connect(CheckCreatedWith, &QCheckBox::toggled, this, &frmMain::CheckCreatedWith_Click);
    connect(CheckFullBorder, &QCheckBox::toggled, this, &frmMain::CheckFullBorder_Click);
    connect(CheckThumBorder, &QCheckBox::toggled, this, &frmMain::CheckThumBorder_Click);
    connect(CheckNoThumbs, &QCheckBox::toggled, this, &frmMain::CheckNoThumbs_Click);

    connect(CmdDefQuality, &QPushButton::clicked, this, &frmMain::CmdDefQuality_Click);
    connect(CmdThumbChar, &QPushButton::clicked, this, &frmMain::CmdThumbChar_Click);
    connect(CmdDefaultIndex, &QPushButton::clicked, this, &frmMain::CmdDefaultIndex_Click);
    connect(CmdDefaultHtm, &QPushButton::clicked, this, &frmMain::CmdDefaultHtm_Click);
    connect(CmdHeadNormal, &QPushButton::clicked, this, &frmMain::CmdHeadNormal_Click);
    connect(CmdFullNormal, &QPushButton::clicked, this, &frmMain::CmdFullNormal_Click);
    connect(CmdDefLinkColors, &QPushButton::clicked, this, &frmMain::CmdDefLinkColors_Click);

    // Each text box selects its whole text when it gets the focus; the two graphic boxes of
    // the Header tab say which of them the preview and explore commands mean.
    for (QWidget *box : std::initializer_list<QWidget *>{
             txtPageName, txtLogoFile, txtHeadTexture, txtHeaderHTML, txtEmail, txtEmailGraphic,
             txtHomeURL, txtHomeGraphic, txtFooterHTML, txtThumbChar, txtFullBackTexture,
             txtDescription, txtKeywords, txtAuthorName, txtCopyright})
        box->installEventFilter(this);
}

// Returning true stops an event before the control sees it. The focus branches only take note and
// let the event go on, so the boxes still handle their focus as usual. ListImages must exist
// before the first filtered event, as its viewport is asked for.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            line->selectAll();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
            text->selectAll();
        // When the focus goes from one of these boxes straight to the other, the first box's
        // FocusOut comes before the second one's FocusIn, so the field ends up naming the new box
        // and not GraphicNone.
        if (watched == txtLogoFile)
            GraphicFieldFocus = GraphicLogo;
        else if (watched == txtHeadTexture)
            GraphicFieldFocus = GraphicHeadTexture;
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtLogoFile || watched == txtHeadTexture)
            GraphicFieldFocus = GraphicNone;
    } else if (watched == ListImages->viewport() &&
               (event->type() == QEvent::MouseButtonPress ||
                event->type() == QEvent::MouseButtonRelease) &&
               static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The right button opens the Images menu and leaves the selection as it is.
        if (event->type() == QEvent::MouseButtonRelease)
            ListImages_MouseUp(forms::vbRightButton);
        // Both press and release are swallowed. The list would change its selection on the press,
        // and the menu, opened on the release, is meant to act on the images chosen before.
        return true;
    } else if (event->type() == QEvent::KeyPress &&
               (watched == txtDescription || watched == txtKeywords)) {
        // No line break can be typed into these two: their texts go into one-line tags.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The main key and the one on the number pad have different codes, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs at every change of a colour combo's text. A code from the table becomes its colour name,
// another complete hex colour gets a leading #, and anything else, such as a half-typed code,
// stays as it is.
void frmMain::UpdateColorCombo(QComboBox &combo)
{
    // The examined text is shared with the nested run that setting the text starts, as the
    // caret position is: the nested run finds nothing to change, so the outer one places it.
    const QString raw = combo.currentText();
    // Blanks, case and a leading # don't matter for the lookup: " #ff0000" is examined as FF0000,
    // found at position 5 and replaced by the name at position 5.
    m_colorText = raw.trimmed().toUpper();
    if (m_colorText.startsWith(u'#'))
        m_colorText.remove(0, 1);
    // ColorCodes and Pagemint::ColorNames are matched by position alone. A change to one list
    // needs the same change in the other, and the names may not be fewer than the codes.
    const int code = ColorCodes.indexOf(m_colorText);
    if (code >= 0) {
        combo.setEditText(Pagemint::ColorNames.at(code));
        return;
    }
    // The raw text is tested here, not the stripped one, so a text that has its # must fail the
    // test. Otherwise the nested run would put another # in front, and so on without end.
    if (raw.size() >= 6 && Pagemint::IsHexColor(raw)) {
        QLineEdit *edit = combo.lineEdit();
        // The caret is noted before the text is set, since setting it moves the caret to the end.
        // One is added for the new #: after typing 12AB34 with the caret at 6, the text is #12AB34
        // and the caret at 7, ready for the next key.
        m_colorCaret = edit ? edit->cursorPosition() : raw.size();
        combo.setEditText(QStringLiteral("#") + raw);
        if (edit)
            edit->setCursorPosition(m_colorCaret + 1);
    }
}

// The colour chosen is written into the combo as text, which runs UpdateColorCombo, so a result
// such as #FF0000 ends up as a colour name like one typed by hand.
void frmMain::chooseColor(QComboBox &combo)
{
    CommonDialog1->setFlags(9);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setHelpContext(450);
    // The dialog opens on the combo's present colour. This is also what makes a cancelled dialog
    // harmless to the colour itself.
    CommonDialog1->setColor(Pagemint::GetColorValue(combo.currentText()));
    CommonDialog1->ShowColor();
    // Cancel leaves the dialog's colour as it started, which is written back all the same.
    combo.setEditText(Pagemint::ColorToHtml(CommonDialog1->Color()));
    // The header background is also kept as a QColor in m_thumbBack; applyOptions refreshes it in
    // the same way.
    if (&combo == ComboHeadBack)
        m_thumbBack = colorOfValue(CommonDialog1->Color());
    setFocusIfPossible(&combo);
}

void frmMain::CmdHeaderColors_Click()
{
    // The texts are copied as they stand, name or code, and each passes through UpdateColorCombo
    // of the receiving combo.
    ComboFullBack->setEditText(ComboHeadBack->currentText());
    ComboFullText->setEditText(ComboHeadText->currentText());
    setFocusIfPossible(ComboFullBack);
}

void frmMain::CmdFullTextSize_Click()
{
    // The position is copied, not the text, so the two size lists must hold the same entries in
    // the same order.
    ComboFullFontSize->setCurrentIndex(ComboFontSize->currentIndex());
    setFocusIfPossible(ComboFullFontSize);
}

void frmMain::CmdGetLinkColor_Click()
{
    ComboLinkColor->setEditText(ComboHeadText->currentText());
    setFocusIfPossible(ComboLinkColor);
}

void frmMain::CmdUseLinkColor_Click()
{
    // Both are taken from ComboLinkColor, so visited and active links look like ordinary ones; the
    // focus goes back to the source and not to a changed combo.
    ComboVLinkColor->setEditText(ComboLinkColor->currentText());
    ComboALinkColor->setEditText(ComboLinkColor->currentText());
    setFocusIfPossible(ComboLinkColor);
}

// Turns a browse mode into the text box that belongs to it. A mode not in the list gives a null
// pointer, which a caller must test before use.
QLineEdit *frmMain::graphicBox(int mode) const
{
    switch (mode) {
    case BrowseLogo:
        return txtLogoFile;
    case BrowseHeadTexture:
        return txtHeadTexture;
    case BrowseEmailGraphic:
        return txtEmailGraphic;
    case BrowseFullTexture:
        return txtFullBackTexture;
    case BrowseHomeGraphic:
        return txtHomeGraphic;
    default:
        return nullptr;
    }
}

void frmMain::browseGraphic(int mode)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The mode goes through shared state because showModal takes no argument. It has to be set
    // before the dialog opens.
    BrowseMode = mode;
    frmBrowse::showModal();
    // Events left over from the dialog are dealt with while the hourglass is still up; the pointer
    // is reset last.
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::clearText(QLineEdit &box)
{
    // Clearing a box that holds text raises its change signal, so for the page name
    // txtPageName_Change runs as if the user had deleted the text.
    box.clear();
    setFocusIfPossible(&box);
}

// Only the visibility changes. CheckShowLogo keeps its mark while hidden and readOptions still
// reports it, so CreatedWithLogo means something only together with CreatedWith.
void frmMain::CheckCreatedWith_Click()
{
    const bool on = CheckCreatedWith->isChecked();
    lblLogoArrow->setVisible(on);
    CheckShowLogo->setVisible(on);
}

// The size list keeps its position while hidden, so the earlier size is back when the border is
// turned on again.
void frmMain::CheckFullBorder_Click()
{
    const bool on = CheckFullBorder->isChecked();
    ComboFullBorder->setVisible(on);
    lblFullBorderSize->setVisible(on);
}

void frmMain::CheckThumBorder_Click()
{
    const bool on = CheckThumBorder->isChecked();
    ComboThumBorder->setVisible(on);
    lblThumBorderSize->setVisible(on);
}

// Switches the tab between thumbnails and plain text links. The captions change,
// CheckHideExtension appears for links only, and the controls that shape a thumbnail are hidden.
// Apart from the border mark the hidden controls keep their values, so they return as they were.
void frmMain::CheckNoThumbs_Click()
{
    const bool links = CheckNoThumbs->isChecked();
    lblTWide->setText(links ? QStringLiteral("-- Links Wide") : QStringLiteral("-- Pictures Wide"));
    lblTTall->setText(links ? QStringLiteral("-- Links Tall") : QStringLiteral("-- Pictures Tall"));
    lblThumb->setText(links ? QStringLiteral("Links:") : QStringLiteral("Thumbnails:"));
    lblTPreset->setText(links ? QStringLiteral("Link Presets:")
                              : QStringLiteral("Thumbnail Presets:"));
    for (QFrame *line : LineT)
        line->setVisible(!links);
    CheckHideExtension->setVisible(links);
    lblHideExt->setVisible(links);
    CheckThumShowFile->setVisible(!links);
    // Unticking the border runs CheckThumBorder_Click, which hides the size list and its label;
    // that is why those two are not in the list below. The mark is not restored when thumbnails
    // come back.
    if (links)
        CheckThumBorder->setChecked(false);
    for (QWidget *control : std::initializer_list<QWidget *>{
             CheckThumBorder, CheckAspect,    lblImgQ,      ComboQuality, CmdDefQuality,
             lblMaxSize,      lblMaxSize2,    ComboPixelsX, ComboPixelsY, lblPixelsX,
             lblPixelsY,      CmdS1,          CmdS2,        CmdS3,        CmdS4,
             CmdS5,           lblSizePresets, lblFileChar,  txtThumbChar, CmdThumbChar})
        control->setVisible(!links);
}

// Takes a snapshot and changes no control. Hidden controls are read like visible ones, so a value
// may be present for something that is switched off. applyOptions is the counterpart: a new option
// needs a line in both, or it is lost when options are read and put back.
Pagemint::PageOptions frmMain::readOptions() const
{
    Pagemint::PageOptions o;
    o.PageName = txtPageName->text();
    o.LogoFile = txtLogoFile->text();
    o.PageFilename = txtPageFilename->currentText();
    // Colours are given as the combo shows them, a name or a code with #, or even a half-typed
    // text. Whoever needs a number has to convert it, as applyOptions does with GetColorValue.
    o.HeadBack = ComboHeadBack->currentText();
    o.HeadText = ComboHeadText->currentText();
    // This and the other list options are positions, not the sizes or counts shown. Reordering a
    // list on the form would change the meaning of options already stored. An empty selection is
    // -1.
    o.FontSize = ComboFontSize->currentIndex();
    o.HeadTexture = txtHeadTexture->text();
    // toPlainText keeps the line breaks, with a plain newline between lines.
    o.HeaderHTML = txtHeaderHTML->toPlainText();
    o.Email = txtEmail->text();
    o.EmailGraphic = txtEmailGraphic->text();
    o.HomeURL = txtHomeURL->text();
    o.HomeGraphic = txtHomeGraphic->text();
    o.CreatedWith = CheckCreatedWith->isChecked();
    o.CreatedWithLogo = CheckShowLogo->isChecked();
    o.FooterHTML = txtFooterHTML->toPlainText();
    o.ThumbX = ComboThumbX->currentIndex();
    o.ThumbY = ComboThumbY->currentIndex();
    o.PixelsX = ComboPixelsX->currentIndex();
    o.PixelsY = ComboPixelsY->currentIndex();
    o.Quality = ComboQuality->currentIndex();
    o.NoThumbs = CheckNoThumbs->isChecked();
    o.HideExtension = CheckHideExtension->isChecked();
    o.Aspect = CheckAspect->isChecked();
    o.ThumShowFile = CheckThumShowFile->isChecked();
    o.ThumbSize = CheckThumbSize->isChecked();
    o.ThumbShowXY = CheckThumbImgXY->isChecked();
    // The mark and the size are separate: ThumBorderSize holds a position even when ThumBorder is
    // false.
    o.ThumBorder = CheckThumBorder->isChecked();
    o.ThumBorderSize = ComboThumBorder->currentIndex();
    o.ThumbChar = txtThumbChar->text();
    o.FullBack = ComboFullBack->currentText();
    o.FullText = ComboFullText->currentText();
    o.FullFontSize = ComboFullFontSize->currentIndex();
    o.FullBackTexture = txtFullBackTexture->text();
    o.FullHeader = CheckFullHeader->isChecked();
    o.FullFooter = CheckFullFooter->isChecked();
    o.FullShowFile = CheckFullShowFile->isChecked();
    o.FullFileSize = CheckFullFileSize->isChecked();
    o.FullShowXY = CheckFullImgXY->isChecked();
    o.FullLinkNext = CheckLinkNextImg->isChecked();
    o.FullLinkBack = CheckFullLinkBack->isChecked();
    o.FullLinkHome = CheckFullLinkHome->isChecked();
    o.FullBorder = CheckFullBorder->isChecked();
    o.FullBorderSize = ComboFullBorder->currentIndex();
    o.LinkColor = ComboLinkColor->currentText();
    o.VLinkColor = ComboVLinkColor->currentText();
    o.ALinkColor = ComboALinkColor->currentText();
    o.IncludeStats = CheckShowStats->isChecked();
    o.Description = txtDescription->toPlainText();
    o.Keywords = txtKeywords->toPlainText();
    o.AuthorName = txtAuthorName->text();
    o.AuthorCopyright = txtCopyright->text();
    // Language and character set are taken as text, unlike the size lists, so their entries can be
    // reordered without changing a stored option.
    o.MetaLanguage = ComboMetaLang->currentText();
    o.MetaCharset = ComboMetaCharset->currentText();
    return o;
}

namespace {

// A text changes only when it differs, so that a control's change handling runs for real
// changes alone, as the controls themselves raise it.
void setText(QLineEdit *box, const QString &text)
{
    // Setting a text also puts the caret at the end and drops the undo history; an equal text
    // leaves both alone.
    if (box->text() != text)
        box->setText(text);
}
void setText(QPlainTextEdit *box, const QString &text)
{
    // setPlainText would likewise throw away the undo history and the caret's place.
    if (box->toPlainText() != text)
        box->setPlainText(text);
}
void setText(QComboBox *combo, const QString &text)
{
    // A colour stored as a code differs from the name on show and is written, but UpdateColorCombo
    // turns it into the same name again. On a combo that can't be edited setEditText does nothing.
    if (combo->currentText() != text)
        combo->setEditText(text);
}
// A position the list does not have leaves the list as it was.
void setPosition(QComboBox *list, int position)
{
    // With six entries the positions 0 to 5 are accepted. A -1, which readOptions gives for an
    // empty selection, doesn't clear the list but leaves its present choice.
    if (position >= 0 && position < list->count())
        list->setCurrentIndex(position);
}

} // namespace

// Writes the options into the controls, whose own handlers then bring captions and visibility into
// line. Some steps depend on this, so the order matters where one handler changes another control.
void frmMain::applyOptions(const Pagemint::PageOptions &o)
{
    setText(txtPageName, o.PageName);
    setText(txtLogoFile, o.LogoFile);
    // Written after the page name, so the given file name is put in once txtPageName_Change has
    // already run.
    setText(txtPageFilename, o.PageFilename);
    setText(ComboHeadBack, o.HeadBack);
    // Read back from the combo after it is set, so the colour matches what is shown there. It must
    // be done here because setting the text doesn't go through chooseColor.
    m_thumbBack = colorOfValue(Pagemint::GetColorValue(ComboHeadBack->currentText()));
    setText(ComboHeadText, o.HeadText);
    // Both font sizes go through setPosition, so a stored position beyond the end of the list
    // keeps the size now selected.
    setPosition(ComboFontSize, o.FontSize);
    setPosition(ComboFullFontSize, o.FullFontSize);
    setText(txtHeadTexture, o.HeadTexture);
    setText(txtHeaderHTML, o.HeaderHTML);
    setText(txtEmail, o.Email);
    setText(txtEmailGraphic, o.EmailGraphic);
    setText(txtHomeURL, o.HomeURL);
    setText(txtHomeGraphic, o.HomeGraphic);
    CheckCreatedWith->setChecked(o.CreatedWith);
    CheckShowLogo->setChecked(o.CreatedWithLogo);
    setText(txtFooterHTML, o.FooterHTML);
    setPosition(ComboThumbX, o.ThumbX);
    setPosition(ComboThumbY, o.ThumbY);
    setPosition(ComboPixelsX, o.PixelsX);
    setPosition(ComboPixelsY, o.PixelsY);
    setPosition(ComboQuality, o.Quality);
    // Comes before CheckThumBorder because its handler unticks that box when links are turned on.
    // In the other order the given ThumBorder value would be overwritten.
    CheckNoThumbs->setChecked(o.NoThumbs);
    CheckHideExtension->setChecked(o.HideExtension);
    CheckAspect->setChecked(o.Aspect);
    CheckThumShowFile->setChecked(o.ThumShowFile);
    CheckThumbSize->setChecked(o.ThumbSize);
    CheckThumbImgXY->setChecked(o.ThumbShowXY);
    CheckThumBorder->setChecked(o.ThumBorder);
    // The position is set whether or not the border is on, so the size is already right if the
    // user ticks the border later.
    setPosition(ComboThumBorder, o.ThumBorderSize);
    setText(txtThumbChar, o.ThumbChar);
    setText(ComboFullBack, o.FullBack);
    setText(ComboFullText, o.FullText);
    setText(txtFullBackTexture, o.FullBackTexture);
    CheckFullHeader->setChecked(o.FullHeader);
    CheckFullFooter->setChecked(o.FullFooter);
    CheckFullShowFile->setChecked(o.FullShowFile);
    CheckFullFileSize->setChecked(o.FullFileSize);
    CheckFullImgXY->setChecked(o.FullShowXY);
    CheckLinkNextImg->setChecked(o.FullLinkNext);
    CheckFullLinkBack->setChecked(o.FullLinkBack);
    CheckFullLinkHome->setChecked(o.FullLinkHome);
    // A change of the mark runs CheckFullBorder_Click, which shows or hides the size list; its
    // position on the next line doesn't depend on that.
    CheckFullBorder->setChecked(o.FullBorder);
    setPosition(ComboFullBorder, o.FullBorderSize);
    // The link colours pass through UpdateColorCombo as they are set, so codes from the table
    // appear as names here too.
    setText(ComboLinkColor, o.LinkColor);
    setText(ComboVLinkColor, o.VLinkColor);
    setText(ComboALinkColor, o.ALinkColor);
    CheckShowStats->setChecked(o.IncludeStats);
    setText(txtDescription, o.Description);
    setText(txtKeywords, o.Keywords);
    setText(txtAuthorName, o.AuthorName);
    setText(txtCopyright, o.AuthorCopyright);
    setText(ComboMetaLang, o.MetaLanguage);
    setText(ComboMetaCharset, o.MetaCharset);
}
