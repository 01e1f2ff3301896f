// Writes the example machine folder: `make_machine [FOLDER]` (default: the
// current folder). The files in examples/machine/ were made with it; a test
// checks that they still come out byte for byte.

#include <exception>
#include <filesystem>
#include <iostream>

#include "examples/machine/machine_folder.h"

int main(int argc, char* argv[]) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    try {
        chain::example::writeMachineFolder(folder);
    } catch (const std::exception& e) {
        std::cerr << "make_machine: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
