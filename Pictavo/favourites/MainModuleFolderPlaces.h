#pragma once

// The places of the main program's settings that its folder dialogs offer: the program
// folder, the favourite folder, the quick folders and the add-on set.

#include "ModuleIOFolderCombo.h"

namespace MainModule {

ModuleIO::FolderPlaces folderPlaces();

} // namespace MainModule
