/*
 * Copies the current settings into one value for the folder pickers; later changes to the settings
 * show only in a new call's result.
 */
#include "MainModuleFolderPlaces.h"

#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleSettings.h"

namespace MainModule {

ModuleIO::FolderPlaces folderPlaces()
{
    ModuleIO::FolderPlaces places;
    places.appPath = AppPath;
    places.favoriteFolder = FavoriteFolder;
    places.quickFolderName = QuickFolderName;
    places.quickFolderPath = QuickFolderPath;
    places.addonSetName = AddonSetName;
    return places;
}

} // namespace MainModule
