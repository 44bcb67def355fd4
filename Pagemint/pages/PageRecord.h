#pragma once

// The record of an album's options inside its pages: the page writer puts one comment per
// option into the head of every index page, and the page importer reads them back. A value is
// percent-encoded, so that no value can end the comment, break a line or lose a run of blanks
// (the importer joins the lines and blanks of a page before it looks).

#include "PageOptions.h"

#include <QHash>
#include <QString>

namespace Pagemint {

// The comments for every option, each on its own line. The graphics (logo, textures, e-mail
// and home page pictures) are recorded by their names in the album folder, where the writer
// copied them, given in `albumNames` by the address of their field in `options`: a published
// page never shows the folders of its author's machine. A graphic without a name there is
// recorded empty.
QString recordOptions(const PageOptions &options,
                      const QHash<const QString *, QString> &albumNames);

// Sets each option whose comment the page holds; the others stay. Returns how many were set.
// A graphic's recorded name is taken in `albumFolder` (a Windows folder ending in a
// backslash), the folder of the page; a full path, as older pages hold, is kept as it stands.
int readRecordedOptions(const QString &page, PageOptions &options, const QString &albumFolder);

} // namespace Pagemint
