// The one translation unit holding stb's implementations for the whole build:
// PNG decoding (stb_image), PNG encoding (stb_image_write) and TrueType
// rasterising (stb_truetype). The headers come from a system include folder
// (cmake/MorvaneStb.cmake), so their warnings are not ours.

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
