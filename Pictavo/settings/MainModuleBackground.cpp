#include "MainModuleBackground.h"

#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "ResPictures.h"

namespace MainModule {

namespace {

QImage builtInPicture()
{
    return rt::LoadResPicture(DefaultPictureResource, rt::vbResBitmap).toImage();
}

} // namespace

TextureOptions mainTextureOptions()
{
    TextureOptions options;
    options.slideShowMode = SlideShowMode;
    options.slideIgnoreError = SlideIgnoreError;
    return options;
}

void ApplyMainBackground()
{
    MainViewFrm *window = MainViewFrm::current();
    if (!window || !window->MainImage)
        return;
    forms::PictureBox &image = *window->MainImage;
    if (DefaultImage.isEmpty()) {
        image.setPicture(builtInPicture());
        return;
    }
    // Only this exact spelling means no picture; any other is taken as a file name.
    if (DefaultImage == QLatin1String("(None)")) {
        image.setWidth(1);
        image.setHeight(1);
        image.setPicture(QImage());
        return;
    }
    const rt::LoadedPicture loaded = rt::LoadPicture(DefaultImage);
    if (loaded.ok() && !loaded.picture.isNull()) {
        image.setPicture(loaded.picture);
        return;
    }
    image.setPicture(builtInPicture());
    // A load the program's end stopped says nothing of the file: the setting stays.
    if (!loaded.stopped())
        DefaultImage.clear();
}

} // namespace MainModule
