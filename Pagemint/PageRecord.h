#pragma once

// The record of an album's options inside its pages: the page writer puts one comment per
// option into the head of every index page, and the page importer reads them back. A value is
// percent-encoded, so that no value can end the comment, break a line or lose a run of blanks
// (the importer joins the lines and blanks of a page before it looks).

#include "PageOptions.h"

#include <QString>

namespace Pagemint {

// The comments for every option, each on its own line.
QString recordOptions(const PageOptions &options);

// Sets each option whose comment the page holds; the others stay. Returns how many were set.
int readRecordedOptions(const QString &page, PageOptions &options);

} // namespace Pagemint
