#include "ModuleLang.h"

#include "FileIO.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"

namespace ModuleLang {

qint16 LanguageCount = 0;
qint16 SelectedLanguage = -1;
std::array<QString, 26> LanguageFiles;
std::array<QString, 26> LanguageNames;

namespace {

QString languageListPath()
{
    return MainModule::AppPath + QStringLiteral("LangFile.DAT");
}

// A search for the file with normal attributes, as the list was always checked: hidden and
// system files and folders do not count. A name with wildcards names no one file.
bool languageFileFound(const QString &fileName)
{
    if (fileName.contains(u'*') || fileName.contains(u'?'))
        return false;
    rt::Error error;
    return !rt::Dir(MainModule::AppPath + fileName, rt::vbNormal, &error).isEmpty() &&
           !error.failed();
}

// The list is read back field by field, where a comma ends a field unless the field is in
// double quotes; a name holding a comma is written in quotes so that it reads back whole and
// the entries after it keep their pairs.
QString field(const QString &text)
{
    return text.contains(u',') ? u'"' + text + u'"' : text;
}

} // namespace

void reset()
{
    LanguageCount = 0;
    SelectedLanguage = -1;
    LanguageFiles.fill(QString());
    LanguageNames.fill(QString());
}

void LoadLanguageList()
{
    reset();
    rt::InputFile file;
    if (!file.open(languageListPath()))
        return;

    qint16 selected = -1;
    if (file.input(selected)) {
        SelectedLanguage = selected;
        while (!file.eof()) {
            QString fileName;
            QString displayName;
            if (!file.input(fileName) || !file.input(displayName))
                break;
            if (fileName.isEmpty() || displayName.isEmpty())
                break;
            LanguageFiles[LanguageCount] = fileName;
            LanguageNames[LanguageCount] = displayName;
            if (++LanguageCount == MaxLanguages)
                break;
        }
    }
    file.close();

    // A selection past the list, or below the default's -1, would select no entry of the
    // dialog's list: the default stands in for it.
    if (SelectedLanguage > LanguageCount - 1 || SelectedLanguage < -1)
        SelectedLanguage = -1;
}

void SaveLanguageList()
{
    rt::OutputFile file;
    if (!file.open(languageListPath())) {
        forms::MsgBox(QStringLiteral("Unable to save the current language selection.") +
                          MainModule::CrLf2 + rt::errorText(file.error()) + QStringLiteral("..."),
                      forms::vbInformation);
        return;
    }

    // Entries whose file is missing are left out; the selection written counts within the
    // shortened list, so that it still names the same language at the next start (the default
    // when the selected language itself is gone).
    qint16 writtenSelection = SelectedLanguage;
    QStringList lines;
    bool reported = false;
    for (int entry = 0; entry < LanguageCount; ++entry) {
        if (languageFileFound(LanguageFiles[entry])) {
            lines << field(LanguageFiles[entry]) + QStringLiteral(", ") +
                         field(LanguageNames[entry]);
            continue;
        }
        if (!reported) {
            reported = true;
            forms::MsgBox(QStringLiteral("At least one of your installed language files could "
                                         "not be found and will need to be re-installed:") +
                              MainModule::CrLf2 + MainModule::AppPath + LanguageFiles[entry],
                          forms::vbInformation);
        }
        if (entry < SelectedLanguage)
            --writtenSelection;
        else if (entry == SelectedLanguage)
            writtenSelection = -1;
    }

    bool written = file.printLine(QString::number(writtenSelection));
    for (const QString &line : std::as_const(lines))
        written = written && file.printLine(line);
    // The file is replaced whole when it is closed, so a failure leaves the old list as it was.
    if (!written || !file.close()) {
        forms::MsgBox(QStringLiteral("Unable to save the current language file settings, an "
                                     "unexpected error occurred."),
                      forms::vbInformation);
    }
}

} // namespace ModuleLang
