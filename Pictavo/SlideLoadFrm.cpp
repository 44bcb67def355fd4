/*
 * Builds the editor window with its single-selection slide list and ties the description editor
 * hook to the time the window is open. The constructor installs the hook and closeEvent releases
 * it, without waiting for the window to be destroyed.
 */
#include "SlideLoadFrm.h"

#include "MainModuleEditDescription.h"
#include "Twips.h"
#include "frmToolbar.h"

#include <QCloseEvent>
#include <QListWidget>

SlideLoadFrm::SlideLoadFrm()
{
    setObjectName(QStringLiteral("SlideLoadFrm"));
    setWindowTitle(QStringLiteral("Pictavo - [Slide Show Editor]"));
    resize(forms::pixelsFromTwips(9600), forms::pixelsFromTwips(7200));

    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    forms::moveInTwips(*ListView, 120, 120, 9360, 6960);

    // Kept in a member so that closeEvent can release it.
    m_descriptionEditor = frmToolbar::descriptionEditor.install(&MainModule::EditSlideDescription);
}

SlideLoadFrm::~SlideLoadFrm() = default;

void SlideLoadFrm::closeEvent(QCloseEvent *event)
{
    // Unloaded now, destroyed later: from here on a show has no editor to go back to.
    m_descriptionEditor.release();
    event->accept();
}
