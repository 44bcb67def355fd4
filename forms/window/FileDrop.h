#pragma once

// Files dropped on a window from other programs (a file manager, the desktop), handed over as
// the runtime's OLEDragDrop event hands them to a control whose OLEDropMode is manual: the
// data object with its list of files (the vbCFFiles format), the effect, the mouse buttons,
// the shift state and the drop point in twips.
//
//     connect(forms::FileDrop::install(*MainImage), &forms::FileDrop::OLEDragDrop, this,
//             &MainViewFrm::MainImage_OLEDragDrop);
//
// The event comes once the drop has been accepted, from the event loop, so that the program the
// files came from is not kept waiting while the window opens them (or asks a question about
// them). The files arrive as Windows paths, in the order of the drop. A dropped file that lies on
// no mapped drive has no Windows path the programs could open, so it is left out of the list; a
// drop that carries no file at all (a piece of text, a web address) still arrives, with an
// empty list, so that the handler can say that it got no file name.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QDropEvent;
class QUrl;
class QWidget;

namespace forms {

// The data object's formats that the programs ask for.
inline constexpr int vbCFText = 1;
inline constexpr int vbCFFiles = 15;

// The effects.
inline constexpr int vbDropEffectNone = 0;
inline constexpr int vbDropEffectCopy = 1;
inline constexpr int vbDropEffectMove = 2;

// What a drop carries.
class DataObject
{
public:
    DataObject() = default;
    DataObject(QStringList files, QString text) : m_files(std::move(files)), m_text(std::move(text))
    {}

    // True when the drop holds data of the format (vbCFFiles: at least one file; vbCFText:
    // some text). The runtime's GetFormat.
    bool getFormat(int format) const;
    // The dropped files as Windows paths (the runtime's Files collection).
    const QStringList &files() const { return m_files; }
    // The dropped text (GetData with vbCFText), empty when none.
    QString text() const { return m_text; }

private:
    QStringList m_files;
    QString m_text;
};

class FileDrop : public QObject
{
    Q_OBJECT

public:
    // Makes a widget take drops and returns its helper (the same one on a second call). For a
    // scrolling widget (a list, a text box) the drops on its visible area count too. The helper
    // belongs to the widget.
    static FileDrop *install(QWidget &target);

    // The widget that takes the drops.
    QWidget *target() const { return m_target; }

Q_SIGNALS:
    // A drop: its data, the effect (vbDropEffectCopy), the buttons held (vbLeftButton ...), the
    // shift state (vbShiftMask ...) and the point in twips within the widget.
    void OLEDragDrop(const forms::DataObject &data, int effect, int button, int shift, double x,
                     double y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FileDrop(QWidget &target);
    void deliver(QWidget &receiver, QDropEvent &event);

    QWidget *m_target; // the helper's parent
};

// The Windows paths of the local files among a drop's addresses, in order; addresses that are
// not local files and files that lie on no mapped drive are left out.
QStringList droppedFiles(const QList<QUrl> &urls);

} // namespace forms
