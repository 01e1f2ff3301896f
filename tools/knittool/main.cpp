// knittool: the command-line tool over the core libraries of Knitgrid and chain.

#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/knittool/cli.h"

namespace {

// Printed after the message of a UsageError and nowhere else in this code. It is a raw string, so
// spaces and line breaks reach the terminal exactly as typed here. Nothing ties it to
// commandGroups(): a new group or option has to be added by hand in both places.
constexpr const char* kUsage = R"(usage:
  knittool hly new --width W --height H [--machine 5|6|7] OUT.hly
  knittool hly info IN.hly [--json]
  knittool hly from-bmp PATTERN.bmp --width W --height H [--machine 5|6|7]
           [--rubber RUBBER.bmp [--rubber-colour 1|2]] [--map P=S,P=S,...]
           [--cycles "s,e,c;s,e,c;..."] OUT.hly
      S is one of 1F, 1C1 .. 6C3, rubber, combo, tuck; P the 1-based picture colour
  knittool hly to-bmp IN.hly OUT.bmp
  knittool hly from-image PICTURE [--needles N] [--courses M] [--stitch-ratio W:H]
           [--width W] [--height H] [--colours 2..16] [--dither] [--feeders C=S,C=S,...]
           [--machine 5|6|7] [--map P=S,P=S,...] [--cycles "s,e,c;s,e,c;..."] OUT.hly
      PICTURE: PNG, JPEG, GIF (first frame), BMP or TGA, scaled to --needles/--courses
      (stitch shape W:H, default 1:0.8); without them the grid takes its size
      C: reduced colour in order of first appearance from the top left
  knittool hly render IN.hly OUT.png [--cell 1|4|6|8|10] [--layer 1|2|3] [--knitted] [--problems]
      --knitted: the knitted look of the picture columns (--cell 6, 8 or 10, default 10)
      --problems: the cells that break the machine's rules outlined, as hly check finds them
  knittool hly check IN.hly [--json] [--float L]
      the machine's rules: exit 0 without problems, 3 with problems;
      --float L also lists yarns floating behind more than L needles
  knittool hly preview IN.hly OUT.png [--unrolled [--cell 6|8|10]]
           [--angle DEG] [--width PX] [--height PX]
      the knitted sock in the cycle table's order: on its tube seen with needle DEG/360 × W
      in front (default 0), scaled into PX × PX (default 800 × 1200); or --unrolled, course
      by course (W × S by C × S pixels, S the cell size, default 10)
  knittool chain assemble --cha A.cha --cfs B.cfs --set C.set OUT.cat
  knittool chain mode IN.cat|IN.cha OUT.mod
  knittool chain rescale IN.cat --needles M [--with-steps] OUT.cat
  knittool chain info FILE [--json]   (FILE: .cha .cfs .set .cat .mod .mtr)
)";

using CommandGroup = std::function<int(const std::vector<std::string>&)>;

// The table is built on the first call and handed out by reference. main calls this twice, once
// for find() and once for end(), and comparing the two iterators is valid only because both come
// from the same map; returning a copy would break that.
const std::map<std::string, CommandGroup>& commandGroups() {
    static const std::map<std::string, CommandGroup> groups = {
        {"hly", knittool::runHlyCommand},
        {"chain", knittool::runChainCommand},
    };
    return groups;
}

}  // namespace

// The exit status is the command's own value when it returns normally, kExitUsage for a UsageError
// and kExitFailure for other standard exceptions. The UsageError handler has to stay first, since
// a std::exception handler ahead of it would also take errors derived from that class and drop the
// usage text.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Has to come before args.front(), which is undefined on an empty vector.
        if (args.empty()) throw knittool::UsageError("no command given");
        auto group = commandGroups().find(args.front());
        if (group == commandGroups().end()) {
            throw knittool::UsageError("unknown command '" + args.front() + "'");
        }
        // The group name is cut off before the call: `knittool hly info a.hly` hands runHlyCommand
        // the two arguments "info" and "a.hly".
        const int status = group->second(std::vector<std::string>(args.begin() + 1, args.end()));
        // A report that did not reach its reader (a full disk, a closed
        // pipe) is a failure, not a result.
        std::cout.flush();
        // Stream errors stick, so this also catches a write that failed earlier inside the
        // command. The throw discards status, even a non-zero one, in favour of kExitFailure.
        if (!std::cout) throw std::runtime_error("cannot write the output");
        return status;
    } catch (const knittool::UsageError& e) {
        std::cerr << "knittool: " << e.what() << "\n" << kUsage;
        return knittool::kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "knittool: " << e.what() << "\n";
        return knittool::kExitFailure;
    }
}
