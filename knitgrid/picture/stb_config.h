#pragma once

// stb_image as this program uses it: decoding from memory only, and only the
// GIF, BMP and TGA pictures (JPEG and PNG go through their own libraries,
// whose decoders are kept to the bytes they are given). (Its own bound on a
// picture's side stays at its default: our size check, on the size read
// first, is the stricter one and gives the clearer message.) Every file that
// includes stb_image.h includes it through here, so the declarations and the
// one implementation (stb_image_impl.cpp) agree.

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA

#include <stb_image.h>
