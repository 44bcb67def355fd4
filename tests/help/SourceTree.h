#pragma once

#include <QString>

// The checkout the tests were built from: its source folders and data/help.
QString sourceTree();
