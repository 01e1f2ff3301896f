#pragma once

#include <array>
#include <cstdint>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::hly {

// Where each control column's flag lives in a row's two control bytes:
// byte A carries R1 .. R8 in bits 0 .. 7; byte B carries slow 1, PH1 .. PH3,
// blow, rubber, slow 2 and slow 3 in bits 0 .. 7.
struct ControlBit {
    bool inByteB;
    int bit;
};

constexpr std::array<ControlBit, kControlColumns> kControlBits = {{
    {false, 0},
    {false, 1},
    {false, 2},
    {false, 3},  // R1 .. R4
    {false, 4},
    {false, 5},
    {false, 6},
    {false, 7},  // R5 .. R8
    {true, 5},   // rubber
    {true, 1},
    {true, 2},
    {true, 3},  // PH1 .. PH3
    {true, 4},  // blow
    {true, 0},  // slow 1
    {true, 6},
    {true, 7},  // slow 2, slow 3
}};

}  // namespace knitgrid::hly
