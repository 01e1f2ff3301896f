// The one compiled copy of stb_image's decoder. Its source is written for
// many compilers and older C; the warnings it raises under our settings are
// silenced here only, around the include.

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

#define STB_IMAGE_IMPLEMENTATION
#include "knitgrid/picture/stb_config.h"

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
