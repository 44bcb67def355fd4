#pragma once

// A required hook called with nothing installed is logged (platform/Hook.h) and fails the
// running test (ExpectReports.h). A test that makes such a call on purpose holds an
// ExpectHookReports, which takes the messages instead.

#include "ExpectReports.h"
#include "Hook.h"

class ExpectHookReports : public ExpectReports
{
public:
    ExpectHookReports() : ExpectReports(platform::hookCategoryName) {}
};
