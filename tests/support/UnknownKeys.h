#pragma once

// Lookups by a key that names nothing (a misspelt toolbar button or menu entry key) are logged
// by the window kit and fail the running test (ExpectReports.h). A test that asks for a missing
// key on purpose holds an ExpectUnknownKeys, which takes the messages instead.

#include "ExpectReports.h"
#include "Toolbar.h"

class ExpectUnknownKeys : public ExpectReports
{
public:
    ExpectUnknownKeys() : ExpectReports(forms::unknownKeyCategory) {}
};
