#pragma once

// stb_image as this program uses it: decoding from memory only, the five
// formats a designer brings, and no picture side beyond what a pattern file
// can address. Every file that includes stb_image.h includes it through here,
// so the declarations and the one implementation (stb_image_impl.cpp) agree.

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// One above the largest pattern side; our own size check comes first.
#define STBI_MAX_DIMENSIONS (1 << 15)

#include <stb_image.h>
