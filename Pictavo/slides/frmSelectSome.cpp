/*
 * Turns a typed run of characters or a chosen file format into one search text and sets the
 * selection of a list by it. The constructor restores the last mode, pattern and format; showFor
 * then stores the lists and sets the caption before the dialog appears. Select reads the controls,
 * picks the list by that caption, and passes each entry's upper-cased name through matches. The
 * list is reached through the caller's callbacks alone, so the dialog knows nothing of the widgets
 * behind them. A run that finds something closes the dialog, and one that finds nothing leaves it
 * open for another try.
 */
#include "frmSelectSome.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
const QString Title = QStringLiteral("Pictavo");

// One choice of the format list: the text the user sees and the text that is searched for.
struct Format
{
    const char *name;
    const char *key; // the extension the format's choice searches for
};

// The position in this table is the number kept in SelectSomeFormat, so reordering or inserting
// entries would change what a saved number means. The MPEG entry must stay last, because testText
// falls back to the last one.
constexpr Format Formats[] = {
    {"JPEG (.JPG, .JIF, .JPE or .JPEG)", ".JPG"},
    {"Graphics Interchange Format (.GIF)", ".GIF"},
    {"Windows Bitmap (.BMP)", ".BMP"},
    {"Device Independent Bitmap (.DIB)", ".DIB"},
    {"RLE4 or RLE8 Compressed Bitmap (.RLE)", ".RLE"},
    {"Windows Meta File (.WMF)", ".WMF"},
    {"Enhanced Metafile (.EMF)", ".EMF"},
    {"Windows Icon (.ICO)", ".ICO"},
    {"Mouse Cursor (.CUR)", ".CUR"},
    {"Video for Windows (.AVI)", ".AVI"},
    {"Apple Quicktime (.MOV, .QT)", ".MOV"},
    {"Active Movie (.MPEG, .MPE, .MPG, .MPA, .ENC, .M1V, .MP2)", ".MPEG"},
};
// Twelve entries make this 11, the highest valid index.
constexpr int LastFormat = int(std::size(Formats)) - 1;

// The families a key extension stands for.
struct Family
{
    // Has to equal a key of Formats, dot and capitals included, for a format choice to reach the
    // family. A key without a family is searched for as it stands.
    const char *key;
    std::initializer_list<const char *> members;
};

const Family Families[] = {
    {".JPG", {".JPG", ".JIF", ".JPE", ".JPEG"}},
    {".MOV", {".MOV", ".QT"}},
    {".MPEG", {".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".M1V", ".MP2"}},
};

} // namespace

// CmdSelect_Click compares Frame1's title with this text to choose the list, so the two captions
// must differ and the title must not be altered in any other way.
const QString frmSelectSome::ViewListCaption = QStringLiteral("Select files in the View List:");
const QString frmSelectSome::SourceListCaption =
    QStringLiteral("Select files in the Source Files List:");

const QStringList &frmSelectSome::formatNames()
{
    // Built from the table on the first call and kept, so the returned reference stays valid for
    // later callers.
    static const QStringList names = [] {
        QStringList list;
        for (const Format &format : Formats)
            list << QString::fromLatin1(format.name);
        return list;
    }();
    return names;
}

QString frmSelectSome::testText(bool formatMode, const QString &pattern, int format)
{
    if (!formatMode)
        return pattern.toUpper();
    // Index 10 is still looked up and gives ".MOV"; 11 and everything out of range, such as -1 for
    // no choice, end at the last entry.
    if (format < 0 || format > LastFormat - 1)
        format = LastFormat;
    return QString::fromLatin1(Formats[format].key);
}

// The test text may stand anywhere in the name, not just at its end, so "A.GIF.BAK" matches
// ".GIF". A typed pattern that equals a family key is widened too: "jpg" finds only itself, but
// ".jpg" also finds "B.JPEG". Both arguments must be upper-cased already, as the comparison is
// case-sensitive.
bool frmSelectSome::matches(const QString &upperName, const QString &test)
{
    for (const Family &family : Families) {
        if (test == QLatin1String(family.key)) {
            return std::any_of(family.members.begin(), family.members.end(),
                               [&upperName](const char *member) {
                                   return upperName.contains(QLatin1String(member));
                               });
        }
    }
    return upperName.contains(test);
}

void frmSelectSome::showFor(const Opening &opening)
{
    frmSelectSome &dialog = forms::Form<frmSelectSome>::get();
    // The callbacks are copied into the dialog, but what they refer to must live until the modal
    // call returns.
    dialog.m_opening = opening;
    forms::DoEvents();
    // The constructor has set the View List caption, so only the other case needs a change.
    if (opening.onSourceFiles)
        dialog.Frame1->setTitle(SourceListCaption);
    forms::showModal(dialog, forms::AfterModal::Unload);
}

frmSelectSome::frmSelectSome()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select SOME..."));
    setFixedSize(forms::pixelsFromTwips(6375), forms::pixelsFromTwips(3015));
    forms::setHelpContextId(*this, HelpContextID);

    Frame1 = new QGroupBox(ViewListCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 120, 6135, 2175);
    OptionPattern = new QRadioButton(
        QStringLiteral("S&elect files that contain the specified characters."), Frame1);
    OptionPattern->setObjectName(QStringLiteral("OptionPattern"));
    forms::moveInTwips(*OptionPattern, 240, 360, 5655, 285);
    OptionPattern->setChecked(true);
    txtPattern = new QLineEdit(Frame1);
    txtPattern->setObjectName(QStringLiteral("txtPattern"));
    // Limits what can be typed; Form_Load cuts a saved pattern to the same length.
    txtPattern->setMaxLength(PatternLimit);
    txtPattern->setToolTip(QStringLiteral("Enter pattern here."));
    forms::moveInTwips(*txtPattern, 600, 720, 5295, 315);
    // The pattern has no wildcards: every character of it is searched for as it stands.
    forms::refuseTyped(*txtPattern, QStringLiteral("*?"));
    OptionFormat = new QRadioButton(
        QStringLiteral("Select &files that match the desired file format."), Frame1);
    OptionFormat->setObjectName(QStringLiteral("OptionFormat"));
    forms::moveInTwips(*OptionFormat, 240, 1200, 5655, 285);
    ComboFormat = new QComboBox(Frame1);
    ComboFormat->setObjectName(QStringLiteral("ComboFormat"));
    ComboFormat->setToolTip(QStringLiteral("Click to select file format."));
    // Starts disabled to agree with OptionPattern being ticked. Form_Load switches both over if
    // the format mode was saved.
    ComboFormat->setEnabled(false);
    forms::moveInTwips(*ComboFormat, 600, 1560, 5295, 315);

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 2460, 1215, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdSelect =
        forms::button(*this, "CmdSelect", QStringLiteral("&Select"), {3720, 2460, 1215, 420},
                      QStringLiteral("Select files using specified options."));
    CmdSelect->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5040, 2460, 1215, 420}, QStringLiteral("Don't select any files."));

    connect(CmdSelect, &QPushButton::clicked, this, &frmSelectSome::CmdSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSelectSome::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSelectSome::CmdHelp_Click);
    // The clicked signal comes from the user and not from setChecked, so code that ticks a button
    // must call the handler itself, as Form_Load does.
    connect(OptionPattern, &QRadioButton::clicked, this, &frmSelectSome::OptionPattern_Click);
    connect(OptionFormat, &QRadioButton::clicked, this, &frmSelectSome::OptionFormat_Click);

    // Runs last because it uses nearly every control made above. The lists are not known yet at
    // this point: showFor stores them after construction.
    Form_Load();
}

