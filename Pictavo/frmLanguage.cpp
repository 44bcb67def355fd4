#include "frmLanguage.h"

#include "Forms.h"
#include "Help.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;

// The design's inner size, in twips.
constexpr int innerWidth = 7140;
constexpr int innerHeight = 4350;

QLabel *addLabel(QWidget &parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, &parent);
    forms::moveInTwips(*label, left, top, width, 255);
    return label;
}

QPushButton *addButton(QWidget &parent, const char *name, const QString &caption, int top,
                       const QString &toolTip = QString())
{
    auto *button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    forms::moveInTwips(*button, 5160, top, 1860, 375);
    return button;
}

} // namespace

frmLanguage::frmLanguage()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Language"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    addLabel(*this, QStringLiteral("Current Language:"), 120, 150, 1860);
    lblLang = new QLabel(this);
    lblLang->setObjectName(QStringLiteral("lblLang"));
    lblLang->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    forms::moveInTwips(*lblLang, 2040, 105, 4980, 315);

    addLabel(*this, QStringLiteral("Installed Language Files:"), 120, 600, 2400);
    addLabel(*this, QStringLiteral("Filename:"), 3000, 600, 1200);
    ListLang = new QListWidget(this);
    ListLang->setObjectName(QStringLiteral("ListLang"));
    ListLang->setSelectionMode(QAbstractItemView::SingleSelection);
    forms::moveInTwips(*ListLang, 120, 870, 4800, 3300);

    CmdSelect = addButton(*this, "CmdSelect", QStringLiteral("&Select"), 870,
                          QStringLiteral("Use the selected language."));
    CmdSelect->setDefault(true);
    CmdCancel = addButton(*this, "CmdCancel", QStringLiteral("&Cancel"), 1320,
                          QStringLiteral("Don't change current language."));
    CmdAddLanguage = addButton(*this, "CmdAddLanguage", QStringLiteral("Add Language..."), 1890,
                               QStringLiteral("Install an additional language."));
    CmdRemove = addButton(*this, "CmdRemove", QStringLiteral("Remove Language"), 2340);
    CmdCheckWeb = addButton(*this, "CmdCheckWeb", QStringLiteral("Check Web Site"), 2910);
    CmdHelp = addButton(*this, "CmdHelp", QStringLiteral("&Help"), 3795,
                        QStringLiteral("Click here for help."));

    connect(CmdSelect, &QPushButton::clicked, this, &frmLanguage::CmdSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmLanguage::CmdCancel_Click);
    connect(CmdAddLanguage, &QPushButton::clicked, this, &frmLanguage::CmdAddLanguage_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmLanguage::CmdRemove_Click);
    connect(CmdCheckWeb, &QPushButton::clicked, this, &frmLanguage::CmdCheckWeb_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmLanguage::CmdHelp_Click);
    connect(ListLang, &QListWidget::itemDoubleClicked, this, &frmLanguage::ListLang_DblClick);

    Form_Load();
}

frmLanguage::~frmLanguage() = default;

QString frmLanguage::defaultEntry()
{
    return QStringLiteral("English        *Default*      - PICTAVO.EXE");
}

int frmLanguage::listIndex() const
{
    const QList<QListWidgetItem *> selected = ListLang->selectedItems();
    return selected.isEmpty() ? -1 : ListLang->row(selected.first());
}

void frmLanguage::setListIndex(int index)
{
    if (index < 0 || index >= ListLang->count()) {
        ListLang->clearSelection();
        return;
    }
    ListLang->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void frmLanguage::Form_Load()
{
    ListLang->addItem(defaultEntry());
    for (int entry = 0; entry < ModuleLang::LanguageCount; ++entry) {
        ListLang->addItem(ModuleLang::LanguageNames[entry] + u' ' +
                          ModuleLang::LanguageFiles[entry]);
    }
    const int selected = ModuleLang::SelectedLanguage + 1;
    if (selected <= 0 || selected >= ListLang->count()) {
        setListIndex(0);
        lblLang->setText(defaultEntry());
    } else {
        setListIndex(selected);
        lblLang->setText(ListLang->item(selected)->text());
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmLanguage::CmdSelect_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int index = listIndex();
    if (index == -1 || ListLang->count() == 0) {
        forms::MsgBox(QStringLiteral("Select a file from the installed languages and then try "
                                     "again..."),
                      forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    ModuleLang::SelectedLanguage = qint16(index - 1);
    ModuleLang::SaveLanguageList();
    forms::unload(*this);
}

void frmLanguage::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmLanguage::CmdAddLanguage_Click()
{
    forms::MsgBox(QStringLiteral("Not done..."), forms::vbInformation);
}

void frmLanguage::CmdRemove_Click()
{
    forms::MsgBox(QStringLiteral("Not done..."), forms::vbInformation);
}

void frmLanguage::CmdCheckWeb_Click()
{
    MainModule::CheckForLanguages(win::HWND(winId()));
}

void frmLanguage::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmLanguage::ListLang_DblClick()
{
    CmdSelect_Click();
}

void frmLanguage::reject()
{
    CmdCancel_Click();
}

void frmLanguage::Form_Unload()
{
    // The main window puts the normal pointer back once the dialog has returned.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

void frmLanguage::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
