#include "Sandbox.h"