frmSelectSome::~frmSelectSome() = default;

void frmSelectSome::Form_Load()
{
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    txtPattern->setText(MainModule::SelectSomePattern.left(PatternLimit));
    txtPattern->selectAll();
    ComboFormat->addItems(formatNames());
    // The entries must be in before an index can be set. The clamp keeps a damaged setting usable:
    // -3 becomes 0 and 40 becomes 11.
    ComboFormat->setCurrentIndex(std::clamp<int>(MainModule::SelectSomeFormat, 0, LastFormat));
    // Only the value 1 means format mode; any other leaves the pattern mode of the constructor.
    if (MainModule::SelectSomeOption == 1) {
        OptionFormat->setChecked(true);
        OptionFormat_Click();
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmSelectSome::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// One of the two inputs is enabled at a time, and the focus goes to that one, so the user can type
// or choose at once.
void frmSelectSome::Form_Activate()
{
    if (txtPattern->isEnabled())
        txtPattern->setFocus();
    else
        ComboFormat->setFocus();
}

void frmSelectSome::OptionPattern_Click()
{
    txtPattern->setEnabled(true);
    ComboFormat->setEnabled(false);
    txtPattern->selectAll();
    txtPattern->setFocus();
}

void frmSelectSome::OptionFormat_Click()
{
    txtPattern->setEnabled(false);
    ComboFormat->setEnabled(true);
    ComboFormat->setFocus();
}

void frmSelectSome::say(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// Checks the input, sets the selection of every entry, keeps the options and then closes or stays,
// depending on whether anything matched.
void frmSelectSome::CmdSelect_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Spaces at the ends are dropped, in the box as well; spaces inside stay part of the search.
    const QString pattern = txtPattern->text().trimmed();
    txtPattern->setText(pattern);
    const bool formatMode = !OptionPattern->isChecked();
    // An empty text is contained in every name and would select the whole list, so it is refused.
    // In format mode the box may be empty.
    if (!formatMode && pattern.isEmpty()) {
        say(QStringLiteral("Enter the characters to search for and then try again.") +
            MainModule::CrLf2 + QStringLiteral("Unable to select files..."));
        txtPattern->setFocus();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const List &list =
        Frame1->title() == ViewListCaption ? m_opening.viewList : m_opening.sourceFiles;
    const int format = ComboFormat->currentIndex();
    const QString test = testText(formatMode, pattern, format);
    bool found = false;
    // An unset count callback is treated as an empty list, and then the other two callbacks are
    // never called.
    const int count = list.count ? list.count() : 0;
    for (int index = 0; index < count; ++index) {
        const bool match = matches(list.text(index).toUpper(), test);
        // Entries that do not match are deselected, so the earlier selection is gone even when
        // nothing is found.
        list.select(index, match);
        found = found || match;
    }
    // Kept after a search without a match too, but not after the refusal of an empty pattern
    // above.
    MainModule::SelectSomeOption = formatMode ? 1 : 0;
    MainModule::SelectSomePattern = pattern;
    // A combo box without a choice reports -1, which is stored as 0.
    MainModule::SelectSomeFormat = qint16(std::max(0, format));
    if (found) {
        forms::unload(*this);
        return;
    }
    if (formatMode) {
        say(QStringLiteral("No files of the specified file format were found..."));
        ComboFormat->setFocus();
    } else {
        say(QStringLiteral("No files were found that matched the specified pattern of "
                           "characters..."));
        txtPattern->selectAll();
        txtPattern->setFocus();
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmSelectSome::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape ends here, so it unloads the form just as the Cancel button does.
void frmSelectSome::reject()
{
    CmdCancel_Click();
}

void frmSelectSome::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Accepts the event itself and does not call QDialog::closeEvent, which would call reject and so
// lead into forms::unload again.
void frmSelectSome::closeEvent(QCloseEvent *event)
{
    // The editor puts the normal pointer back once the dialog has returned.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
