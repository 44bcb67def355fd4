#include "ModuleIOImageLibrary.h"

#include "Drives.h"
#include "ImageLibrary.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "PictureBox.h"
#include "Twips.h"

#include <QFile>

#include <algorithm>

namespace ModuleIO {

void DrawImageFile(forms::PictureBox &box, const QString &path, bool loadFlag)
{
    const win::HBITMAP bitmap = nviewlib::NViewLibLoad(path, loadFlag ? -1 : 0);
    if (!bitmap)
        return;
    const int width = int(nviewlib::GetWidth());
    const int height = int(nviewlib::GetHeight());
    box.setWidth(double(width) * forms::Screen::TwipsPerPixelX());
    box.setHeight(double(height) * forms::Screen::TwipsPerPixelY());
    const forms::DeviceContext memory =
        forms::DeviceContext::memory(platform::imagelibrary::bitmapImage(bitmap));
    win::BitBlt(box.hDC(), 0, 0, width, height, memory, 0, 0, win::SRCCOPY);
    platform::imagelibrary::deleteBitmap(bitmap);
    box.Refresh();
}

bool SaveAsJpeg(forms::PictureBox &box, int qualityIndex, const QString &target,
                const QString &currentImageFile)
{
    DrawImageFile(box, currentImageFile, false);
    const int quality = std::clamp(qualityIndex, 0, 10) * 10;
    if (nviewlib::NViewLibSaveAsJPG(quality, target) != 0)
        return true;

    const QString temporary = GetTempFolder() + QStringLiteral("~temp.BMP");
    rt::SavePicture(box.Image(), temporary);
    const win::HBITMAP bitmap = nviewlib::NViewLibLoad(temporary, 0);
    MainModule::ApiResult = bitmap ? 1 : 0;
    const bool saved = nviewlib::NViewLibSaveAsJPG(quality, target) != 0;
    if (bitmap)
        platform::imagelibrary::deleteBitmap(bitmap);
    QFile::remove(platform::toHost(temporary));
    return saved;
}

} // namespace ModuleIO
