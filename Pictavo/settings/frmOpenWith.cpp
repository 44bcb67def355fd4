/*
 * Offers the programs registered for a file's type in a modal list and makes the chosen one the
 * default. chooseFor is the way in: it finds the type and its programs first, so the dialog is
 * built only when there is something to choose. The outcome stays in m_changed and m_error, which
 * chooseFor reads after the modal run and before it unloads the form.
 */
#include "frmOpenWith.h"

#include "Controls.h"
#include "Forms.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QPushButton>

namespace mime = platform::mimeassoc;

frmOpenWith::frmOpenWith()
{
    setObjectName(QStringLiteral("frmOpenWith"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Open With"));
    setWindowIcon(ResPictures::windowIcon(101));
    setFixedSize(forms::pixelsFromTwips(5400), forms::pixelsFromTwips(4200));

    lblType = forms::label(*this, "lblType", QString(), {120, 120, 5160, 480});
    lblType->setWordWrap(true);
    ListPrograms = forms::listBox(*this, "ListPrograms", {120, 660, 5160, 2760});
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {2640, 3600, 1260, 420},
                          QStringLiteral("Open files of this type with the selected program."));
    CmdOK->setDefault(true);
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4020, 3600, 1260, 420},
                      QStringLiteral("Keep the program these files open with."));
    connect(CmdOK, &QPushButton::clicked, this, &frmOpenWith::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmOpenWith::CmdCancel_Click);
    connect(ListPrograms, &forms::ListBox::DblClick, this, &frmOpenWith::CmdOK_Click);
}

frmOpenWith::~frmOpenWith() = default;

bool frmOpenWith::chooseFor(const QString &windowsPath, QString *error)
{
    const QString type = mime::mimeTypeOfFile(windowsPath);
    const QList<mime::Application> programs = mime::applicationsFor(type);
    if (type.isEmpty() || programs.isEmpty()) {
        if (error)
            *error = QStringLiteral("No program of this machine says it opens files of this type");
        return false;
    }
    frmOpenWith &dialog = forms::Form<frmOpenWith>::get();
    dialog.fill(type, programs);
    forms::showModal(dialog, forms::AfterModal::Keep);
    const bool changed = dialog.m_changed;
    if (error)
        *error = dialog.m_error;
    // Must follow the two reads above: AfterModal::Keep holds the dialog past showModal so that
    // its members can still be read.
    forms::Form<frmOpenWith>::unload();
    return changed;
}

void frmOpenWith::fill(const QString &mimeType, const QList<mime::Application> &programs)
{
    m_mimeType = mimeType;
    m_programs = programs;
    const QString description = mime::description(mimeType);
    lblType->setText(QStringLiteral("Choose the program that opens ") +
                     (description.isEmpty() ? mimeType : description) + QStringLiteral(" files:"));
    ListPrograms->clear();
    for (const mime::Application &program : programs)
        ListPrograms->addItem(program.name.isEmpty() ? program.id : program.name);
    const std::optional<mime::Application> current = mime::defaultApplication(mimeType);
    // Row 0 stays selected when the type has no default or the default is not in the list; a
    // default found at index 2 selects row 2. Rows are added in the order of m_programs, so OK can
    // use the row number as an index into it.
    int selected = 0;
    for (int i = 0; current && i < programs.size(); ++i) {
        if (programs.at(i).id == current->id)
            selected = i;
    }
    ListPrograms->setListIndex(selected);
}

void frmOpenWith::CmdOK_Click()
{
    const int index = ListPrograms->listIndex();
    // With no row selected, OK does nothing and the dialog stays open.
    if (index < 0 || index >= m_programs.size())
        return;
    QString error;
    m_changed = mime::setDefaultApplication(m_programs.at(index).id, m_mimeType, &error);
    m_error = error;
    // Hides even when the default could not be set; the text in m_error then goes back to the
    // caller of chooseFor.
    hide();
}

void frmOpenWith::CmdCancel_Click()
{
    hide();
}

void frmOpenWith::reject()
{
    // Escape arrives here and leaves m_changed false.
    CmdCancel_Click();
}
