#pragma once

// Texts of the progress shown while a large file is read.
namespace knitgrid::text {

constexpr int kReadingHlyProgress = 2470;
constexpr int kReadingBitmapProgress = 2471;

}  // namespace knitgrid::text
