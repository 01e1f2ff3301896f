// Figures of the picture import against ImageMagick's reduction of the same
// pictures (run by picture_figures.sh): for each picture given, the time
// from the file to its pattern, and the PSNR of the reduced picture against
// the picture at 4, 6, 8 and 16 colours, beside the same for ImageMagick's
// output files named on the command line.
//
//   picture_figures TIME PICTURE
//       milliseconds from the file to the reduced pattern at 16 colours
//       (decode, reduce; the median of five runs)
//   picture_figures PSNR PICTURE COLOURS [OTHER.png]
//       PSNR (dB) of our reduction, and of OTHER, against PICTURE

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_import.h"

namespace {

using namespace knitgrid;
using namespace knitgrid::picture;

constexpr int kRuns = 5;
constexpr double kPeak = 255.0;

RgbaPicture load(const char* path) {
    DecodedPicture decoded = readPictureFile(path);
    if (!decoded.ok()) {
        std::fprintf(stderr, "%s: not a picture (%s)\n", path, decoded.detail.c_str());
        std::exit(1);
    }
    return flattenTransparency(decoded.picture);
}

RgbaPicture expand(const Bitmap8& bitmap) {
    RgbaPicture out;
    out.width = bitmap.width;
    out.height = bitmap.height;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const PaletteEntry& e = bitmap.palette[bitmap.at(bitmap.height - 1 - y, x)];
            out.rgba.insert(out.rgba.end(), {e.red, e.green, e.blue, 255});
        }
    return out;
}

double psnr(const RgbaPicture& a, const RgbaPicture& b) {
    if (a.width != b.width || a.height != b.height) return NAN;
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c, ++n) {
            double d = double(a.rgba[i + c]) - double(b.rgba[i + c]);
            sum += d * d;
        }
    double mse = sum / double(n);
    return mse == 0 ? 99.0 : 10.0 * std::log10(kPeak * kPeak / mse);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "TIME") {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            auto start = std::chrono::steady_clock::now();
            DecodedPicture decoded = readPictureFile(argv[2]);
            Bitmap8 reduced = reducePicture(decoded.picture, {16, false});
            auto end = std::chrono::steady_clock::now();
            if (reduced.palette.empty()) return 1;
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(times.begin(), times.end());
        std::printf("%.1f\n", times[kRuns / 2]);
        return 0;
    }
    if (argc >= 4 && std::string(argv[1]) == "PSNR") {
        RgbaPicture picture = load(argv[2]);
        int colours = std::atoi(argv[3]);
        double ours = psnr(picture, expand(reducePicture(picture, {colours, false})));
        std::printf("%.2f", ours);
        if (argc >= 5) std::printf(" %.2f", psnr(picture, load(argv[4])));
        std::printf("\n");
        return 0;
    }
    std::fprintf(stderr, "usage: picture_figures TIME PICTURE | PSNR PICTURE COLOURS [OTHER]\n");
    return 2;
}
