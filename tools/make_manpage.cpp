// Writes the manual page posewise(6) from the program's table of options: make_manpage OUTPUT.
#include "app/CommandLineTable.h"
#include "app/ManualPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_manpage OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << pw::app::manualPage(pw::app::commandLineTable(), POSEWISE_VERSION);
    if (!out.flush()) {
        std::cerr << "make_manpage: [" << argv[1] << "] could not be written\n";
        return 1;
    }
    return 0;
}
