// The photos of the stage backgrounds: which JPEG files an image set names,
// and loading one as a surface.
//
// Each photo background has a picture folder under the program folder's
// "data/plugins/" ("slide", "discophoto", "photo"). An image set is a JPEG
// file or a sub-folder of that folder; an empty one means "default". A name
// that is neither, or a folder without JPEG files, falls back to the
// folder's "default.jpg". Names are found whatever their letter case, as
// image sets were made for a file system that ignores it.
#pragma once

#include <string>
#include <vector>

#include "singing/SdlTools.h"

// The program folder's "data/plugins/", with its trailing '/'.
std::string StagePluginsFolder();

// Full paths of the photos of an image set of the picture folder (for
// example "slide"), in the folder listing's order; never empty.
std::vector<std::string> ListStagePhotos(const std::string& pictureFolder,
                                         const std::string& imageSet);

// The JPEG file as a 32-bit RGB surface of its own size; null with the
// reason in error when it cannot be opened or decoded.
SurfacePtr LoadStagePhoto(const std::string& path, std::string& error);
